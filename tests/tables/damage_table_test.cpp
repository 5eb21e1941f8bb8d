/*
 * Fills grids in the damage view from records set by hand or read from text, and compares whole
 * rows of cell texts. A figure is stored as Damage[victim][attacker], so a player's row gathers
 * one figure from each victim's list. Columns 0 and 1 hold the name and the time of death, and
 * victim v stands in column v + 2.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "stats/stats_reader.h"
#include "tables/fill_grid.h"
#include "tables/table_test_support.h"

namespace tolvan::tables {
namespace {

using test::HundredPerChar;
using test::RecordOf;
using test::RowTexts;
using Row = std::vector<std::string>;

// Victims are counted from 0 but player rows from 1, so with three players the columns are victims
// 0 to 2 and player 3 has no column as a victim.
TEST(DamageTable, ThreePlayersGiveFiveColumns) {
    stats::StatsRecord record = RecordOf(3);
    TableGrid grid;
    FillGrid(kDamageView, record, grid, std::nullopt, HundredPerChar);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(RowTexts(grid, 0), (Row{"Name", "Time of\r\nDeath", "Damage\r\nvs 0",
                                      "Damage\r\nvs 1", "Damage\r\nvs 2"}));
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(RowTexts(grid, j), (Row{"P" + std::to_string(j), "0", "---", "---", "---"}));
    }
}

TEST(DamageTable, OnePlayerHasOneVictimColumn) {
    stats::StatsRecord record = RecordOf(1);
    record.Damage[0][1] = 50;
    record.Damage[1][1] = 60;  // victim 1 is beyond the one player
    TableGrid grid;
    FillGrid(kDamageView, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(RowTexts(grid, 0), (Row{"Name", "Time of\r\nDeath", "Damage\r\nvs 0"}));
    EXPECT_EQ(RowTexts(grid, 1), (Row{"P1", "0", "50"}));
}

TEST(DamageTable, ShowsTheFiguresOfTheDamageLines) {
    // Player 2 hit player 0 (no "Player" in the line) for 50, player 1 for 0 and player 3,
    // who has no column with three players, for 120. Player 1 has no damage lines.
    const char* text =
        "Player Name: Ann\r\n"
        "Time Of Death: 125\r\n"
        "Player Name: Bob\r\n"
        "Time Of Death: -7\r\n"
        "Total Damage: 50\r\n"
        "Total Damage to Player1: 0\r\n"
        "Total Damage to Player 3: 120\r\n"
        "Player Name: Cy\r\n"
        "Total Damage to Player 2: 2147483647\r\n";
    stats::StatsRecord record;
    stats::ReadStatsText(text, record);
    ASSERT_EQ(record.Damage[3][2], 120);  // stored, though not shown
    TableGrid grid;
    FillGrid(kDamageView, record, grid, std::nullopt, HundredPerChar);
    ASSERT_EQ(grid.Cols(), 5);
    // A damage figure without a line shows dashes, but Bob's 0 against player 1 was given and
    // stays 0. Cy has no time of death line and shows 0 there.
    EXPECT_EQ(RowTexts(grid, 1), (Row{"Ann", "125", "---", "---", "---"}));
    EXPECT_EQ(RowTexts(grid, 2), (Row{"Bob", "-7", "50", "0", "---"}));
    EXPECT_EQ(RowTexts(grid, 3), (Row{"Cy", "0", "---", "---", "2147483647"}));
}

TEST(DamageTable, AnyNegativeFigureShowsDashes) {
    stats::StatsRecord record = RecordOf(2);
    // The sign alone decides: -1, -5 and the lowest 32-bit value show dashes, and the 1 beside
    // them still shows.
    record.Damage[0][1] = -1;
    record.Damage[1][1] = -5;
    record.Damage[0][2] = std::numeric_limits<std::int32_t>::min();
    record.Damage[1][2] = 1;
    TableGrid grid;
    FillGrid(kDamageView, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(RowTexts(grid, 1), (Row{"P1", "0", "---", "---"}));
    EXPECT_EQ(RowTexts(grid, 2), (Row{"P2", "0", "---", "1"}));
}

TEST(DamageTable, EightPlayersShowVictimsZeroToSeven) {
    stats::StatsRecord record = RecordOf(8);
    // Each victim gets a figure of its own, 10 for victim 0 up to 18 for victim 8, so a shifted
    // column or one too many would show in the row.
    for (std::int32_t victim = 0; victim <= 8; ++victim) {
        record.Damage[static_cast<std::size_t>(victim)][8] = 10 + victim;
    }
    TableGrid grid;
    FillGrid(kDamageView, record, grid, std::nullopt, HundredPerChar);
    ASSERT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.Text(0, 2), "Damage\r\nvs 0");
    EXPECT_EQ(grid.Text(0, 9), "Damage\r\nvs 7");
    // Victim 8 never gets a column.
    EXPECT_EQ(RowTexts(grid, 8), (Row{"P8", "0", "10", "11", "12", "13", "14", "15", "16", "17"}));
}

}  // namespace
}  // namespace tolvan::tables
