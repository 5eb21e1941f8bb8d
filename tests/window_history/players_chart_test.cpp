// The chart of "Players", in a build with charts: the chosen players game by game in the
// figure chosen above it, its points' tooltips, the running average over many games, the
// picture it saves, its drawing again on a reload, and the room and split it shares with the
// list.

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "window_charts/players_chart.h"
#include "window_history/players_window_support.h"
#include "window_parts/figure_names.h"

namespace tolvan::window::testing {
namespace {

// Checks the chart of PlayersWindow over the fixture's games, from the choice in the list to the
// drawn series, tooltips and saved picture. Chart() finds the chart part by its object name and
// hands out the QChart inside it, which the window owns. A new choice reaches the chart later, so
// the tests wait with WaitUntil before they read the series; a change of figure or a Reload is
// read at once. Window sizes and the splitter's place outlast a window, which the last two tests
// check by opening a second one.
QChart& Chart(PlayersWindow& window) {
    auto* chart = window.findChild<PlayersChart*>(QStringLiteral("playersChart"));
    EXPECT_NE(chart, nullptr);
    return *chart->Chart();
}

TEST_F(PlayersWindowTest, TheChartShowsTheChosenPlayersGameByGame) {
    const auto window = Open();
    QTableView& view = View(*window);
    QChart& chart = Chart(*window);
    EXPECT_TRUE(chart.series().isEmpty());

    Choose(view, {"Anna", "cleo"});
    ASSERT_TRUE(WaitUntil([&] { return chart.series().size() == 2; }));
    const auto points = [&](int i) {
        return static_cast<QLineSeries*>(chart.series()[i])->points();
    };
    struct Case {
        history::Figure figure;
        QList<QPointF> anna;
        QList<QPointF> cleo;
    };
    // Each player's games are numbered in the player's own order: Anna played games 1 and 2,
    // cleo games 2 and 3, and each has a first and a second game.
    const std::vector<Case> cases = {
        {history::Figure::RuCollected, {{1, 500}, {2, 700}}, {{1, 100}, {2, 2000}}},
        {history::Figure::RuTotal, {{1, 1200}, {2, 1500}}, {{1, 1000}, {2, 500}}},
        {history::Figure::ShipsAcquired, {{1, 5}, {2, 3}}, {{1, 1}, {2, 7}}},
        {history::Figure::ShipsKilled, {{1, 2}, {2, 6}}, {{1, 1}, {2, 0}}},
        {history::Figure::ShipsLost, {{1, 1}, {2, 2}}, {{1, 9}, {2, 3}}},
    };
    auto* figures = window->findChild<QComboBox*>(QStringLiteral("figure"));
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->currentText(), QStringLiteral("RU collected"));
    for (const Case& c : cases) {
        figures->setCurrentIndex(figures->findText(FigureName(c.figure)));
        ASSERT_EQ(chart.series().size(), 2);
        EXPECT_EQ(chart.series()[0]->name(), QStringLiteral("Anna"));
        EXPECT_EQ(chart.series()[1]->name(), QStringLiteral("cleo"));
        EXPECT_EQ(points(0), c.anna) << FigureName(c.figure).toStdString();
        EXPECT_EQ(points(1), c.cleo) << FigureName(c.figure).toStdString();
        EXPECT_TRUE(chart.title().startsWith(FigureName(c.figure)));
        // The value axis ends on a tick above the highest point, so that point has room and
        // a label above it.
        const auto* values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
        ASSERT_NE(values, nullptr);
        double highest = 0;
        for (const QPointF& point : c.anna + c.cleo) highest = std::max(highest, point.y());
        EXPECT_GT(values->max(), highest) << FigureName(c.figure).toStdString();
        const double ticks = (values->max() - values->tickAnchor()) / values->tickInterval();
        EXPECT_DOUBLE_EQ(ticks, std::round(ticks)) << FigureName(c.figure).toStdString();
    }
    // The game axis counts games: whole numbers only, half a game either side.
    const auto* games = qobject_cast<QValueAxis*>(chart.axes(Qt::Horizontal).value(0));
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->min(), 0.5);
    EXPECT_EQ(games->max(), 2.5);
    EXPECT_EQ(games->tickInterval(), 1.0);

