#include "window_charts/players_chart.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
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
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "tables/chart_data.h"
#include "window_charts/chart_axis.h"
#include "window_charts/chart_fonts.h"
#include "window_charts/chart_image.h"
#include "window_charts/chart_view.h"
#include "window_parts/figure_names.h"
#include "window_parts/local_time_text.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

// Room below the lowest point, as a share of the span between them, and at least as much
// above the highest, up to the next tick.
constexpr double kMargin = 0.04;

}  // namespace

PlayersChart::PlayersChart(QWidget* parent) : PlayersChartPane(parent) {
    figures_ = new QComboBox(this);
    figures_->setObjectName(QStringLiteral("figure"));
    for (const history::Figure figure : history::kFigures) {
        figures_->addItem(FigureName(figure), static_cast<int>(figure));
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
    games_ = new QValueAxis(chart_);
    games_->setTitleText(tr("Game"));
    values_ = new QValueAxis(chart_);
    chart_->addAxis(games_, Qt::AlignBottom);
    chart_->addAxis(values_, Qt::AlignLeft);
    view_ = NewChartView(chart_, this);
    view_->setObjectName(QStringLiteral("chart"));
    view_->setFocusPolicy(Qt::NoFocus);
    auto* saveAction = new QAction(SaveChartImageCaption(), view_);
    saveAction->setObjectName(QStringLiteral("saveChartAction"));
    view_->addAction(saveAction);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    ApplyFonts();

    auto* top = new QHBoxLayout;
    top->addWidget(figureLabel);
    top->addWidget(figures_);
    top->addStretch(1);
    top->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(view_, 1);

    connect(figures_, &QComboBox::currentIndexChanged, this, &PlayersChart::Draw);
    connect(chart_, &QChart::plotAreaChanged, this, &PlayersChart::FitTicks);
    connect(save_, &QPushButton::clicked, this, &PlayersChart::saveImageRequested);
    connect(saveAction, &QAction::triggered, this, &PlayersChart::saveImageRequested);
    ShowNothing({});
}

PlayersChart::~PlayersChart() = default;

QList<QWidget*> PlayersChart::Controls() const {
    return {figures_, save_};
}

history::Figure PlayersChart::Figure() const {
    return static_cast<history::Figure>(figures_->currentData().toInt());
}

void PlayersChart::SetFigure(history::Figure figure) {
    figures_->setCurrentIndex(figures_->findData(static_cast<int>(figure)));
}

void PlayersChart::SetFileNames(std::function<QString(std::int64_t)> fileName) {
    fileName_ = std::move(fileName);
}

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
    nothing_ = why.isEmpty() ? tr("Choose players in the list to chart their games.") : why;
    Draw();
}

void PlayersChart::Draw() {
    QToolTip::hideText();
    chart_->removeAllSeries();
    const history::Figure figure = Figure();
    mostGames_ = 0;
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
            chart_->addSeries(line);
            line->attachAxis(games_);
            line->attachAxis(values_);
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
        chart_->addSeries(dots);
        dots->attachAxis(games_);
        dots->attachAxis(values_);
        connect(dots, &QXYSeries::hovered, this,
                [this, index](const QPointF& at, bool on) { ShowTip(index, at, on); });
        const std::vector<double> means = tables::RunningAverage(values, kAverageGames);
        QList<QPointF> meanPoints;
        meanPoints.reserve(static_cast<qsizetype>(means.size()));
        for (std::size_t i = 0; i < means.size(); ++i) {
            meanPoints.append(QPointF(static_cast<double>(i + kAverageGames), means[i]));
        }
        auto* mean = new QLineSeries;
        mean->setName(Utf8(player.name));
        QPen pen = mean->pen();
        pen.setColor(dots->color());
        pen.setWidthF(std::max(2.0, small / 1.5));
        mean->setPen(pen);
        mean->replace(meanPoints);
        chart_->addSeries(mean);
        mean->attachAxis(games_);
        mean->attachAxis(values_);
        // One entry per player in the legend.
        for (QLegendMarker* marker : chart_->legend()->markers(mean)) marker->setVisible(false);
    }
    const bool anything = mostGames_ > 0;
    games_->setVisible(anything);
    values_->setVisible(anything);
    chart_->legend()->setVisible(!players_.empty());
    if (!nothing_.isEmpty()) {
        chart_->setTitle(nothing_);
    } else if (chosen_ > static_cast<int>(players_.size())) {
        chart_->setTitle(tr("%1 per game (the first %2 of %3 chosen players)")
                             .arg(FigureName(figure))
                             .arg(players_.size())
                             .arg(chosen_));
    } else if (!anything) {
        chart_->setTitle(tr("%1 per game: no games are counted for them").arg(FigureName(figure)));
    } else if (averaged) {
        chart_->setTitle(tr("%1 per game; the lines are the average of the last %2")
                             .arg(FigureName(figure))
                             .arg(kAverageGames));
    } else {
        chart_->setTitle(tr("%1 per game").arg(FigureName(figure)));
    }
    if (!anything) return;
    FitTicks();
}

void PlayersChart::FitTicks() {
    if (mostGames_ == 0) return;
    const QFontMetrics metrics(games_->labelsFont());
    const QRectF plot = chart_->plotArea();
    // As many game numbers side by side as fit with room between them, and values one above
    // the other two lines apart.
    const QString widest = QString::number(mostGames_);
    const int label = metrics.horizontalAdvance(widest + QStringLiteral("000"));
    const int across = std::clamp(static_cast<int>(plot.width()) / std::max(label, 1), 1, 20);
    const int down =
        std::clamp(static_cast<int>(plot.height()) / std::max(2 * metrics.height(), 1), 1, 10);
    // Half a game's room either side, so the first and last points stand clear of the frame.
    const double games = static_cast<double>(mostGames_);
    const double step = tables::TickStep(games, across, true);
    if (games_->labelFormat() != QStringLiteral("%.0f")) {
        games_->setLabelFormat(QStringLiteral("%.0f"));
    }
    if (games_->tickType() != QValueAxis::TicksDynamic) {
        games_->setTickType(QValueAxis::TicksDynamic);
    }
    if (games_->tickAnchor() != 0) games_->setTickAnchor(0);
    if (games_->tickInterval() != step) games_->setTickInterval(step);
    if (games_->minorTickCount() != 0) games_->setMinorTickCount(0);
    if (games_->min() != 0.5 || games_->max() != games + 0.5) games_->setRange(0.5, games + 0.5);
    SetRoundRange(*values_, lowest_, highest_, down, true, kMargin);
}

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
    const QString text = PointText(player, static_cast<int>(std::lround(point.x())));
    if (text.isEmpty()) return;
    QToolTip::showText(QCursor::pos(), text, view_);
}

QByteArray PlayersChart::Png() const {
    return ChartPng(*view_);
}

void PlayersChart::ApplyFonts() {
    ApplyChartFonts(*chart_, font());
}

void PlayersChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        ApplyFonts();
        FitTicks();
    }
    QWidget::changeEvent(event);
}

}  // namespace tolvan::window
