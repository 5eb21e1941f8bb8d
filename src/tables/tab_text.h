#pragma once

#include <string>

#include "tables/table_grid.h"

namespace tolvan::tables {

// Every cell of the grid, header row and name column included, as text to paste into a
// spreadsheet or a chat: cells separated by a tab, each row ended by LF. A cell keeps to one
// field: each line break in it (CR LF, CR or LF) and each tab becomes one space, so a heading's
// two lines read "RU's Start".
[[nodiscard]] std::string WriteTabText(const TableGrid& grid);

}  // namespace tolvan::tables
