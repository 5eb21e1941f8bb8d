/*
 * Checks TableGrid on its own: its starting state, resizing, default sizes and how it treats
 * positions and counts out of range. The resize cases label every cell with its position, shrink
 * or grow the grid and then return to the first size, so lost, moved or revived cells all show up.
 */
#include "tables/table_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvan::tables {
namespace {

// Gives each cell a text of its own, so a cell that ends up in the wrong place after a resize is
// noticed.
std::string Label(int row, int col) {
    return std::to_string(row) + "/" + std::to_string(col);
}

TEST(TableGrid, StartsWithTwoRowsAndTwoColumnsOneOfEachFixed) {
    const TableGrid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(grid.RowHeight(r), 240);
        for (int c = 0; c < 2; ++c) EXPECT_EQ(grid.Text(r, c), "");
    }
    EXPECT_EQ(grid.ColWidth(0), TableGrid::kDefaultColumnWidth);
    EXPECT_EQ(grid.ColWidth(1), TableGrid::kDefaultColumnWidth);
}

// A start size and a target size; the test goes from one to the other and back.
struct ResizeCase {
    int fromRows, fromCols, toRows, toCols;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.fromRows << "x" << c.fromCols << " to " << c.toRows << "x" << c.toCols;
}

class TableGridResize : public testing::TestWithParam<ResizeCase> {};

// Resizing must keep a cell at its row and column, even when the column count changes. From 5x3 to
// 2x6, cell 1/2 stays where it is, rows 2 to 4 go, and columns 3 to 5 arrive empty.
TEST_P(TableGridResize, KeepsCellsThatStayAndAddsEmptyOnes) {
    const ResizeCase c = GetParam();
    TableGrid grid;
    grid.SetRows(c.fromRows);
    grid.SetCols(c.fromCols);
    for (int r = 0; r < c.fromRows; ++r) {
        for (int col = 0; col < c.fromCols; ++col) grid.SetText(r, col, Label(r, col));
    }
    // Rows first, then columns, as the tables do it.
    grid.SetRows(c.toRows);
    grid.SetCols(c.toCols);
    ASSERT_EQ(grid.Rows(), c.toRows);
    ASSERT_EQ(grid.Cols(), c.toCols);
    for (int r = 0; r < c.toRows; ++r) {
        for (int col = 0; col < c.toCols; ++col) {
            const bool kept = r < c.fromRows && col < c.fromCols;
            EXPECT_EQ(grid.Text(r, col), kept ? Label(r, col) : "") << r << "," << col;
        }
    }
    // A cell that was dropped does not come back when the grid grows again.
    grid.SetRows(c.fromRows);
    grid.SetCols(c.fromCols);
    for (int r = 0; r < c.fromRows; ++r) {
        for (int col = 0; col < c.fromCols; ++col) {
            // Back at the first size, only cells inside both sizes still have text.
            const bool kept = r < c.toRows && col < c.toCols;
            EXPECT_EQ(grid.Text(r, col), kept ? Label(r, col) : "") << r << "," << col;
        }
    }
}

// Covers growing, shrinking, one direction each way, no change at all and a grid without cells.
INSTANTIATE_TEST_SUITE_P(Sizes, TableGridResize,
                         testing::Values(ResizeCase{2, 2, 4, 5}, ResizeCase{4, 5, 2, 2},
                                         ResizeCase{5, 3, 2, 6}, ResizeCase{3, 6, 7, 1},
                                         ResizeCase{3, 3, 3, 3}, ResizeCase{3, 4, 0, 0},
                                         ResizeCase{9, 12, 9, 2}));

TEST(TableGrid, NewRowsAndColumnsGetDefaultSizesAndOldOnesKeepTheirs) {
    TableGrid grid;
    grid.SetRowHeight(0, 400);
    grid.SetColWidth(1, 1234);
    grid.SetRows(4);
    grid.SetCols(3);
    EXPECT_EQ(grid.RowHeight(0), 400);
    EXPECT_EQ(grid.RowHeight(3), 240);
    EXPECT_EQ(grid.ColWidth(1), 1234);
    EXPECT_EQ(grid.ColWidth(2), TableGrid::kDefaultColumnWidth);
    // Removing column 1 discards its width of 1234 along with it, so the column added next starts
    // at the default.
    grid.SetCols(1);
    grid.SetCols(2);
    EXPECT_EQ(grid.ColWidth(1), TableGrid::kDefaultColumnWidth);
}

TEST(TableGrid, OutsideTheGridReadsEmptyAndDropsWrites) {
    TableGrid grid;
    grid.SetText(0, 0, "Name");
    // Just before the start, just past the end, and a pair so large that multiplying row by column
    // would overflow an int.
    const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {2, 2}, {1 << 30, 1 << 30}};
    for (const auto& cell : outside) {
        grid.SetText(cell[0], cell[1], "x");
        EXPECT_EQ(grid.Text(cell[0], cell[1]), "");
    }
    // Writes outside neither fail nor enlarge the grid, and sizes read from there are 0 rather
    // than the default.
    grid.SetRowHeight(-1, 5);
    grid.SetRowHeight(2, 5);
    grid.SetColWidth(-1, 5);
    grid.SetColWidth(2, 5);
    EXPECT_EQ(grid.RowHeight(-1), 0);
    EXPECT_EQ(grid.RowHeight(2), 0);
    EXPECT_EQ(grid.ColWidth(-1), 0);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_EQ(grid.Text(0, 0), "Name");
    EXPECT_EQ(grid.Text(1, 1), "");
}

// Negative counts are clamped to 0, after which even cell 0, 0 lies outside and reads empty.
TEST(TableGrid, NegativeCountsCountAsZero) {
    TableGrid grid;
    grid.SetRows(-3);
    grid.SetCols(-1);
    grid.SetFixedRows(-2);
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.Text(0, 0), "");
}

}  // namespace
}  // namespace tolvan::tables
