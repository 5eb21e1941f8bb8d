/*
 * Draws one figure of several players against the number of the game, counted from 1 for each
 * player. Show and ShowNothing replace the players and the message, the list or SetFigure changes
 * the figure, and all of them lead to Draw, which rebuilds the series on the pane's lasting axes.
 * Draw also leaves the longest game count and the value range in members; FitTicks works from them
 * after a draw and when the plot area or the font changes. Hovering goes the other way, from a
 * point back to its game in `players_`.
 */
#include "window_charts/players_chart.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "tables/chart_data.h"
#include "window_charts/chart_axis.h"
#include "window_charts/chart_fonts.h"
#include "window_charts/chart_image.h"
#include "window_parts/figure_names.h"
#include "window_parts/local_time_text.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

// Room below the lowest point, as a share of the span between them, and at least as much
// above the highest, up to the next tick.
constexpr double kMargin = 0.04;

}  // namespace

PlayersChart::PlayersChart(QWidget* parent)
    : PlayersChartPane(parent),
      pane_(MakeChartPane(*this, QStringLiteral("figure"), QStringLiteral("chart"), tr("Game"),
                          [this] { emit saveImageRequested(); })) {
    // Filled before the signal is connected: the first item becomes current at once and would
    // already call Draw.
    for (const history::Figure figure : history::kFigures) {
        pane_.figures->addItem(FigureName(figure), static_cast<int>(figure));
    }
    connect(pane_.figures, &QComboBox::currentIndexChanged, this, &PlayersChart::Draw);
    connect(pane_.chart, &QChart::plotAreaChanged, this, &PlayersChart::FitTicks);
    ShowNothing({});
}

PlayersChart::~PlayersChart() = default;

QList<QWidget*> PlayersChart::Controls() const {
    return {pane_.figures, pane_.save};
}

history::Figure PlayersChart::Figure() const {
    return static_cast<history::Figure>(pane_.figures->currentData().toInt());
}

// Redraws through currentIndexChanged, so naming the figure already chosen does nothing.
void PlayersChart::SetFigure(history::Figure figure) {
    pane_.figures->setCurrentIndex(pane_.figures->findData(static_cast<int>(figure)));
}

void PlayersChart::SetFileNames(std::function<QString(std::int64_t)> fileName) {
    fileName_ = std::move(fileName);
}

// Only the first kMostPlayers are kept, while `chosen_` holds the full count: 20 players handed
// over as 20 chosen leave 12, and the title says the first 12 of 20.
void PlayersChart::Show(std::vector<history::PlayerSeries> players, int chosen) {
    if (players.size() > static_cast<std::size_t>(kMostPlayers)) {
        players.resize(static_cast<std::size_t>(kMostPlayers));
    }
    players_ = std::move(players);
    chosen_ = chosen;
    nothing_.clear();
    Draw();
}

void PlayersChart::ShowNothing(const QString& why) {
    players_.clear();
    chosen_ = 0;
    // Filled in either case: Draw takes a `nothing_` with text as the sign to show it as the
    // title, and Show clears it.
    nothing_ = why.isEmpty() ? tr("Choose players in the list to chart their games.") : why;
    Draw();
}

void PlayersChart::Draw() {
    QToolTip::hideText();
    pane_.chart->removeAllSeries();
    const history::Figure figure = Figure();
    mostGames_ = 0;
    // Both start from 0, so the zero line is in the range: values from 40 to 90 give 0 to 90.
    lowest_ = 0;
    highest_ = 0;
    bool averaged = false;
    const qreal small = std::max(3.0, QFontMetrics(font()).height() / 4.0);
    for (std::size_t p = 0; p < players_.size(); ++p) {
        const history::PlayerSeries& player = players_[p];
        std::vector<double> values;
        values.reserve(player.points.size());
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(player.points.size()));
        for (const history::SeriesPoint& point : player.points) {
            const auto value = static_cast<double>(history::FigureOf(point.figures, figure));
            values.push_back(value);
            // The size just after adding is the game's number from 1: values 5, 0, 7 become (1,
            // 5), (2, 0), (3, 7). PointText turns the number back into the game.
            points.append(QPointF(static_cast<double>(values.size()), value));
            lowest_ = std::min(lowest_, value);
            highest_ = std::max(highest_, value);
        }
        mostGames_ = std::max(mostGames_, values.size());
        const int index = static_cast<int>(p);
        if (values.size() <= kMostMarkedGames) {
            // A mark on each game while the marks stand apart.
            auto* line = new QLineSeries;
            line->setName(Utf8(player.name));
            line->setPointsVisible(true);
            line->replace(points);
            pane_.chart->addSeries(line);
            line->attachAxis(pane_.across);
            line->attachAxis(pane_.values);
            // The captured index stays right as long as the series lives: new players come with a
            // Draw, which replaces the series.
            connect(line, &QXYSeries::hovered, this,
                    [this, index](const QPointF& at, bool on) { ShowTip(index, at, on); });
            continue;
        }
        // Over many games a line through every point would be a scribble: small points, and
        // the running average as the player's line, in the points' colour.
        averaged = true;
        auto* dots = new QScatterSeries;
        dots->setName(Utf8(player.name));
        dots->setMarkerSize(small);
        dots->setBorderColor(Qt::transparent);
        dots->replace(points);
        pane_.chart->addSeries(dots);
        dots->attachAxis(pane_.across);
        dots->attachAxis(pane_.values);
        connect(dots, &QXYSeries::hovered, this,
                [this, index](const QPointF& at, bool on) { ShowTip(index, at, on); });
        const std::vector<double> means = tables::RunningAverage(values, kAverageGames);
        QList<QPointF> meanPoints;
        meanPoints.reserve(static_cast<qsizetype>(means.size()));
        for (std::size_t i = 0; i < means.size(); ++i) {
            // An average stands at the last game of its window: with a window of 10, the first
            // covers games 1 to 10 and is drawn at x = 10.
            meanPoints.append(QPointF(static_cast<double>(i + kAverageGames), means[i]));
        }
        auto* mean = new QLineSeries;
        mean->setName(Utf8(player.name));
        QPen pen = mean->pen();
        // The theme colours the dots when they are added to the chart, so their colour is read
        // only after addSeries.
        pen.setColor(dots->color());
        pen.setWidthF(std::max(2.0, small / 1.5));
        mean->setPen(pen);
        mean->replace(meanPoints);
        pane_.chart->addSeries(mean);
        mean->attachAxis(pane_.across);
        mean->attachAxis(pane_.values);
        // One entry per player in the legend.
        for (QLegendMarker* marker : pane_.chart->legend()->markers(mean))
            marker->setVisible(false);
    }
    // Players without a single game leave nothing to scale, so the axes are hidden, though the
    // legend still names those players.
    const bool anything = mostGames_ > 0;
    pane_.across->setVisible(anything);
    pane_.values->setVisible(anything);
    pane_.chart->legend()->setVisible(!players_.empty());
    // The first case that fits wins: the message, then the cut list, then no games at all.
    if (!nothing_.isEmpty()) {
        pane_.chart->setTitle(nothing_);
    } else if (chosen_ > static_cast<int>(players_.size())) {
        pane_.chart->setTitle(tr("%1 per game (the first %2 of %3 chosen players)")
                                  .arg(FigureName(figure))
                                  .arg(players_.size())
                                  .arg(chosen_));
    } else if (!anything) {
        pane_.chart->setTitle(
            tr("%1 per game: no games are counted for them").arg(FigureName(figure)));
    } else if (averaged) {
        pane_.chart->setTitle(tr("%1 per game; the lines are the average of the last %2")
                                  .arg(FigureName(figure))
                                  .arg(kAverageGames));
    } else {
        pane_.chart->setTitle(tr("%1 per game").arg(FigureName(figure)));
    }
    if (!anything) return;
    FitTicks();
}

