#include "window_charts/players_chart.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "window_charts/chart_fonts.h"
#include "window_parts/figure_names.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

constexpr qint64 kHalfDayMs = 12LL * 60 * 60 * 1000;
constexpr std::size_t kMostMarkedGames = 150;

}  // namespace

PlayersChart::PlayersChart(QWidget* parent) : PlayersChartPane(parent) {
    figures_ = new QComboBox(this);
    figures_->setObjectName(QStringLiteral("figure"));
    for (const history::Figure figure : history::kFigures) {
        figures_->addItem(FigureName(figure), static_cast<int>(figure));
    }
    auto* figureLabel = new QLabel(QStringLiteral("&Figure:"), this);
    figureLabel->setBuddy(figures_);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setBackgroundRoundness(0);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    time_ = new QDateTimeAxis(chart_);
    values_ = new QValueAxis(chart_);
    values_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(time_, Qt::AlignBottom);
    chart_->addAxis(values_, Qt::AlignLeft);
    view_ = new QChartView(chart_, this);  // takes the chart
    view_->setObjectName(QStringLiteral("chart"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::NoFocus);
    ApplyFonts();

    auto* top = new QHBoxLayout;
    top->addWidget(figureLabel);
    top->addWidget(figures_);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(view_, 1);

    connect(figures_, &QComboBox::currentIndexChanged, this, &PlayersChart::Draw);
    connect(chart_, &QChart::plotAreaChanged, this, &PlayersChart::FitTicks);
    ShowNothing({});
}

PlayersChart::~PlayersChart() = default;

QWidget* PlayersChart::FirstControl() const {
    return figures_;
}

history::Figure PlayersChart::Figure() const {
    return static_cast<history::Figure>(figures_->currentData().toInt());
}

void PlayersChart::SetFigure(history::Figure figure) {
    figures_->setCurrentIndex(figures_->findData(static_cast<int>(figure)));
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
    nothing_ =
        why.isEmpty() ? QStringLiteral("Choose players in the list to chart their games.") : why;
    Draw();
}

void PlayersChart::Draw() {
    chart_->removeAllSeries();
    const history::Figure figure = Figure();
    qint64 earliest = std::numeric_limits<qint64>::max();
    qint64 latest = std::numeric_limits<qint64>::min();
    double lowest = 0.0;
    double highest = 0.0;
    for (const history::PlayerSeries& player : players_) {
        auto* line = new QLineSeries;
        line->setName(Utf8(player.name));
        // A mark on each game while the marks stand apart; over many games the line alone.
        line->setPointsVisible(player.points.size() <= kMostMarkedGames);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(player.points.size()));
        for (const history::SeriesPoint& point : player.points) {
            const qint64 ms = QDateTime::fromSecsSinceEpoch(point.modified).toMSecsSinceEpoch();
            const auto value = static_cast<double>(history::FigureOf(point.figures, figure));
            points.append(QPointF(static_cast<double>(ms), value));
            earliest = std::min(earliest, ms);
            latest = std::max(latest, ms);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        line->replace(points);
        chart_->addSeries(line);
        line->attachAxis(time_);
        line->attachAxis(values_);
    }
    const bool anything = earliest <= latest;
    time_->setVisible(anything);
    values_->setVisible(anything);
    chart_->legend()->setVisible(!players_.empty());
    if (!nothing_.isEmpty()) {
        chart_->setTitle(nothing_);
    } else if (chosen_ > static_cast<int>(players_.size())) {
        chart_->setTitle(QStringLiteral("%1 per game (the first %2 of %3 chosen players)")
                             .arg(FigureName(figure))
                             .arg(players_.size())
                             .arg(chosen_));
    } else if (!anything) {
        chart_->setTitle(
            QStringLiteral("%1 per game: no games are counted for them").arg(FigureName(figure)));
    } else {
        chart_->setTitle(QStringLiteral("%1 per game").arg(FigureName(figure)));
    }
    if (!anything) return;
    // A few hours either side, so the first and last points stand clear of the frame.
    const qint64 margin = std::max<qint64>((latest - earliest) / 40, kHalfDayMs / 4);
    const bool shortSpan = latest - earliest < 4 * kHalfDayMs;
    time_->setFormat(shortSpan ? QStringLiteral("MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
    time_->setRange(QDateTime::fromMSecsSinceEpoch(earliest - margin),
                    QDateTime::fromMSecsSinceEpoch(latest + margin));
    values_->setRange(lowest, highest > lowest ? highest : lowest + 1.0);
    values_->applyNiceNumbers();
    FitTicks();
}

void PlayersChart::FitTicks() {
    // As many dates as fit side by side with room between them.
    const QFontMetrics metrics(time_->labelsFont());
    const int label = metrics.horizontalAdvance(QStringLiteral("0000-00-00")) * 3 / 2;
    const int room = static_cast<int>(chart_->plotArea().width());
    const int ticks = std::clamp(room / std::max(label, 1) + 1, 2, 9);
    if (time_->tickCount() != ticks) time_->setTickCount(ticks);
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
