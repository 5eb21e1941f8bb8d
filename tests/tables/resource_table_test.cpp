/*
 * Checks the resource table that FillGrid builds for kResourceView. Each test fills a StatsRecord
 * by hand, runs FillGrid on it and compares the cell texts. Row 0 holds the headings and row j
 * holds player j; columns 1 to 9 show the nine resource figures, column 10 their signed total and
 * column 11 the price of the acquired ships less the optional map value. The parameterised cases
 * cover that arithmetic, and the plain tests cover headings, prices, the list that counts and the
 * separation of players.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tables/fill_grid.h"
#include "tables/table_test_support.h"

namespace tolvan::tables {
namespace {

using stats::Acquired;
using test::HundredPerChar;
using test::RecordOf;
using test::RowTexts;
using Row = std::vector<std::string>;

// The two ends of the 32-bit range drive totals and costs past what 32 bits can hold, so the sums
// have to be formed in a wider type.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// Ship classes used below.
constexpr int kHeavyCruiser = 13;
// These numbers index record.Ships directly, so they have to agree with the catalogue's numbering.
// The expected costs below follow from the prices behind them, such as 1350 for class 15 and 35
// for class 31.
constexpr int kDestroyer = 15;
constexpr int kScout = 31;
constexpr int kCarrier = 8;

TEST(ResourceTable, HeadingsAreTwoLinesEach) {
    stats::StatsRecord record = RecordOf(1);
    TableGrid grid;
    FillGrid(kResourceView, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(RowTexts(grid, 0),
              (Row{"Name", "RU's\r\nStart", "RU's\r\nCollect", "RU's\r\nSpent", "RU's\r\nGiven",
                   "RU's\r\nRecv", "RU's\r\nInject", "RU's\r\nBounty", "RU's\r\nGenerate",
                   "RU's\r\nCurrent", "RU's\r\nTotal", "Ships\r\ncost"}));
    // One heading row plus one row for the single player.
    EXPECT_EQ(grid.Rows(), 2);
}

// One row of the table: the figures to store for player 1 and the exact texts expected back. An
// empty {} for resources zeroes all ten figures, and an empty acquired list leaves every ship
// count at 0.
struct ResourceCase {
    const char* what;
    // The index equals both the stat number and the grid column, which is why a filled list starts
    // with a dummy 0. A negative figure stands for one flagged with a warning.
    std::array<std::int32_t, 10> resources;              // stat 1..9; index 0 unused
    std::vector<std::pair<int, std::int32_t>> acquired;  // class, count
    // Without a value nothing is subtracted from the ship cost. A value of 0 is a separate case
    // that has to give the same cost.
    std::optional<std::int32_t> mapValue;
    Row row;  // the player's row, name first
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ResourceCase. Failures then show the description instead of the raw bytes of the struct.
void PrintTo(const ResourceCase& c, std::ostream* os) {
    *os << c.what;
}

class ResourceRow : public testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceRow, ShowsFiguresTotalAndShipCost) {
    const ResourceCase& c = GetParam();
    stats::StatsRecord record = RecordOf(1);
    // Starts at 1 to skip the dummy entry; the last index picks player 1, the only player in this
    // record.
    for (std::size_t stat = 1; stat <= 9; ++stat) record.Resources[stat][1] = c.resources[stat];
    for (const auto& [shipClass, count] : c.acquired) {
        record.Ships[static_cast<std::size_t>(shipClass)][Acquired][1] = count;
    }
    TableGrid grid;
    FillGrid(kResourceView, record, grid, c.mapValue, HundredPerChar);
    // Name, nine figures, total and ship cost make 12. ASSERT stops the case here, so a wrong
    // column count is reported before the row is compared.
    ASSERT_EQ(grid.Cols(), 12);
    EXPECT_EQ(RowTexts(grid, 1), c.row);
}

// A negative figure is shown as its magnitude with an asterisk and enters the total by that
// magnitude: -400 spent shows 400* and takes 400 off. The total and the ship cost are plain signed
// numbers, so -40 carries no asterisk. The magnitude of kMin32 is 2147483648, one more than a
// 32-bit integer holds, so it must be widened before its sign is changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceRow,
    testing::Values(
        // 100 + 500 + 10 + 0 + 5 + 0 - 400 - 20 = 195; current takes no part.
        ResourceCase{"total of the worked example",
                     {0, 100, 500, 400, 20, 10, 0, 5, 0, 999},
                     {},
                     std::nullopt,
                     {"P1", "100", "500", "400", "20", "10", "0", "5", "0", "999", "195", "0"}},
        ResourceCase{"spent flagged with a warning counts by its magnitude",
                     {0, 100, 500, -400, 20, 10, 0, 5, 0, 999},
                     {},
                     std::nullopt,
                     {"P1", "100", "500", "400*", "20", "10", "0", "5", "0", "999", "195", "0"}},
        ResourceCase{"every figure flagged",
                     {0, -1, -2, -3, -4, -5, -6, -7, -8, -9},
                     {},
                     std::nullopt,
                     // 1 + 2 + 5 + 6 + 7 + 8 - 3 - 4 = 22
                     {"P1", "1*", "2*", "3*", "4*", "5*", "6*", "7*", "8*", "9*", "22", "0"}},
        ResourceCase{"spending more than was had goes below zero",
                     {0, 10, 0, 50, 0, 0, 0, 0, 0, 0},
                     {},
                     std::nullopt,
                     {"P1", "10", "0", "50", "0", "0", "0", "0", "0", "0", "-40", "0"}},
        // 2 x 1350 + 10 x 35 = 3050.
        ResourceCase{"ship cost without a map",
                     {},
                     {{kDestroyer, 2}, {kScout, 10}},
                     std::nullopt,
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "3050"}},
        ResourceCase{"ship cost less Scattered (1575)",
                     {},
                     {{kDestroyer, 2}, {kScout, 10}},
                     1575,
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1475"}},
        ResourceCase{"ship cost with \"  None\" (0) selected",
                     {},
                     {{kDestroyer, 2}, {kScout, 10}},
                     0,
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "3050"}},
        ResourceCase{"nothing acquired less Talas (1660)",
                     {},
                     {},
                     1660,
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1660"}},
        ResourceCase{"a negative map value adds",
                     {},
                     {{kCarrier, 1}},
                     -500,
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2500"}},
        ResourceCase{"a negative count subtracts",
                     {},
                     {{kScout, -3}},
                     std::nullopt,
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-105"}},
        // Six figures at the 32-bit top: 6 x 2147483647 = 12884901882.
        ResourceCase{"total beyond 32 bits",
                     {0, kMax32, kMax32, 0, 0, kMax32, kMax32, kMax32, kMax32, kMax32},
                     {},
                     std::nullopt,
                     {"P1", "2147483647", "2147483647", "0", "0", "2147483647", "2147483647",
                      "2147483647", "2147483647", "2147483647", "12884901882", "0"}},
        ResourceCase{"lowest 32-bit figure flagged",
                     {0, 0, 0, kMin32, kMin32, 0, 0, 0, 0, kMin32},
                     {},
                     std::nullopt,
                     // -2147483648 - 2147483648 = -4294967296
                     {"P1", "0", "0", "2147483648*", "2147483648*", "0", "0", "0", "0",
                      "2147483648*", "-4294967296", "0"}},
        // 3700 x 2147483647 = 7945689493900; less -2147483648 gives 7947836977548.
        ResourceCase{"ship cost beyond 32 bits",
                     {},
                     {{kHeavyCruiser, kMax32}},
                     kMin32,
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "7947836977548"}},
        ResourceCase{"ship cost far below zero",
                     {},
                     {{kHeavyCruiser, kMin32}},
                     kMax32,
                     // -3700 x 2147483648 - 2147483647 = -7945689497600 - 2147483647
                     {"P1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-7947836981247"}}),
    [](const testing::TestParamInfo<ResourceCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so every other character
        // becomes an underscore. Names must also be unique within the suite, so two descriptions
        // may not differ in punctuation alone.
        return test::CaseName(param.param.what);
    });

TEST(ResourceTable, EveryClassCostsItsCataloguePrice) {
    // One of each of the 39 classes: the catalogue prices add up to 17665
    // (Non-Combat 6210, Cap Ships 9800, Corvettes 1245, Fighters 410).
    stats::StatsRecord record = RecordOf(1);
    // With a count of 1, each class adds its price exactly once, and with no map value the cell is
    // the bare sum of prices.
    for (auto& lists : record.Ships) lists[Acquired][1] = 1;
    TableGrid grid;
    FillGrid(kResourceView, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(grid.Text(1, 11), "17665");
}

// Puts counts everywhere except in a real player's Acquired slot, so a leak from any of these
// places makes the cost differ from 0. Five killed destroyers alone would add 5 x 1350 = 6750.
TEST(ResourceTable, OnlyTheAcquiredListCounts) {
    stats::StatsRecord record = RecordOf(1);
    record.Ships[kDestroyer][stats::Killed][1] = 5;
    record.Ships[kScout][stats::Lost][1] = 7;
    record.Ships[kCarrier][stats::ByClass][1] = 3;
    // This is the right list but the wrong slot: it catches a sum over players that starts at 0
    // instead of 1.
    record.Ships[kCarrier][Acquired][0] = 9;  // player 0 is no player
    TableGrid grid;
    FillGrid(kResourceView, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(grid.Text(1, 11), "0");
}

// Gives each player different figures, so a row that reads a neighbour's slot shows a wrong
// number.
TEST(ResourceTable, EachRowShowsItsOwnPlayer) {
    stats::StatsRecord record = RecordOf(3);
    for (std::int32_t j = 1; j <= 3; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        record.Resources[stats::Started][slot] = 1000 * j;
        record.Resources[stats::Current][slot] = j;
        record.Ships[kScout][Acquired][slot] = j;
    }
    TableGrid grid;
    // The map value equals the price of one scout and is taken off in every row, not once for the
    // table: players 1, 2 and 3 show 0, 35 and 70.
    FillGrid(kResourceView, record, grid, 35, HundredPerChar);
    ASSERT_EQ(grid.Rows(), 4);
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(grid.Text(j, 0), "P" + std::to_string(j));
        EXPECT_EQ(grid.Text(j, 1), std::to_string(1000 * j));
        EXPECT_EQ(grid.Text(j, 9), std::to_string(j));
        // The total equals the starting figure because the current figure, though set to j, takes
        // no part in it.
        EXPECT_EQ(grid.Text(j, 10), std::to_string(1000 * j));
        EXPECT_EQ(grid.Text(j, 11), std::to_string(35 * j - 35));
    }
}

}  // namespace
}  // namespace tolvan::tables
