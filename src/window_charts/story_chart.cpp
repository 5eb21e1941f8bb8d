/*
 * Draws one figure of a game's snapshots as a line per player, with dashed upright marks laid over
 * them. Show stores the data and Draw rebuilds the series from it, so choosing another figure in
 * the list needs nothing new from the caller. Draw leaves the extremes and the marks' series in
 * members; FitTicks reads them, sets both axes, then stretches the marks over the resulting range.
 * FitTicks also runs alone when the plot area or the font changes, so it works from those members
 * without rebuilding a series.
 */
#include "window_charts/story_chart.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "tables/chart_data.h"
#include "window_charts/chart_axis.h"
#include "window_charts/chart_fonts.h"
#include "window_charts/chart_image.h"

namespace tolvan::window {

namespace {

constexpr double kMargin = 0.04;

// Divided as a double, so 90 seconds give 1.5 minutes and not 1.
double Minutes(std::int32_t seconds) {
    return static_cast<double>(seconds) / 60.0;
}

}  // namespace

StoryChart::StoryChart(QWidget* parent)
    : StoryChartPane(parent),
      pane_(MakeChartPane(*this, QStringLiteral("storyFigure"), QStringLiteral("storyChart"),
                          tr("Minutes of the game"), [this] { emit saveImageRequested(); })) {
    // Each item carries its figure's number as data; Chosen reads it back and Choose searches for
    // it.
    for (int i = 0; i < kFigureCount; ++i) {
        pane_.figures->addItem(FigureText(static_cast<Figure>(i)), i);
    }
    // Connected after the list is filled: the first addItem moves the current index from -1 to 0
    // and would already draw.
    connect(pane_.figures, &QComboBox::currentIndexChanged, this, &StoryChart::Draw);
    connect(pane_.chart, &QChart::plotAreaChanged, this, &StoryChart::FitTicks);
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
    return {pane_.figures, pane_.save};
}

// With no current item the data is invalid and toInt gives 0, so the figure numbered 0 is taken.
StoryChart::Figure StoryChart::Chosen() const {
    return static_cast<Figure>(pane_.figures->currentData().toInt());
}

// Choosing the figure already shown changes no index and so draws nothing again.
void StoryChart::Choose(Figure figure) {
    pane_.figures->setCurrentIndex(pane_.figures->findData(static_cast<int>(figure)));
}

void StoryChart::Show(std::vector<Line> lines, std::vector<Mark> falls) {
    lines_ = std::move(lines);
    marks_ = std::move(falls);
    Draw();
}

void StoryChart::Draw() {
    // This deletes the series as well, so the pointers in fallLines_ and fallLabels_ are dead
    // until both are cleared and refilled below.
    pane_.chart->removeAllSeries();
    const int figure = static_cast<int>(Chosen());
    // Starting from 0 keeps zero within the range: values from 5 to 9 give 0 to 9, and only a
    // negative value lowers the bottom.
    lowest_ = 0;
    highest_ = 0;
    last_ = 0;
    for (const Line& player : lines_) {
        auto* line = new QLineSeries;
        line->setName(player.name);
        line->setPointsVisible(true);
        QList<QPointF> points;
        for (const Point& point : player.points) {
            // The enum's number is the index here, so the order of Figure must match the order of
            // the point's figures.
            const auto value = static_cast<double>(point.figures[figure]);
            points.append(QPointF(Minutes(point.time), value));
            lowest_ = std::min(lowest_, value);
            highest_ = std::max(highest_, value);
            last_ = std::max(last_, Minutes(point.time));
        }
        line->replace(points);
        pane_.chart->addSeries(line);
        // An axis can be attached only once the chart holds the series, so addSeries comes first.
        line->attachAxis(pane_.across);
        line->attachAxis(pane_.values);
    }
    // A fall may come after the last snapshot: with snapshots up to minute 10 and a fall at 12,
    // the axis must reach 12.
    for (const Mark& mark : marks_) last_ = std::max(last_, Minutes(mark.time));
    // The falls: a dashed line across the plot at each, its text above it. Drawn after the
    // players' lines, their ends are placed once the range is known (FitTicks).
    std::vector<Mark> marks = marks_;
    // Time order makes neighbours in the list neighbours on the plot, which the staggering of
    // labels in FitTicks relies on.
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
        pane_.chart->addSeries(across);
        across->setPen(dashed);
        across->attachAxis(pane_.across);
        across->attachAxis(pane_.values);
        auto* label = new QScatterSeries;
        label->setMarkerSize(1);
        // A literal format: the fall's own text, "%" and "@" kept as they are.
        QString text = mark.text;
        text.replace(QLatin1Char('@'), QStringLiteral("@@"));
        label->setPointLabelsFormat(text);
        label->setPointLabelsVisible(true);
        // Without this a text near the plot's edge would be cut off.
        label->setPointLabelsClipping(false);
        label->setPointLabelsColor(QColor(70, 70, 70));
        pane_.chart->addSeries(label);
        // After adding: the chart's theme gives each series a colour of its own.
        label->setPen(Qt::NoPen);
        label->setBrush(Qt::NoBrush);
        label->attachAxis(pane_.across);
        label->attachAxis(pane_.values);
        // The legend is left with the players' lines alone.
        for (QLegendMarker* marker : pane_.chart->legend()->markers(across))
            marker->setVisible(false);
        for (QLegendMarker* marker : pane_.chart->legend()->markers(label))
            marker->setVisible(false);
        // The three lists grow together; FitTicks uses one index for all of them.
        fallLines_.push_back(across);
        fallLabels_.push_back(label);
        fallTimes_.push_back(Minutes(mark.time));
    }
    // Falls alone do not count, while a player without points does.
    const bool anything = !lines_.empty();
    pane_.across->setVisible(anything);
    pane_.values->setVisible(anything);
    pane_.chart->legend()->setVisible(anything);
    pane_.chart->setTitle(anything ? tr("%1 at each snapshot").arg(FigureText(Chosen()))
                                   : tr("No snapshot of this game holds figures."));
    FitTicks();
}

