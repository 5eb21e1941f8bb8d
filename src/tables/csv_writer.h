#pragma once

#include <string>

#include "tables/table_grid.h"

namespace tolvan::tables {

// Every cell of the grid, header row and name column included, row by row as CSV: fields
// separated by commas, each row ended by LF, a line break inside a cell written as LF, and a
// field quoted when it holds a comma, a quote, CR or LF (quotes inside doubled).
[[nodiscard]] std::string WriteCsv(const TableGrid& grid);

}  // namespace tolvan::tables
