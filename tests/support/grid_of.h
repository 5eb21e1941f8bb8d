#pragma once

// A table grid written out row by row, for the tests of what is made from a table.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "tables/table_grid.h"

namespace tolvan::test_support {

// The grid of these rows of cell texts: as many columns as the longest row, the cells that a
// shorter row leaves out empty; one fixed row and column, as every new grid has.
inline tables::TableGrid GridOf(
    std::initializer_list<std::initializer_list<std::string_view>> rows) {
    std::size_t cols = 0;
    for (const auto& row : rows) cols = std::max(cols, row.size());
    tables::TableGrid grid;
    grid.SetRows(static_cast<int>(rows.size()));
    grid.SetCols(static_cast<int>(cols));
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (const std::string_view text : row) grid.SetText(r, c++, text);
        ++r;
    }
    return grid;
}

}  // namespace tolvan::test_support
