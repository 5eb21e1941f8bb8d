/*
 * Checks WriteTabText, which turns a grid into text with a tab between cells and a line feed after
 * each row. Small hand-made grids cover the cleaning of cells and the row layout, and the last
 * test runs the whole path from statistics text through ReadStatsText and FillGrid to the written
 * table.
 */
#include "tables/tab_text.h"

#include <gtest/gtest.h>

#include <string>

#include "stats/stats_reader.h"
#include "stats/stats_record.h"
#include "support/grid_of.h"
#include "tables/fill_grid.h"
#include "tables/text_measure.h"

namespace tolvan::tables {
namespace {

struct CellCase {
    // A std::string rather than a C string, so the case with a zero byte keeps all its 8 bytes.
    std::string cell;
    std::string field;
};

// A CR LF pair becomes one space, while a lone CR, LF or tab becomes one space each. LF CR is not
// a pair and so gives two. Quotes, commas and other bytes pass unchanged.
TEST(WriteTabText, KeepsEachCellToOneField) {
    const CellCase cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"RU's\r\nStart", "RU's Start"},
        {"Damage\r\nvs 0", "Damage vs 0"},
        {"a\r\nb\r\nc", "a b c"},
        {"lone\rCR", "lone CR"},
        {"lone\nLF", "lone LF"},
        {"LF CR\n\r", "LF CR  "},
        {"two\r\n\r\nbreaks", "two  breaks"},
        {"end\r", "end "},
        {"tab\there", "tab here"},
        {"a,b \"q\"", "a,b \"q\""},
        {"10875*", "10875*"},
        {"\xc3\x85sa", "\xc3\x85sa"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(WriteTabText(test_support::GridOf({{c.cell}})), c.field + "\n");
    }
}

TEST(WriteTabText, WritesEveryCellRowByRow) {
    const TableGrid grid = test_support::GridOf({
        {"Name", "Time of\r\nDeath", "x"},
        {"Ann\tB", "", "---"},
        {"", "7"},
    });
    // The last row was given only two cells, yet it ends in a tab: every row is written to the
    // full width of the grid.
    EXPECT_EQ(WriteTabText(grid),
              "Name\tTime of Death\tx\n"
              "Ann B\t\t---\n"
              "\t7\t\n");
}

TEST(WriteTabText, GridsWithoutCells) {
    TableGrid grid;
    grid.SetCols(0);
    EXPECT_EQ(WriteTabText(grid), "\n\n");  // two rows, each ended
    grid.SetRows(0);
    EXPECT_EQ(WriteTabText(grid), "");
}

// A whole resource table: one player who started with 100, collected 500, spent 400 with a
// warning (shown 400*) and received 10, so the total is 100 + 500 + 10 - 400 = 210; two
// scouts cost 2 x 35 = 70, less the map's 50.
TEST(WriteTabText, ResourceTableOfOnePlayer) {
    const std::string statistics =
        "Player Name: Kit\r\n"
        "RU's Started: 100\r\n"
        "RU's Collected: 500\r\n"
        "RU's Spent: 400  WARNING: too much\r\n"
        "RU's Received: 10\r\n"
        "Total Acquired Ships: 2\r\n"
        "SCOUT: 2\r\n";
    stats::StatsRecord record;
    stats::ReadStatsText(statistics, record);
    TableGrid grid;
    // The measure only affects column widths, which do not appear in the text.
    FillGrid(kResourceView, record, grid, 50, FixedWidthMeasure(90));
    EXPECT_EQ(WriteTabText(grid),
              "Name\tRU's Start\tRU's Collect\tRU's Spent\tRU's Given\tRU's Recv\tRU's Inject\t"
              "RU's Bounty\tRU's Generate\tRU's Current\tRU's Total\tShips cost\n"
              "Kit\t100\t500\t400*\t0\t10\t0\t0\t0\t0\t210\t20\n");
}

}  // namespace
}  // namespace tolvan::tables
