#pragma once

#include "tables/table_grid.h"
#include "tables/text_measure.h"

namespace tolvan::tables {

// Margin added to the widest text of a column, in twips.
inline constexpr int kColumnMargin = 100;
// Widths are signed 16-bit figures; a wider column is held at this.
inline constexpr int kMaxColumnWidth = 32767;

// Sets every column's width to its widest cell text (the widest line of a text with line
// breaks), rounded to a whole number of twips, plus the margin.
void SizeColumns(TableGrid& grid, const TextMeasure& measure);

}  // namespace tolvan::tables
