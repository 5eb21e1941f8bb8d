/*
 * Keeps the cell texts in one flat vector, row after row, beside the row heights and column
 * widths. Each change of size goes through Reshape, which keeps the three vectors in step with
 * rows_ and cols_. Cell access checks the position first, so callers may address cells that do not
 * exist.
 */
#include "tables/table_grid.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tolvan::tables {

namespace {

// Text returns a reference, so a missing cell needs a string that outlives the call.
const std::string kEmpty;

// With 3 columns, row 2, column 1 is at 2 * 3 + 1 = 7.
std::size_t Index(int row, int col, int cols) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
           static_cast<std::size_t>(col);
}

}  // namespace

TableGrid::TableGrid() {
    Reshape(2, 2);
}

void TableGrid::SetRows(int rows) {
    Reshape(std::max(rows, 0), cols_);
}

void TableGrid::SetCols(int cols) {
    Reshape(rows_, std::max(cols, 0));
}

void TableGrid::SetFixedRows(int fixedRows) {
    fixedRows_ = std::max(fixedRows, 0);
}

void TableGrid::SetFixedCols(int fixedCols) {
    fixedCols_ = std::max(fixedCols, 0);
}

// The reference does not survive a change of the grid's size, which replaces cells_.
const std::string& TableGrid::Text(int row, int col) const {
    return Inside(row, col) ? cells_[Index(row, col, cols_)] : kEmpty;
}

void TableGrid::SetText(int row, int col, std::string_view text) {
    if (Inside(row, col)) cells_[Index(row, col, cols_)] = text;
}

int TableGrid::RowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void TableGrid::SetRowHeight(int row, int height) {
    if (row >= 0 && row < rows_) rowHeights_[static_cast<std::size_t>(row)] = height;
}

int TableGrid::ColWidth(int col) const {
    return col >= 0 && col < cols_ ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void TableGrid::SetColWidth(int col, int width) {
    if (col >= 0 && col < cols_) colWidths_[static_cast<std::size_t>(col)] = width;
}

bool TableGrid::Inside(int row, int col) const {
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

void TableGrid::Reshape(int rows, int cols) {
    if (rows == rows_ && cols == cols_) return;
    // Row `rows`, column 0 is one past the last cell, hence the cell count.
    std::vector<std::string> cells(Index(rows, 0, cols));
    const int keepRows = std::min(rows, rows_);
    const int keepCols = std::min(cols, cols_);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepCols; ++c) {
            // The old width finds the source and the new one the target, so cols_ must not change
            // before this loop ends.
            cells[Index(r, c, cols)] = std::move(cells_[Index(r, c, cols_)]);
        }
    }
    cells_ = std::move(cells);
    rowHeights_.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
    colWidths_.resize(static_cast<std::size_t>(cols), kDefaultColumnWidth);
    rows_ = rows;
    cols_ = cols;
}

}  // namespace tolvan::tables
