/*
 * Keeps a bar chart in step with the last table handed to it. A table goes into `grid_`, its
 * headings into the list, and the list's current entry decides the column that Draw turns into
 * bars; a choice by the user enters at Draw again with the same table. Draw replaces the series
 * and axes and leaves the range of the new bars in members, from which FitAxes sets the ticks and
 * the angle of the names. The axis pointers are null while no bars are drawn, and FitAxes relies
 * on that.
 */
#include "window_charts/chart_window.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/toolkit.h"
#include "tables/chart_data.h"
#include "window_charts/chart_axis.h"
#include "window_charts/chart_fonts.h"
#include "window_charts/chart_image.h"
#include "window_charts/chart_view.h"
#include "window_parts/filled_text.h"
#include "window_parts/utf8_text.h"
#include "window_parts/window_geometry.h"

namespace tolvan::window {

using tables::ChartBar;
using tables::ColumnBars;
using tables::FigureHeadings;

ChartWindow::ChartWindow(platform::Toolkit& toolkit, const platform::FileSystem& files,
                         QWidget* parent)
    : TableChart(parent, Qt::Window), toolkit_(toolkit), files_(files) {
    setWindowTitle(tr("Chart"));
    setObjectName(QStringLiteral("ChartWindow"));

    auto* label = new QLabel(tr("&Column:"), this);
    column_ = new QComboBox(this);
    column_->setObjectName(QStringLiteral("ChartColumn"));
    column_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(column_);
    // activated comes from the user only, not from setCurrentIndex, so FillHeadings can move the
    // list without overwriting the remembered heading.
    connect(column_, &QComboBox::activated, this, [this](int index) {
        chosen_ = index >= 0 ? column_->itemText(index).toStdString() : std::string();
        Draw();
    });

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("ChartNote"));

    chart_ = new QChart();
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->hide();
    view_ = NewChartView(chart_, this);
    view_->setObjectName(QStringLiteral("ChartView"));
    view_->setMinimumSize(fontMetrics().height() * 12, fontMetrics().height() * 8);
    auto* saveAction = new QAction(SaveChartImageCaption(), view_);
    saveAction->setObjectName(QStringLiteral("ChartSaveAction"));
    view_->addAction(saveAction);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(saveAction, &QAction::triggered, this, &ChartWindow::SaveImage);
    auto* save = new QPushButton(SaveChartImageCaption(), this);
    save->setObjectName(QStringLiteral("ChartSave"));
    connect(save, &QPushButton::clicked, this, &ChartWindow::SaveImage);
    connect(chart_, &QChart::plotAreaChanged, this, &ChartWindow::FitAxes);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(column_);
    top->addSpacing(fontMetrics().height());
    top->addWidget(note_, 1);
    top->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    ApplyFonts();
    RestoreGeometry(*this, QString::fromLatin1(kSettingsKey), DefaultSize());
}

ChartWindow::~ChartWindow() = default;

// The list must be filled first, since Draw takes the column from its current entry. The table is
// kept for redrawing when the user picks another column.
void ChartWindow::ShowTable(const tables::TableGrid& grid) {
    grid_ = grid;
    FillHeadings();
    Draw();
}

// Finds the chosen heading by its text, so it is met again when the columns move. With "B" chosen,
// headings A, B, C give index 1; A, C, D give 2, the last, and `chosen_` is left alone, so B comes
// back with the next table that has it. No headings give -1, no current entry.
void ChartWindow::FillHeadings() {
    const std::vector<std::string> headings = FigureHeadings(grid_);
    QStringList texts;
    for (const std::string& heading : headings) texts.push_back(Utf8(heading));
    int index = static_cast<int>(texts.size()) - 1;
    if (!chosen_.empty()) {
        const auto found = std::find(headings.begin(), headings.end(), chosen_);
        if (found != headings.end()) index = static_cast<int>(found - headings.begin());
    }
    // Refilled only when the headings change, so an open list is not closed under the user.
    QStringList shown;
    for (int i = 0; i < column_->count(); ++i) shown.push_back(column_->itemText(i));
    if (shown != texts) {
        column_->clear();
        column_->addItems(texts);
    }
    column_->setCurrentIndex(index);
    column_->setEnabled(!texts.isEmpty());
}

