/*
 * Checks the ship views, codes 2 to 13, in which FillGrid shows one list of counts for one group
 * of ship classes. A class gets a column only if its total over the shown players is above zero,
 * and the columns follow the catalogue whatever the input order. Some tests write counts straight
 * into a StatsRecord, others pass statistics text through ReadStatsText first. ShipColumnTotals is
 * also called directly, since a column left out of the grid no longer tells what its total was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "stats/stats_reader.h"
#include "tables/fill_grid.h"
#include "tables/ship_table.h"
#include "tables/table_test_support.h"

namespace tolvan::tables {
namespace {

using stats::Acquired;
using stats::ByClass;
using stats::Killed;
using stats::Lost;
using test::ColumnTexts;
using test::HundredPerChar;
using test::RecordOf;
using test::RowTexts;
using Row = std::vector<std::string>;

// The heading lists are in catalogue order, and the tests compare them position by position.
// Moving an entry breaks the comparison even if its text is right.
const Row kCapHeadings = {"HEAVY\r\nCRUISER",
                          "CRUISER",
                          "DESTROYER",
                          "MISSILE\r\nDESTROYER",
                          "SUPPORT\r\nFRIG",
                          "ASSAULT\r\nFRIG",
                          "ION\r\nCANNON",
                          "DRONE\r\nFRIG",
                          "DRONES",
                          "FIELD\r\nFRIG",
                          "MULTI-BEAM\r\nFRIGATE",
                          "ION ARRAY\r\nFRIGATE"};
const Row kCorvetteHeadings = {"LIGHT\r\nCORV",     "HEAVY\r\nCORV",   "MULTI-GUN\r\nCORV",
                               "MINELAYER\r\nCORV", "SALVAGE\r\nCORV", "REPAIR\r\nCORV"};
const Row kFighterHeadings = {"SCOUT",    "INTER-\r\nCEPTOR",   "ATTACK\r\nBOMBER",
                              "DEFENDER", "DEFENSE\r\nFIGHTER", "CLOAKED\r\nFIGHTER",
                              "SWARMER",  "ADVANCED\r\nSWARMER"};
const Row kNonCombatHeadings = {"COL",
                                "RC",
                                "RESEARCH",
                                "PROBE",
                                "PROX",
                                "GRAV\r\nWELL",
                                "CLOAK\r\nGENERATOR",
                                "SENSORS\r\nARRAY",
                                "CARRIER",
                                "MOTHER\r\nSHIP",
                                "BENTUSI\r\nEXCHANGE",
                                "HEADSHOT\r\nASTEROID",
                                "FUEL\r\nPOD"};

// Ties a view code to the headings and the count that should fill its table when every class has
// ships.
struct ShipViewCase {
    ViewCode view;
    // Points at one of the constant lists above, which outlive every case; three views, one for
    // each list of counts, share the same headings.
    const Row* headings;
    const char* count;  // every class holds list number + 1 for player 1
};

// The codes run in blocks of four: 2 to 5 acquired, 6 to 9 killed, 10 to 13 lost, each in the
// order cap ships, corvettes, fighters, non-combat. Code 8, for example, is killed fighters.
TEST(ShipTable, EachViewShowsItsListAndGroup) {
    const ShipViewCase cases[] = {
        {2, &kCapHeadings, "1"},      {3, &kCorvetteHeadings, "1"},
        {4, &kFighterHeadings, "1"},  {5, &kNonCombatHeadings, "1"},
        {6, &kCapHeadings, "2"},      {7, &kCorvetteHeadings, "2"},
        {8, &kFighterHeadings, "2"},  {9, &kNonCombatHeadings, "2"},
        {10, &kCapHeadings, "3"},     {11, &kCorvetteHeadings, "3"},
        {12, &kFighterHeadings, "3"}, {13, &kNonCombatHeadings, "3"},
    };
    for (const ShipViewCase& c : cases) {
        SCOPED_TRACE(c.view);
        stats::StatsRecord record = RecordOf(1);
        // Each list gets its own count in every class, so the digit shown tells which list a view
        // read. The 4 in ByClass is expected in no view.
        for (auto& lists : record.Ships) {
            lists[Acquired][1] = 1;
            lists[Killed][1] = 2;
            lists[Lost][1] = 3;
            lists[ByClass][1] = 4;
        }
        TableGrid grid;
        FillGrid(c.view, record, grid, std::nullopt, HundredPerChar);
        Row headings = {"Name"};
        headings.insert(headings.end(), c.headings->begin(), c.headings->end());
        EXPECT_EQ(RowTexts(grid, 0), headings);
        Row counts = {"P1"};
        // Repeats the expected digit once per heading, so the row must have exactly as many cells
        // as the group has classes.
        counts.insert(counts.end(), c.headings->size(), c.count);
        EXPECT_EQ(RowTexts(grid, 1), counts);
    }
}

TEST(ShipTable, NobodyHavingTheGroupLeavesTheNameColumnAlone) {
    stats::StatsRecord record = RecordOf(2);
    record.Ships[31][Acquired][1] = 4;  // a fighter, not a cap ship
    TableGrid grid;
    FillGrid(2, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(ColumnTexts(grid, 0), (Row{"Name", "P1", "P2"}));
    // "Name" is the widest text at 4 x 100 = 400, and the column adds 100 to it.
    EXPECT_EQ(grid.ColWidth(0), 500);
}

// View 8 shows killed fighters. What decides on a column is the sum over players, not any single
// count: class 33 stays with -1 + 3 = 2 and still shows the -1, while class 31 goes because 2 - 2
// = 0.
TEST(ShipTable, OnlyClassesWithATotalAboveZeroGetAColumn) {
    stats::StatsRecord record = RecordOf(3);
    record.Ships[31][Killed][1] = 2;  // scouts: +2 and -2 make 0
    record.Ships[31][Killed][2] = -2;
    record.Ships[32][Killed][3] = 0;   // interceptors: read, but 0
    record.Ships[33][Killed][1] = -1;  // attack bombers: -1 + 3 = 2
    record.Ships[33][Killed][3] = 3;
    record.Ships[35][Killed][2] = 7;   // defense fighters
    record.Ships[36][Killed][0] = 50;  // cloaked fighters: player 0 is no player
    record.Ships[37][Killed][1] = -4;  // swarmers: below 0
    TableGrid grid;
    FillGrid(8, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(RowTexts(grid, 0), (Row{"Name", "ATTACK\r\nBOMBER", "DEFENSE\r\nFIGHTER"}));
    EXPECT_EQ(RowTexts(grid, 1), (Row{"P1", "-1", "0"}));
    EXPECT_EQ(RowTexts(grid, 2), (Row{"P2", "0", "7"}));
    EXPECT_EQ(RowTexts(grid, 3), (Row{"P3", "3", "0"}));
    // The column totals leave player 0 out.
    const auto totals = ShipColumnTotals(8, record, 3);
    // The totals are indexed by class number, not by grid column, so classes without a column can
    // be looked up too.
    EXPECT_EQ(totals[31], 0);
    EXPECT_EQ(totals[33], 2);
    EXPECT_EQ(totals[35], 7);
    EXPECT_EQ(totals[36], 0);
    EXPECT_EQ(totals[37], -4);
    // Widths: "DEFENSE" and "FIGHTER" are 7 characters each.
    EXPECT_EQ(grid.ColWidth(2), 800);
}

TEST(ShipTable, NonCombatColumnsComeInCatalogueOrder) {
    // Read from lines given out of catalogue order.
    const char* text =
        "Player Name: Ann\r\n"
        "Total Losses: 9\r\n"
        "MOTHERSHIP: 1\r\n"
        "GRAVWELL GENERATOR: 2\r\n"
        "RESOURCE COLLECTOR: 3\r\n"
        "RESEARCH SHIP: 1\r\n"
        "________\r\n"
        "Player Name: Bob\r\n"
        "Total Losses: 1\r\n"
        "FUEL POD: 6\r\n"
        "PROBE: 0\r\n";
    stats::StatsRecord record;
    stats::ReadStatsText(text, record);
    TableGrid grid;
    FillGrid(13, record, grid, std::nullopt, HundredPerChar);
    // PROBE was read but its total is 0, so it gets no column. One player's count is enough for a
    // column: FUEL POD appears through Bob alone and shows 0 for Ann.
    EXPECT_EQ(RowTexts(grid, 0),
              (Row{"Name", "COL", "RESEARCH", "GRAV\r\nWELL", "MOTHER\r\nSHIP", "FUEL\r\nPOD"}));
    EXPECT_EQ(RowTexts(grid, 1), (Row{"Ann", "3", "1", "2", "1", "0"}));
    EXPECT_EQ(RowTexts(grid, 2), (Row{"Bob", "0", "0", "0", "0", "6"}));
}

// The by-class lines name one class from each of the four groups, so a view that mixed them in
// would gain a column whichever group it shows.
TEST(ShipTable, ByClassCountsNeverShow) {
    const char* text =
        "Player Name: Ann\r\n"
        "Total Acquired Ships: 1\r\n"
        "SCOUT: 1\r\n"
        "Total Acquired Ships By Class: 9\r\n"
        "DESTROYER: 4\r\n"
        "LIGHT CORVETTE: 5\r\n"
        "INTERCEPTOR: 6\r\n"
        "CARRIER: 7\r\n";
    stats::StatsRecord record;
    stats::ReadStatsText(text, record);
    // Proves that the by-class block really was read. Without this, the loop below would also pass
    // if the reader had dropped those lines.
    ASSERT_EQ(record.Ships[15][ByClass][1], 4);
    for (ViewCode view = 2; view <= 13; ++view) {
        SCOPED_TRACE(view);
        TableGrid grid;
        FillGrid(view, record, grid, std::nullopt, HundredPerChar);
        // Only the name column is expected, plus the scout in view 4. The interceptor's 6 belongs
        // to the same group and must not add a third column there.
        const int expected = view == 4 ? 2 : 1;  // acquired fighters: the scout alone
        ASSERT_EQ(grid.Cols(), expected);
        if (view == 4) {
            EXPECT_EQ(RowTexts(grid, 1), (Row{"Ann", "1"}));
        }
    }
}

// Twice kMax is 4294967294, which wrapped to 32 bits would be -2 and lose the column. Twice kMin
// would wrap to 0, which the grid alone could not tell from the true total, so the totals are
// compared as well.
TEST(ShipTable, TotalsBeyondThirtyTwoBitsKeepTheirSign) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    stats::StatsRecord record = RecordOf(2);
    record.Ships[25][Lost][1] = kMax;  // light corvettes: far above the 32-bit top
    record.Ships[25][Lost][2] = kMax;
    record.Ships[26][Lost][1] = kMin;  // heavy corvettes: far below the bottom
    record.Ships[26][Lost][2] = kMin;
    record.Ships[27][Lost][1] = kMax;  // multi-gun: -1 in total
    record.Ships[27][Lost][2] = kMin;
    TableGrid grid;
    FillGrid(11, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(RowTexts(grid, 0), (Row{"Name", "LIGHT\r\nCORV"}));
    EXPECT_EQ(RowTexts(grid, 1), (Row{"P1", "2147483647"}));
    const auto totals = ShipColumnTotals(11, record, 2);
    // The factor is widened before the multiplication; 2 * kMax in 32 bits would overflow in the
    // test itself.
    EXPECT_EQ(totals[25], 2 * std::int64_t{kMax});
    EXPECT_EQ(totals[26], 2 * std::int64_t{kMin});
    EXPECT_EQ(totals[27], -1);
}

TEST(ShipTable, TotalsCountOnlyTheShownPlayers) {
    stats::StatsRecord record = RecordOf(8);
    record.PlayerCount = 12;  // four more blocks than the record holds
    for (std::int32_t j = 1; j <= 8; ++j)
        record.Ships[34][Acquired][static_cast<std::size_t>(j)] = j;
    TableGrid grid;
    FillGrid(4, record, grid, std::nullopt, HundredPerChar);
    // One heading row and eight players: PlayerCount is capped at what the record holds, so no
    // slot past the eighth is read.
    EXPECT_EQ(grid.Rows(), 9);
    EXPECT_EQ(ColumnTexts(grid, 1), (Row{"DEFENDER", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // 1 + 2 + ... + 8 = 36, with the limit of eight players passed in as the last argument.
    EXPECT_EQ(ShipColumnTotals(4, record, 8)[34], 36);
}

}  // namespace
}  // namespace tolvan::tables
