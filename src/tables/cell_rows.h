#pragma once

#include <string>
#include <string_view>

#include "tables/table_grid.h"

namespace tolvan::tables {

// Every cell of the table, header row and name column included, row by row: cells apart by
// `separator`, each row ended by LF. `appendCell(out, text)` writes one cell in its format.
template <typename AppendCell>
[[nodiscard]] std::string JoinCells(const TableGrid& grid, char separator,
                                    AppendCell&& appendCell) {
    std::string out;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int col = 0; col < grid.Cols(); ++col) {
            if (col > 0) out.push_back(separator);
            appendCell(out, std::string_view(grid.Text(row, col)));
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace tolvan::tables