void ChartWindow::Draw() {
    chart_->removeAllSeries();
    // Cleared before the axes are deleted: a change of the plot area on the way calls FitAxes,
    // which would otherwise touch a deleted axis.
    series_ = nullptr;
    names_ = nullptr;
    figures_ = nullptr;
    for (QAbstractAxis* axis : chart_->axes()) {
        // removeAxis hands the axis back to the caller, so it has to be deleted here.
        chart_->removeAxis(axis);
        delete axis;
    }
    const int col = ChartedColumn();
    const std::vector<ChartBar> bars = ColumnBars(grid_, col);
    // Cells without a figure ("---") count as 0.
    const bool allZero = std::all_of(bars.begin(), bars.end(), [](const ChartBar& bar) {
        return bar.value.value_or(0.0) == 0.0;
    });
    // Column 0 is tested first, because an empty list of bars also counts as all zero and would
    // get the other note.
    if (col == 0) {
        note_->setText(tr("This table has no figures to chart."));
    } else if (allZero) {
        note_->setText(tr("No player has a figure in this column."));
    } else {
        note_->clear();
    }
    // Nothing to draw: no axis that would read 1, 1, 1, 0, 0, 0.
    if (col == 0 || allZero) return;

    const QString heading = column_->currentText();
    auto* set = new QBarSet(heading);
    QStringList labels;
    // Starting from 0 keeps the base line of the bars in the range: 5 and 9 give 0 to 9, -3 and 4
    // give -3 to 4. The range is complete before the new axes exist, so a FitAxes call set off
    // while they are added finds the right numbers.
    low_ = 0;
    high_ = 0;
    whole_ = true;
    for (const ChartBar& bar : bars) {
        labels.push_back(Utf8(bar.label));
        // A cell without a figure gets a bar of no height.
        const double value = bar.value.value_or(0.0);
        set->append(value);
        low_ = std::min(low_, value);
        high_ = std::max(high_, value);
        whole_ = whole_ && value == std::floor(value);
    }
    series_ = new QBarSeries(chart_);
    series_->append(set);
    chart_->addSeries(series_);

    names_ = new QBarCategoryAxis(chart_);
    names_->append(labels);
    // An axis must be in the chart before a series can be attached to it.
    chart_->addAxis(names_, Qt::AlignBottom);
    series_->attachAxis(names_);
    figures_ = new QValueAxis(chart_);
    figures_->setTitleText(heading);
    chart_->addAxis(figures_, Qt::AlignLeft);
    series_->attachAxis(figures_);
    // The new axes need the window's font before FitAxes measures their labels with it.
    ApplyFonts();
    FitAxes();
}

void ChartWindow::FitAxes() {
    if (figures_ == nullptr || names_ == nullptr) return;
    const QFontMetrics metrics(names_->labelsFont());
    const QRectF plot = chart_->plotArea();
    // While the plot area has no height, half the view's height stands in. Each step gets two text
    // lines: 240 pixels at a line height of 15 give 240 / 30 = 8 steps, and 600 pixels give 20,
    // held to 10.
    const int room = plot.height() > 0 ? static_cast<int>(plot.height()) : view_->height() / 2;
    const int steps = std::clamp(room / std::max(2 * metrics.height(), 1), 1, 10);
    SetRoundRange(*figures_, low_, high_, steps, whole_);
    // Each name has the width of its bar's share of the chart, less a little air.
    int widest = 0;
    for (const QString& label : names_->categories()) {
        widest = std::max(widest, metrics.horizontalAdvance(label));
    }
    const int count = std::max<int>(static_cast<int>(names_->count()), 1);
    const double share = (plot.width() > 0 ? plot.width() : view_->width()) / count;
    // With 600 pixels for 8 bars each share is 75: a widest name of 70 and an average character of
    // 6 make 76, so all the names are turned.
    const int angle = widest + metrics.averageCharWidth() <= share ? 0 : -90;
    // Set only on a change, as a new angle can alter the plot area and call this method again.
    if (names_->labelsAngle() != angle) names_->setLabelsAngle(angle);
}

void ChartWindow::SaveImage() {
    const std::string name = toolkit_.SaveFileName(Filled(tr("Save Chart as Image")), "chart.png",
                                                   Filled(tr("PNG images (*.png)")));
    if (name.empty()) return;
    const QByteArray png = ChartPng(*view_);
    // The length is passed along because PNG data holds zero bytes. The string_view points into
    // `png`, which must live until the write returns.
    const platform::WriteOutcome saved = files_.WriteBytes(
        name, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    if (!saved.ok) {
        toolkit_.MessageBox(
            Filled(tr("The chart could not be saved as\r\n%1\r\n%2"), {name, saved.error}),
            Filled(tr("Error")));
    }
}

void ChartWindow::ApplyFonts() {
    ApplyChartFonts(*chart_, font());
}

QStringList ChartWindow::Headings() const {
    QStringList texts;
    for (int i = 0; i < column_->count(); ++i) texts.push_back(column_->itemText(i));
    return texts;
}

// List entry i stands for table column i + 1, which leaves 0 free to mean none. In a table of 5
// columns entry 3 gives 4, while entry 4 or no entry gives 0.
int ChartWindow::ChartedColumn() const {
    const int index = column_->currentIndex();
    return index >= 0 && index + 1 < grid_.Cols() ? index + 1 : 0;
}

QStringList ChartWindow::BarLabels() const {
    for (QAbstractAxis* axis : chart_->axes(Qt::Horizontal)) {
        if (auto* names = qobject_cast<QBarCategoryAxis*>(axis)) return names->categories();
    }
    return {};
}

QList<qreal> ChartWindow::BarValues() const {
    QList<qreal> values;
    if (series_ == nullptr || series_->barSets().isEmpty()) return values;
    const QBarSet* set = series_->barSets().front();
    for (int i = 0; i < set->count(); ++i) values.push_back(set->at(i));
    return values;
}

QString ChartWindow::Note() const {
    return note_->text();
}

QSize ChartWindow::DefaultSize() const {
    const int line = fontMetrics().height();
    return {line * 44, line * 28};
}

void ChartWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame is known now: the window lies inside the screen.
    KeepInsideScreen(*this);
    column_->setFocus();
}

// Stored on hiding, so a window closed with Escape keeps its place as well.
void ChartWindow::hideEvent(QHideEvent* event) {
    SaveGeometry(*this, QString::fromLatin1(kSettingsKey));
    QWidget::hideEvent(event);
}

void ChartWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyFonts();
}

}  // namespace tolvan::window
