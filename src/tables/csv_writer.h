#pragma once

#include <string>
#include <string_view>

#include "tables/table_grid.h"

namespace tolvan::tables {

// Every cell of the grid, header row and name column included, row by row as CSV: fields
// separated by commas, each row ended by LF, a line break inside a cell written as LF, and a
// field quoted when it holds a comma, a quote, CR or LF (quotes inside doubled).
[[nodiscard]] std::string WriteCsv(const TableGrid& grid);

// Appends one CSV field as WriteCsv writes a cell: CR LF becomes LF, and the field is quoted
// when it holds a comma, a quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace tolvan::tables
