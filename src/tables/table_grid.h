#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvan::tables {

// The table as the views fill it: cell texts, one fixed header row and one fixed name column,
// a height per row and a width per column in twips. Cells are addressed (row, column) from 0;
// a text may hold CR LF line breaks and is then shown on several lines.
class TableGrid {
  public:
    static constexpr int kDefaultRowHeight = 240;
    static constexpr int kDefaultColumnWidth = 960;

    // A new grid has 2 rows and 2 columns, one of each fixed, all cells empty.
    TableGrid();

    [[nodiscard]] int Rows() const { return rows_; }
    [[nodiscard]] int Cols() const { return cols_; }
    [[nodiscard]] int FixedRows() const { return fixedRows_; }
    [[nodiscard]] int FixedCols() const { return fixedCols_; }

    // Resizing keeps the cells that stay, drops those outside the new size and adds empty
    // ones; new rows and columns get the default height and width. Negative counts count as 0.
    void SetRows(int rows);
    void SetCols(int cols);
    void SetFixedRows(int fixedRows);
    void SetFixedCols(int fixedCols);

    // Outside the grid a cell reads as empty and a write is dropped.
    [[nodiscard]] const std::string& Text(int row, int col) const;
    void SetText(int row, int col, std::string_view text);

    // Outside the grid a height or width reads as 0 and a write is dropped.
    [[nodiscard]] int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    [[nodiscard]] int ColWidth(int col) const;
    void SetColWidth(int col, int width);

  private:
    [[nodiscard]] bool Inside(int row, int col) const;
    void Reshape(int rows, int cols);

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<std::string> cells_;  // row by row
    std::vector<int> rowHeights_;
    std::vector<int> colWidths_;
};

}  // namespace tolvan::tables
