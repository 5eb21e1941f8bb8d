/*
 * Compares the whole text that WriteCsv makes of small grids with the text expected: one cell at a
 * time for the quoting, several rows for the order of cells, and grids without columns or rows.
 */
#include "tables/csv_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/grid_of.h"

namespace tolvan::tables {
namespace {

struct FieldCase {
    std::string cell;
    std::string field;
};

TEST(WriteCsv, QuotesOnlyWhatNeedsQuoting) {
    // A comma, a quote, a CR or an LF puts the cell in quotes, and a quote inside it is doubled. A
    // CR LF pair becomes one LF, while a lone CR stays.
    const FieldCase cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"RU's", "RU's"},
        {" 1575", " 1575"},
        {"400*", "400*"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"RU's\r\nStart", "\"RU's\nStart\""},
        {"a\r\nb\r\nc", "\"a\nb\nc\""},
        {"lone\rCR", "\"lone\rCR\""},
        {"lone\nLF", "\"lone\nLF\""},
        {"end\r", "\"end\r\""},
        {"\xc3\x85sa", "\xc3\x85sa"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"tab\there", "tab\there"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(WriteCsv(test_support::GridOf({{c.cell}})), c.field + "\n");
    }
}

TEST(WriteCsv, WritesEveryCellRowByRow) {
    // The last row leaves out its third cell, yet its line keeps the comma before it.
    const TableGrid grid = test_support::GridOf({
        {"Name", "Damage\r\nvs 0", "x"},
        {"Ann, the first", "", "---"},
        {"", "7"},
    });
    EXPECT_EQ(WriteCsv(grid),
              "Name,\"Damage\nvs 0\",x\n"
              "\"Ann, the first\",,---\n"
              ",7,\n");
}

TEST(WriteCsv, GridsWithoutCells) {
    TableGrid grid;
    grid.SetCols(0);
    EXPECT_EQ(WriteCsv(grid), "\n\n");  // two rows, each ended
    grid.SetRows(0);
    EXPECT_EQ(WriteCsv(grid), "");
}

}  // namespace
}  // namespace tolvan::tables