    // The chart follows the choice.
    Choose(view, {"Dave"});
    ASSERT_TRUE(WaitUntil([&] {
        return chart.series().size() == 1 && chart.series()[0]->name() == QStringLiteral("Dave");
    }));
    EXPECT_EQ(points(0), (QList<QPointF>{{1, 0}}));
    // Figures of 0 alone: an axis of 0 and 1, one whole step, not 0, 0.2, 0.4 ...
    const auto* values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->min(), 0.0);
    EXPECT_EQ(values->max(), 1.0);
    EXPECT_EQ(values->tickInterval(), 1.0);
    EXPECT_EQ(values->labelFormat(), QStringLiteral("%.0f"));
    view.clearSelection();
    ASSERT_TRUE(WaitUntil([&] { return chart.series().isEmpty(); }));
}

// A game kept after the others but played before them, as from an old folder imported later,
// is the player's first game on the chart.
TEST_F(PlayersWindowTest, TheChartHasThePlayersGamesInTheOrderTheyWerePlayed) {
    Keep("Old_Game_End_Stats.txt", Utc(2026, 1, 1, 20, 0), {{"Anna", 0, 42, 0, 0, 0, 0}});
    const auto window = Open();
    Choose(View(*window), {"Anna"});
    QChart& chart = Chart(*window);
    ASSERT_TRUE(WaitUntil([&] { return chart.series().size() == 1; }));
    EXPECT_EQ(static_cast<QLineSeries*>(chart.series()[0])->points(),
              (QList<QPointF>{{1, 42}, {2, 500}, {3, 700}}));
}

TEST_F(PlayersWindowTest, APointsTooltipGivesTheGamesDateFileAndFigure) {
    // A third game for Anna, kept late in the evening: 21:30 UTC is 00:30 on the next day in local
    // time, so a tooltip that gave the UTC date would show the 20th.
    Keep("Game_End_Stats (copy).txt", Utc(2026, 1, 20, 21, 30), {{"Anna", 0, 33, 0, 0, 4, 0}});
    const auto window = Open();
    Choose(View(*window), {"Anna"});
    QChart& chart = Chart(*window);
    ASSERT_TRUE(WaitUntil([&] { return chart.series().size() == 1; }));
    auto* chartPart = window->findChild<PlayersChart*>(QStringLiteral("playersChart"));
    // Local time is three hours east of UTC.
    struct Case {
        history::Figure figure;
        int game;
        QString text;
    };
    const std::vector<Case> cases = {
        {history::Figure::RuCollected, 1,
         "Anna, game 1\n2026-01-10 23:00, Game_End_Stats.txt\nRU collected: 500"},
        {history::Figure::RuCollected, 2,
         "Anna, game 2\n2026-01-12 23:00, Game_End_Stats.txt\nRU collected: 700"},
        {history::Figure::ShipsKilled, 3,
         "Anna, game 3\n2026-01-21 00:30, Game_End_Stats (copy).txt\nShips killed: 4"},
        {history::Figure::ShipsKilled, 4, ""},
        {history::Figure::ShipsKilled, 0, ""},
    };
    for (const Case& c : cases) {
        chartPart->SetFigure(c.figure);
        // Games are numbered from 1, and Anna has three. Numbers 0 and 4 lie just outside and give
        // an empty text.
        EXPECT_EQ(chartPart->PointText(0, c.game), c.text) << c.game;
    }
    // Hovering over a point shows it.
    auto* line = qobject_cast<QXYSeries*>(chart.series().value(0));
    ASSERT_NE(line, nullptr);
    // The pointer is near game 2 but not on its point: 2.1 stands for game 2, and the text gives
    // that game's own 6 ships killed, not the height of 5. The figure is ships killed because the
    // last case above set it.
    emit line->hovered(QPointF(2.1, 5), true);
    EXPECT_EQ(
        QToolTip::text(),
        QStringLiteral("Anna, game 2\n2026-01-12 23:00, Game_End_Stats.txt\nShips killed: 6"));
    emit line->hovered(QPointF(2.1, 5), false);
}