void StoryChart::FitTicks() {
    const QFontMetrics metrics(pane_.across->labelsFont());
    const QRectF plot = pane_.chart->plotArea();
    const int label = metrics.horizontalAdvance(QStringLiteral("0000"));
    // One tick per label's width: 300 pixels and a label of 30 allow 10. The inner max prevents a
    // division by zero, and a plot without size still gets 1.
    const int across = std::clamp(static_cast<int>(plot.width()) / std::max(label, 1), 1, 20);
    const int down =
        std::clamp(static_cast<int>(plot.height()) / std::max(2 * metrics.height(), 1), 1, 10);
    // At least one minute, so an empty chart still has a range.
    const double end = std::max(last_, 1.0);
    const double step = tables::TickStep(end, across, true);
    SetWholeTicks(*pane_.across, step);
    // A little room after the last snapshot, so its points stand clear of the frame.
    const double right = end + end / 30.0;
    // A new range can change the labels and through them the plot area, which calls FitTicks
    // again; leaving an equal range alone lets that settle. An end of 30 minutes gives 31 here.
    if (pane_.across->min() != 0 || pane_.across->max() != right) pane_.across->setRange(0, right);
    SetRoundRange(*pane_.values, lowest_, highest_, down, true, kMargin);
    // Read back after SetRoundRange, so that the dashed lines span the range the axis really has.
    const double low = pane_.values->min();
    const double high = pane_.values->max();
    for (std::size_t i = 0; i < fallLines_.size(); ++i) {
        const double at = fallTimes_[i];
        fallLines_[i]->replace(QList<QPointF>{{at, low}, {at, high}});
        // Labels of falls close together take turns a line lower.
        const double lower = (high - low) / 14.0;
        // On a range from 0 to 140 the texts stand at 130, 120 and 110, and the fourth is at 130
        // again.
        fallLabels_[i]->replace(
            QList<QPointF>{{at, high - lower * (1.0 + static_cast<double>(i % 3))}});
    }
}

QStringList StoryChart::FallTexts() const {
    QStringList texts;
    for (const QScatterSeries* label : fallLabels_) {
        // Undoes the doubling made in Draw; the format is returned as a copy, so the label itself
        // keeps it.
        texts.push_back(
            label->pointLabelsFormat().replace(QStringLiteral("@@"), QStringLiteral("@")));
    }
    return texts;
}

QByteArray StoryChart::Png() const {
    return ChartPng(*pane_.view);
}

void StoryChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The fonts go first, because FitTicks measures the axis's label font.
        ApplyChartFonts(*pane_.chart, font());
        FitTicks();
    }
    QWidget::changeEvent(event);
}

}  // namespace tolvan::window
