#pragma once

#include <cstdint>
#include <optional>

#include "stats/stats_record.h"
#include "tables/table_grid.h"

namespace tolvan::tables {

// Fills the resource table into a grid whose frame is laid out for `players` rows: the nine
// RU figures, the RU total (stats::ResourceTotal) and the RU value of the acquired ships, less
// `mapValue` (the initial fleet of the selected map) when a map is selected.
void FillResourceTable(const stats::StatsRecord& record, int players, TableGrid& grid,
                       std::optional<std::int32_t> mapValue);

}  // namespace tolvan::tables
