/*
 * Builds the common frame of a chart on a bare pane: the controls, then a chart with its two value
 * axes already added, then the view with its menu action, and last the layout. No series exist
 * yet, so the caller adds its own to the returned chart and attaches them to the returned axes.
 * Button and menu action both end in the one callback.
 */
#include "window_charts/chart_pane.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "window_charts/chart_fonts.h"
#include "window_charts/chart_image.h"
#include "window_charts/chart_view.h"

namespace tolvan::window {

ChartPane MakeChartPane(QWidget& pane, const QString& figuresName, const QString& viewName,
                        const QString& acrossTitle, const std::function<void()>& save) {
    ChartPane parts;
    parts.figures = new QComboBox(&pane);
    parts.figures->setObjectName(figuresName);
    auto* figureLabel =
        new QLabel(QCoreApplication::translate("tolvan::window::ChartPane", "&Figure:"), &pane);
    figureLabel->setBuddy(parts.figures);
    // Made after the list, because Tab visits widgets in the order they were made.
    parts.save = new QPushButton(SaveChartImageCaption(), &pane);
    parts.save->setObjectName(QStringLiteral("saveChart"));

    parts.chart = new QChart;
    parts.chart->setAnimationOptions(QChart::NoAnimation);
    parts.chart->legend()->setAlignment(Qt::AlignBottom);
    parts.chart->setBackgroundRoundness(0);
    parts.chart->layout()->setContentsMargins(0, 0, 0, 0);
    parts.across = new QValueAxis(parts.chart);
    parts.across->setTitleText(acrossTitle);
    parts.values = new QValueAxis(parts.chart);
    parts.chart->addAxis(parts.across, Qt::AlignBottom);
    parts.chart->addAxis(parts.values, Qt::AlignLeft);
    parts.view = NewChartView(parts.chart, &pane);
    parts.view->setObjectName(viewName);
    // The list and the button take the keys; the chart only shows.
    parts.view->setFocusPolicy(Qt::NoFocus);
    parts.saveAction = new QAction(SaveChartImageCaption(), parts.view);
    parts.saveAction->setObjectName(QStringLiteral("saveChartAction"));
    parts.view->addAction(parts.saveAction);
    parts.view->setContextMenuPolicy(Qt::ActionsContextMenu);
    ApplyChartFonts(*parts.chart, pane.font());

    auto* top = new QHBoxLayout;
    top->addWidget(figureLabel);
    top->addWidget(parts.figures);
    top->addStretch(1);
    top->addWidget(parts.save);
    // The pane must not have a layout yet: Qt refuses a second one.
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(parts.view, 1);

    // Each connection holds its own copy of `save`, as the reference may be gone by the time of a
    // click. It must hold a function, since calling an empty one throws. With the pane as context,
    // both connections end with it.
    QObject::connect(parts.save, &QPushButton::clicked, &pane, [save] { save(); });
    QObject::connect(parts.saveAction, &QAction::triggered, &pane, [save] { save(); });
    return parts;
}

}  // namespace tolvan::window
