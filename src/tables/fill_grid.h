#pragma once

#include <cstdint>
#include <optional>

#include "stats/stats_record.h"
#include "tables/table_grid.h"
#include "tables/text_measure.h"
#include "tables/view_code.h"

namespace tolvan::tables {

// Rebuilds `grid` as the table of view `inf` from the record: the frame (header row, name
// column, one row per player of stats::ShownPlayers), then the resource, damage or ship table,
// then the column widths measured with `measure`. The record is only read. `mapValue` is the
// selected map's initial-fleet value for the resource table, none without a selection. Any other
// view code builds the frame alone; column 1 keeps what it held before.
void FillGrid(ViewCode inf, const stats::StatsRecord& record, TableGrid& grid,
              std::optional<std::int32_t> mapValue, const TextMeasure& measure);

}  // namespace tolvan::tables
