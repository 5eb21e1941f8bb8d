#include "window_charts/story_chart.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "tables/chart_data.h"
#include "window_charts/chart_axis.h"
#include "window_charts/chart_fonts.h"
#include "window_charts/chart_image.h"
#include "window_charts/chart_view.h"

namespace tolvan::window {

namespace {

constexpr double kMargin = 0.04;

double Minutes(std::int32_t seconds) {
    return static_cast<double>(seconds) / 60.0;
}

}  // namespace

StoryChart::StoryChart(QWidget* parent) : StoryChartPane(parent) {
    figures_ = new QComboBox(this);
    figures_->setObjectName(QStringLiteral("storyFigure"));
    for (int i = 0; i < kFigureCount; ++i) {
        figures_->addItem(FigureText(static_cast<Figure>(i)), i);
    }
    auto* figureLabel = new QLabel(tr("&Figure:"), this);
    figureLabel->setBuddy(figures_);
    save_ = new QPushButton(SaveChartImageCaption(), this);
    save_->setObjectName(QStringLiteral("saveChart"));

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setBackgroundRoundness(0);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    minutes_ = new QValueAxis(chart_);
    minutes_->setTitleText(tr("Minutes of the game"));
    values_ = new QValueAxis(chart_);
    chart_->addAxis(minutes_, Qt::AlignBottom);
    chart_->addAxis(values_, Qt::AlignLeft);
    view_ = NewChartView(chart_, this);
    view_->setObjectName(QStringLiteral("storyChart"));
    view_->setFocusPolicy(Qt::NoFocus);
    auto* saveAction = new QAction(SaveChartImageCaption(), view_);
    saveAction->setObjectName(QStringLiteral("saveChartAction"));
    view_->addAction(saveAction);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    ApplyChartFonts(*chart_, font());

    auto* top = new QHBoxLayout;
    top->addWidget(figureLabel);
    top->addWidget(figures_);
    top->addStretch(1);
    top->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(view_, 1);

    connect(figures_, &QComboBox::currentIndexChanged, this, &StoryChart::Draw);
    connect(chart_, &QChart::plotAreaChanged, this, &StoryChart::FitTicks);
    connect(save_, &QPushButton::clicked, this, &StoryChart::saveImageRequested);
    connect(saveAction, &QAction::triggered, this, &StoryChart::saveImageRequested);
    Draw();
}

StoryChart::~StoryChart() = default;

QString StoryChart::FigureText(Figure figure) {
    switch (figure) {
        case Figure::RuCollected:
            return tr("RU collected");
        case Figure::CurrentRu:
            return tr("Current RU");
        case Figure::FleetSize:
            return tr("Fleet size");
        case Figure::ShipsKilled:
            return tr("Ships killed");
    }
    return {};
}

QList<QWidget*> StoryChart::Controls() const {
    return {figures_, save_};
}

StoryChart::Figure StoryChart::Chosen() const {
    return static_cast<Figure>(figures_->currentData().toInt());
}

void StoryChart::Choose(Figure figure) {
    figures_->setCurrentIndex(figures_->findData(static_cast<int>(figure)));
}

void StoryChart::Show(std::vector<Line> lines, std::vector<Mark> falls) {
    lines_ = std::move(lines);
    marks_ = std::move(falls);
    Draw();
}

void StoryChart::Draw() {
    chart_->removeAllSeries();
    const int figure = static_cast<int>(Chosen());
    lowest_ = 0;
    highest_ = 0;
    last_ = 0;
    for (const Line& player : lines_) {
        auto* line = new QLineSeries;
        line->setName(player.name);
        line->setPointsVisible(true);
        QList<QPointF> points;
        for (const Point& point : player.points) {
            const auto value = static_cast<double>(point.figures[figure]);
            points.append(QPointF(Minutes(point.time), value));
            lowest_ = std::min(lowest_, value);
            highest_ = std::max(highest_, value);
            last_ = std::max(last_, Minutes(point.time));
        }
        line->replace(points);
        chart_->addSeries(line);
        line->attachAxis(minutes_);
        line->attachAxis(values_);
    }
    for (const Mark& mark : marks_) last_ = std::max(last_, Minutes(mark.time));
    // The falls: a dashed line across the plot at each, its text above it. Drawn after the
    // players' lines, their ends are placed once the range is known (FitTicks).
    std::vector<Mark> marks = marks_;
    std::sort(marks.begin(), marks.end(),
              [](const Mark& a, const Mark& b) { return a.time < b.time; });
    fallLines_.clear();
    fallLabels_.clear();
    fallTimes_.clear();
    for (const Mark& mark : marks) {
        auto* across = new QLineSeries;
        QPen dashed(QColor(110, 110, 110));
        dashed.setStyle(Qt::DashLine);
        dashed.setWidthF(1.5);
        across->setPen(dashed);
        chart_->addSeries(across);
        across->setPen(dashed);
        across->attachAxis(minutes_);
        across->attachAxis(values_);
        auto* label = new QScatterSeries;
        label->setMarkerSize(1);
        // A literal format: the fall's own text, "%" and "@" kept as they are.
        QString text = mark.text;
        text.replace(QLatin1Char('@'), QStringLiteral("@@"));
        label->setPointLabelsFormat(text);
        label->setPointLabelsVisible(true);
        label->setPointLabelsClipping(false);
        label->setPointLabelsColor(QColor(70, 70, 70));
        chart_->addSeries(label);
        // After adding: the chart's theme gives each series a colour of its own.
        label->setPen(Qt::NoPen);
        label->setBrush(Qt::NoBrush);
        label->attachAxis(minutes_);
        label->attachAxis(values_);
        for (QLegendMarker* marker : chart_->legend()->markers(across)) marker->setVisible(false);
        for (QLegendMarker* marker : chart_->legend()->markers(label)) marker->setVisible(false);
        fallLines_.push_back(across);
        fallLabels_.push_back(label);
        fallTimes_.push_back(Minutes(mark.time));
    }
    const bool anything = !lines_.empty();
    minutes_->setVisible(anything);
    values_->setVisible(anything);
    chart_->legend()->setVisible(anything);
    chart_->setTitle(anything ? tr("%1 at each snapshot").arg(FigureText(Chosen()))
                              : tr("No snapshot of this game holds figures."));
    FitTicks();
}

void StoryChart::FitTicks() {
    const QFontMetrics metrics(minutes_->labelsFont());
    const QRectF plot = chart_->plotArea();
    const int label = metrics.horizontalAdvance(QStringLiteral("0000"));
    const int across = std::clamp(static_cast<int>(plot.width()) / std::max(label, 1), 1, 20);
    const int down =
        std::clamp(static_cast<int>(plot.height()) / std::max(2 * metrics.height(), 1), 1, 10);
    const double end = std::max(last_, 1.0);
    const double step = tables::TickStep(end, across, true);
    if (minutes_->labelFormat() != QStringLiteral("%.0f")) {
        minutes_->setLabelFormat(QStringLiteral("%.0f"));
    }
    if (minutes_->tickType() != QValueAxis::TicksDynamic) {
        minutes_->setTickType(QValueAxis::TicksDynamic);
    }
    if (minutes_->tickAnchor() != 0) minutes_->setTickAnchor(0);
    if (minutes_->tickInterval() != step) minutes_->setTickInterval(step);
    if (minutes_->minorTickCount() != 0) minutes_->setMinorTickCount(0);
    // A little room after the last snapshot, so its points stand clear of the frame.
    const double right = end + end / 30.0;
    if (minutes_->min() != 0 || minutes_->max() != right) minutes_->setRange(0, right);
    SetRoundRange(*values_, lowest_, highest_, down, true, kMargin);
    const double low = values_->min();
    const double high = values_->max();
    for (std::size_t i = 0; i < fallLines_.size(); ++i) {
        const double at = fallTimes_[i];
        fallLines_[i]->replace(QList<QPointF>{{at, low}, {at, high}});
        // Labels of falls close together take turns a line lower.
        const double lower = (high - low) / 14.0;
        fallLabels_[i]->replace(
            QList<QPointF>{{at, high - lower * (1.0 + static_cast<double>(i % 3))}});
    }
}

QStringList StoryChart::FallTexts() const {
    QStringList texts;
    for (const QScatterSeries* label : fallLabels_) {
        texts.push_back(
            label->pointLabelsFormat().replace(QStringLiteral("@@"), QStringLiteral("@")));
    }
    return texts;
}

QByteArray StoryChart::Png() const {
    return ChartPng(*view_);
}

void StoryChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        ApplyChartFonts(*chart_, font());
        FitTicks();
    }
    QWidget::changeEvent(event);
}

}  // namespace tolvan::window
