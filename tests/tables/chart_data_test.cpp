// What the chart takes from a table: one-line headings, the figure of a cell, and one bar
// per player row with a label of its own.

#include "tables/chart_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/grid_of.h"

namespace tolvan::tables {
namespace {

TEST(ChartData, ACellGivesTheFigureItShows) {
    struct Case {
        const char* cell;
        std::optional<double> figure;
    };
    const Case cases[] = {
        {"1500", 1500},
        {"1500*", 1500},  // a figure flagged with a warning, shown by its magnitude
        {"-1660", -1660},
        {"0", 0},
        {" 42 ", 42},
        {"99999999999999999999", 1e20},
        {"---", std::nullopt},  // no damage line for that victim
        {"", std::nullopt},
        {"*", std::nullopt},
        {"-", std::nullopt},
        {"Kit", std::nullopt},
        {"12a", std::nullopt},
        {"1.2.3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"--5", std::nullopt},
        {"RU's\r\nStart", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellFigure(c.cell), c.figure) << '"' << c.cell << '"';
    }
}

TEST(ChartData, HeadingsShowOnOneLine) {
    struct Case {
        const char* heading;
        const char* line;
    };
    const Case cases[] = {
        {"RU's\r\nStart", "RU's Start"},
        {"Damage\r\nvs 0", "Damage vs 0"},
        {"COL", "COL"},
        {"a\r\n\r\nb", "a b"},
        {"a\nb\rc", "a b c"},
        {"\r\nx\r\n", "x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OneLineHeading(c.heading), c.line) << c.heading;
}

TEST(ChartData, EveryPlayerGetsALabelOfItsOwn) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{"Kit", "Lo&Ren"}, {"Kit", "Lo&Ren"}},
        {{"Ann", "Bob", "Ann"}, {"Ann (1)", "Bob", "Ann (3)"}},
        {{"", "Bob", ""}, {"Player 1", "Bob", "Player 3"}},
        // A player's own name that looks like a made-up label.
        {{"Ann (2)", "Ann", "Ann"}, {"Ann (2)", "Ann (2) (2)", "Ann (3)"}},
        {{"Player 2", ""}, {"Player 2", "Player 2 (2)"}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(BarLabels(c.names), c.labels);
}

TEST(ChartData, AColumnGivesOneBarPerPlayerRow) {
    tables::TableGrid grid = test_support::GridOf({
        {"Name", "Time of\r\nDeath", "Damage\r\nvs 0"},
        {"Kit", "0", "---"},
        {"Lo&Ren", "1200", "450"},
        {"Kit", "", "7*"},
    });
    EXPECT_EQ(FigureHeadings(grid), (std::vector<std::string>{"Time of Death", "Damage vs 0"}));

    const std::vector<ChartBar> death = ColumnBars(grid, 1);
    ASSERT_EQ(death.size(), 3u);
    EXPECT_EQ(death[0].label, "Kit (1)");
    EXPECT_EQ(death[0].value, 0);
    EXPECT_EQ(death[1].label, "Lo&Ren");
    EXPECT_EQ(death[1].value, 1200);
    EXPECT_EQ(death[2].label, "Kit (3)");
    EXPECT_EQ(death[2].value, std::nullopt);

    const std::vector<ChartBar> damage = ColumnBars(grid, 2);
    ASSERT_EQ(damage.size(), 3u);
    EXPECT_EQ(damage[0].value, std::nullopt);
    EXPECT_EQ(damage[1].value, 450);
    EXPECT_EQ(damage[2].value, 7);

    for (const int col : {0, 3, -1}) EXPECT_TRUE(ColumnBars(grid, col).empty()) << col;
    // A ship table of nobody's ships has the name column alone.
    grid.SetCols(1);
    EXPECT_TRUE(FigureHeadings(grid).empty());
}

TEST(ChartData, TicksStepByOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double span;
        int mostSteps;
        bool whole;
        double step;
    };
    const Case cases[] = {
        {100, 5, true, 20}, {100, 10, true, 10},  {101, 10, true, 20},
        {3, 8, true, 1},  // whole figures never step by less than one
        {1, 8, true, 1},  // a column of 0 and 1: ticks 0 and 1, not 0, 0, 0, 1, 1, 1
        {1, 8, false, 0.2}, {0.5, 5, false, 0.1}, {7000, 6, true, 2000},
        {49, 5, true, 10},  {50, 5, true, 10},    {51, 5, true, 20},
        {0, 5, true, 1},  // nothing to cross
        {-3, 5, true, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TickStep(c.span, c.mostSteps, c.whole), c.step)
            << c.span << " in " << c.mostSteps << (c.whole ? " whole" : "");
    }
}

TEST(ChartData, AnAxisWithRoomEndsOnATickAboveTheHighestFigure) {
    struct Case {
        double low, high;
        int mostSteps;
        bool whole;
        double room;
        AxisRange range;  // first, last, step, anchor
    };
    // Worked out by hand: the step is TickStep of the span; with room, the bottom is `room`
    // of the span below the lowest figure, the top the first tick at or above the highest
    // figure plus that much, and above the highest figure in any case.
    const Case cases[] = {
        // 1040 rounds up to the tick 1100: the top point has the label 1100 above it.
        {0, 1000, 10, true, 0.04, {-40, 1100, 100, 0}},
        // Step 500 (380 a step at most); 2076 up to 2500.
        {100, 2000, 5, true, 0.04, {24, 2500, 500, 0}},
        // On a tick, with room: 104 up to 120.
        {0, 100, 5, true, 0.04, {-4, 120, 20, 0}},
        {3, 9, 10, true, 0.04, {2.76, 10, 1, 3}},
        {0.5, 2.5, 4, false, 0.04, {0.42, 3, 0.5, 0.5}},
        {-300, -100, 4, true, 0.04, {-308, -50, 50, -300}},
        // The same in the other order.
        {1000, 0, 10, true, 0.04, {-40, 1100, 100, 0}},
        // Figures all alike: one whole step above them.
        {0, 0, 10, true, 0.04, {0, 1, 1, 0}},
        {7, 7, 10, true, 0.04, {7, 8, 1, 7}},
        // Without room, the nearest ticks outside, as the table's chart has them.
        {3, 9, 10, true, 0, {3, 9, 1, 3}},
        {0, 1000, 10, true, 0, {0, 1000, 100, 0}},
        {150, 1000, 10, true, 0, {100, 1000, 100, 100}},
        {0, 0, 10, true, 0, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        const AxisRange range = RoundAxisRange(c.low, c.high, c.mostSteps, c.whole, c.room);
        const std::string what = std::to_string(c.low) + " to " + std::to_string(c.high) +
                                 " room " + std::to_string(c.room);
        EXPECT_DOUBLE_EQ(range.first, c.range.first) << what;
        EXPECT_DOUBLE_EQ(range.last, c.range.last) << what;
        EXPECT_DOUBLE_EQ(range.step, c.range.step) << what;
        EXPECT_DOUBLE_EQ(range.anchor, c.range.anchor) << what;
    }
}

TEST(ChartData, TheRunningAverageIsTheMeanOfTheLastValuesOfTheWindow) {
    struct Case {
        std::vector<double> values;
        std::size_t window;
        std::vector<double> means;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5}, 2, {1.5, 2.5, 3.5, 4.5}},
        {{10, 0, 20, 30}, 3, {10, 50.0 / 3}},
        {{4, 4}, 3, {}},  // fewer games than the window
        {{}, 10, {}},
        {{7}, 1, {7}},
        {{5, 5, 5}, 0, {}},
        // Ten games of 0 to 9, then 100: 4.5, then (1 + ... + 9 + 100) / 10.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 10, {4.5, 14.5}},
    };
    for (const Case& c : cases) {
        const std::vector<double> means = RunningAverage(c.values, c.window);
        ASSERT_EQ(means.size(), c.means.size()) << c.window;
        for (std::size_t i = 0; i < means.size(); ++i) EXPECT_DOUBLE_EQ(means[i], c.means[i]);
    }
}

}  // namespace
}  // namespace tolvan::tables