TEST_F(PlayersWindowTest, OverManyGamesThePointsAreSmallAndTheLineIsTheRunningAverage) {
    // Anna collects 0, 1, 2, ... in games 3, 4, 5, ... of hers (two games are hers already).
    KeepMany(60, Utc(2026, 3, 1, 12, 0));
    const auto window = Open();
    Choose(View(*window), {"Anna"});
    QChart& chart = Chart(*window);
    // One player now gives two series, the dots of the single games first and the line of the mean
    // second.
    ASSERT_TRUE(WaitUntil([&] { return chart.series().size() == 2; }));
    auto* dots = qobject_cast<QScatterSeries*>(chart.series()[0]);
    auto* mean = qobject_cast<QLineSeries*>(chart.series()[1]);
    ASSERT_NE(dots, nullptr);
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(dots->count(), 62);  // two games of the fixture, then the sixty
    EXPECT_EQ(dots->at(0), QPointF(1, 500));
    EXPECT_EQ(dots->at(2), QPointF(3, 0));
    // Index 61 is game 62, the last of the sixty kept here; they collect 0 to 59 in turn.
    EXPECT_EQ(dots->at(61), QPointF(62, 59));
    EXPECT_LE(dots->markerSize(), 8.0);
    // The mean of games 1 to 10: (500 + 700 + 0 + 1 + ... + 7) / 10; of games 53 to 62:
    // (50 + ... + 59) / 10.
    ASSERT_EQ(mean->count(), 53);
    // A mean needs ten games behind it, so the line begins at game 10 and has 62 - 9 = 53 points.
    // The first is 1228 / 10 = 122.8, where 28 is the sum of 0 to 7.
    EXPECT_EQ(mean->at(0), QPointF(10, (500 + 700 + 28) / 10.0));
    EXPECT_EQ(mean->at(52), QPointF(62, 54.5));
    // The shared colour is what ties a player's line to the same player's dots.
    EXPECT_EQ(mean->pen().color(), dots->color());
    EXPECT_TRUE(chart.title().contains(QStringLiteral("average of the last 10")))
        << chart.title().toStdString();
    const auto* games = qobject_cast<QValueAxis*>(chart.axes(Qt::Horizontal).value(0));
    EXPECT_EQ(games->max(), 62.5);
    // Steps of 1, 2 or 5 times a power of ten, whole games.
    const double step = games->tickInterval();
    // Steps of 1 or 2 are not accepted: even 2 would put some thirty labels under 62 games.
    EXPECT_TRUE(step == 5 || step == 10 || step == 20 || step == 50) << step;
}

TEST_F(PlayersWindowTest, TheChartIsSavedAsAPictureOfItsOwnSize) {
    const auto window = Open();
    Choose(View(*window), {"Anna", "Bob"});
    auto* chartPart = window->findChild<PlayersChart*>(QStringLiteral("playersChart"));
    ASSERT_TRUE(WaitUntil([&] { return chartPart->Chart()->series().size() == 2; }));
    const QString first = dir_.filePath(QStringLiteral("chart.png"));
    const QString second = dir_.filePath(QStringLiteral("from the menu.png"));
    // The answers are used up in order: the first click saves, the second is cancelled, and the
    // menu's action saves under the other name.
    asker_.saveNames = {first, std::nullopt, second};
    QTest::mouseClick(&Button(*window, "saveChart"), Qt::LeftButton);
    QTest::mouseClick(&Button(*window, "saveChart"), Qt::LeftButton);  // Cancel
    auto* action = chartPart->View()->findChild<QAction*>(QStringLiteral("saveChartAction"));
    ASSERT_NE(action, nullptr);
    // With ActionsContextMenu, Qt builds the context menu from the view's own actions, so being a
    // child of the view is not enough: the action must be in that list too.
    EXPECT_TRUE(chartPart->View()->actions().contains(action));
    EXPECT_EQ(chartPart->View()->contextMenuPolicy(), Qt::ActionsContextMenu);
    action->trigger();
    // Three titles for three askings: the cancelled one asked as well, and the menu uses the same
    // title as the button.
    EXPECT_EQ(asker_.saveTitles, QStringList(3, QStringLiteral("Save Chart as Image")));
    // The picture is measured in device pixels: a view of 400 x 300 at a ratio of 2 gives 800 x
    // 600.
    const QSize expected = chartPart->View()->size() * chartPart->View()->devicePixelRatioF();
    for (const QString& file : {first, second}) {
        const QImage image(file, "PNG");
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_EQ(image.size(), expected);
    }
    // Neither a saved picture nor a Cancel brings up the message line.
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("message"))->isVisible());

    // A place that cannot be written says so.
    asker_.saveNames = {dir_.filePath(QStringLiteral("no such folder/chart.png"))};
    QTest::mouseClick(&Button(*window, "saveChart"), Qt::LeftButton);
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("message"))
                    ->text()
                    .startsWith(QStringLiteral("The chart could not be saved as ")));
}