void PlayersChart::FitTicks() {
    if (mostGames_ == 0) return;
    const QFontMetrics metrics(pane_.across->labelsFont());
    const QRectF plot = pane_.chart->plotArea();
    // As many game numbers side by side as fit with room between them, and values one above
    // the other two lines apart.
    const QString widest = QString::number(mostGames_);
    const int label = metrics.horizontalAdvance(widest + QStringLiteral("000"));
    // For 40 games the text measured is "40000": at 35 pixels, a plot 600 wide has room for 17
    // ticks. Downwards, 300 pixels with lines of 16 give 300 / 32 = 9. The lower limit keeps 1 for
    // a plot that has no size yet.
    const int across = std::clamp(static_cast<int>(plot.width()) / std::max(label, 1), 1, 20);
    const int down =
        std::clamp(static_cast<int>(plot.height()) / std::max(2 * metrics.height(), 1), 1, 10);
    // Half a game's room either side, so the first and last points stand clear of the frame.
    const double games = static_cast<double>(mostGames_);
    const double step = tables::TickStep(games, across, true);
    SetWholeTicks(*pane_.across, step);
    // For 40 games the range is 0.5 to 40.5. Such halves are exact in a double, so a plain
    // comparison tells whether the range is already set and can be left alone.
    if (pane_.across->min() != 0.5 || pane_.across->max() != games + 0.5)
        pane_.across->setRange(0.5, games + 0.5);
    SetRoundRange(*pane_.values, lowest_, highest_, down, true, kMargin);
}

// `player` counts from 0 and `game` from 1, so game 3 is points[2]. Numbers outside the data give
// an empty text, which ShowTip takes as nothing to show.
QString PlayersChart::PointText(int player, int game) const {
    if (player < 0 || static_cast<std::size_t>(player) >= players_.size() || game < 1) return {};
    const history::PlayerSeries& series = players_[static_cast<std::size_t>(player)];
    if (static_cast<std::size_t>(game) > series.points.size()) return {};
    const history::SeriesPoint& point = series.points[static_cast<std::size_t>(game - 1)];
    const history::Figure figure = Figure();
    // One pass of arg: a name may hold "%2" itself.
    QString text =
        tr("%1, game %2\n%3")
            .arg(Utf8(series.name), QString::number(game), LocalTimeText(point.modified));
    // Appended and not passed through arg, so a percent sign in the file name stays as it is.
    const QString file = fileName_ ? fileName_(point.gameId) : QString();
    if (!file.isEmpty()) text += QStringLiteral(", ") + file;
    text += tr("\n%1: %2").arg(FigureName(figure)).arg(history::FigureOf(point.figures, figure));
    return text;
}

void PlayersChart::ShowTip(int player, const QPointF& point, bool on) {
    if (!on) {
        QToolTip::hideText();
        return;
    }
    // On a line the pointer can be between two games; the nearer one is taken, 3.4 giving 3 and
    // 3.6 giving 4.
    const QString text = PointText(player, static_cast<int>(std::lround(point.x())));
    if (text.isEmpty()) return;
    QToolTip::showText(QCursor::pos(), text, pane_.view);
}

QByteArray PlayersChart::Png() const {
    return ChartPng(*pane_.view);
}

void PlayersChart::ApplyFonts() {
    ApplyChartFonts(*pane_.chart, font());
}

void PlayersChart::changeEvent(QEvent* event) {
    // Fonts come first, as FitTicks measures the axis labels with the new one.
    if (event->type() == QEvent::FontChange) {
        ApplyFonts();
        FitTicks();
    }
    QWidget::changeEvent(event);
}

}  // namespace tolvan::window
