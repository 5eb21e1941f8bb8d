// The chart of "Players", in a build with charts: the chosen players game by game in the
// figure chosen above it, drawn again by a reload, and the split between it and the list kept.

#include <gtest/gtest.h>

#include <QChart>
#include <QComboBox>
#include <QDateTime>
#include <QLineSeries>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "window_charts/players_chart.h"
#include "window_history/players_window_support.h"
#include "window_parts/figure_names.h"

namespace tolvan::window::testing {
namespace {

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
    const auto at = [](std::int64_t seconds) {
        return static_cast<double>(QDateTime::fromSecsSinceEpoch(seconds).toMSecsSinceEpoch());
    };
    struct Case {
        history::Figure figure;
        QList<QPointF> anna;
        QList<QPointF> cleo;
    };
    const double t1 = at(Utc(2026, 1, 10, 20, 0));
    const double t2 = at(Utc(2026, 1, 12, 20, 0));
    const double t3 = at(Utc(2026, 1, 15, 20, 0));
    const std::vector<Case> cases = {
        {history::Figure::RuCollected, {{t1, 500}, {t2, 700}}, {{t2, 100}, {t3, 2000}}},
        {history::Figure::RuTotal, {{t1, 1200}, {t2, 1500}}, {{t2, 1000}, {t3, 500}}},
        {history::Figure::ShipsAcquired, {{t1, 5}, {t2, 3}}, {{t2, 1}, {t3, 7}}},
        {history::Figure::ShipsKilled, {{t1, 2}, {t2, 6}}, {{t2, 1}, {t3, 0}}},
        {history::Figure::ShipsLost, {{t1, 1}, {t2, 2}}, {{t2, 9}, {t3, 3}}},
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
    }

    // The chart follows the choice.
    Choose(view, {"Dave"});
    ASSERT_TRUE(WaitUntil([&] {
        return chart.series().size() == 1 && chart.series()[0]->name() == QStringLiteral("Dave");
    }));
    EXPECT_EQ(points(0), (QList<QPointF>{{t3, 0}}));
    view.clearSelection();
    ASSERT_TRUE(WaitUntil([&] { return chart.series().isEmpty(); }));
}

TEST_F(PlayersWindowTest, ReloadDrawsTheChartOfAGameKeptMeanwhile) {
    const auto window = Open();
    Choose(View(*window), {"Dave"});
    ASSERT_TRUE(WaitUntil([&] { return Chart(*window).series().size() == 1; }));
    EXPECT_EQ(static_cast<QLineSeries*>(Chart(*window).series()[0])->count(), 1);
    Keep("Game_End_Stats.txt", Utc(2026, 2, 1, 18, 0), {{"Dave", 10, 20, 5, 1, 1, 1}});
    window->Reload();
    EXPECT_EQ(window->ChosenNames(), QStringList{"Dave"});
    ASSERT_EQ(Chart(*window).series().size(), 1);
    EXPECT_EQ(static_cast<QLineSeries*>(Chart(*window).series()[0])->count(), 2);
}

TEST_F(PlayersWindowTest, TheSplitBetweenTheListAndTheChartIsKept) {
    QList<int> sizes;
    {
        const auto window = Open();
        window->setGeometry(QRect(140, 70, 700, 620));
        auto* splitter = window->findChild<QSplitter*>(QStringLiteral("splitter"));
        ASSERT_NE(splitter, nullptr);
        splitter->setSizes({150, 350});
        sizes = splitter->sizes();
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    const auto again = Open();
    EXPECT_EQ(again->findChild<QSplitter*>(QStringLiteral("splitter"))->sizes(), sizes);
}

}  // namespace
}  // namespace tolvan::window::testing