TEST_F(PlayersWindowTest, ReloadDrawsTheChartOfAGameKeptMeanwhile) {
    const auto window = Open();
    Choose(View(*window), {"Dave"});
    ASSERT_TRUE(WaitUntil([&] { return Chart(*window).series().size() == 1; }));
    EXPECT_EQ(static_cast<QLineSeries*>(Chart(*window).series()[0])->count(), 1);
    // The game goes into the history without the window, which learns of it from Reload.
    Keep("Game_End_Stats.txt", Utc(2026, 2, 1, 18, 0), {{"Dave", 10, 20, 5, 1, 1, 1}});
    window->Reload();
    EXPECT_EQ(window->ChosenNames(), QStringList{"Dave"});
    // No waiting here: when Reload returns, the choice is restored and the chart has Dave's second
    // point.
    ASSERT_EQ(Chart(*window).series().size(), 1);
    EXPECT_EQ(static_cast<QLineSeries*>(Chart(*window).series()[0])->count(), 2);
}

// Moves the bar between the two panes as a hand would. Handle 1 is that bar, since Qt keeps handle
// 0 hidden. The positions count from the handle, which can itself move during the drag, so the way
// travelled need not be exactly by; callers read the sizes afterwards.
void DragSplitter(QSplitter& splitter, int by) {
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle + QPoint(0, by / 2));
    QTest::mouseMove(handle, middle + QPoint(0, by));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(0, by));
}

TEST_F(PlayersWindowTest, TheSplitBetweenTheListAndTheChartIsKept) {
    QList<int> sizes;
    {
        const auto window = Open();
        window->setGeometry(QRect(40, 70, 700, 620));
        auto* splitter = window->findChild<QSplitter*>(QStringLiteral("splitter"));
        ASSERT_NE(splitter, nullptr);
        splitter->setSizes({150, 350});
        const QList<int> before = splitter->sizes();
        // The drag is needed: sizes that were not set by hand are not kept for the next window, as
        // the next test shows.
        DragSplitter(*splitter, 60);
        sizes = splitter->sizes();
        EXPECT_NE(sizes, before);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    const auto again = Open();
    // The sizes can match only if the second window also gets the first one's height, so its place
    // must be kept along with the split.
    EXPECT_EQ(again->findChild<QSplitter*>(QStringLiteral("splitter"))->sizes(), sizes);
}

TEST_F(PlayersWindowTest, TheListHasTheRoomUntilPlayersAreChosen) {
    const auto window = Open();
    auto* splitter = window->findChild<QSplitter*>(QStringLiteral("splitter"));
    ASSERT_NE(splitter, nullptr);
    const QList<int> first = splitter->sizes();
    ASSERT_EQ(first.size(), 2);
    // The chart pane shows its figure list and a few lines, no more.
    EXPECT_GT(first[0], 2 * first[1]) << first[0] << " " << first[1];
    EXPECT_LE(first[1], 9 * window->fontMetrics().lineSpacing());

    Choose(View(*window), {"Anna"});
    ASSERT_TRUE(WaitUntil([&] { return splitter->sizes()[1] > first[1]; }));
    const QList<int> chosen = splitter->sizes();
    // Once someone is chosen, the chart gets at least half of the room.
    EXPECT_GE(chosen[1], chosen[0]) << chosen[0] << " " << chosen[1];
    // Ten names stay in view above it.
    const QTableView& view = View(*window);
    EXPECT_GE(view.viewport()->height(), 4 * view.verticalHeader()->defaultSectionSize());

    // Closed without the splitter moved by hand: the next window starts as the first did.
    window->close();
    const auto again = Open();
    // The room that the choice gave the chart was the window's own doing, so it is not kept.
    EXPECT_EQ(again->findChild<QSplitter*>(QStringLiteral("splitter"))->sizes(), first);
}

}  // namespace
}  // namespace tolvan::window::testing
