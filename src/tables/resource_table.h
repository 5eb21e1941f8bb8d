#pragma once

#include <cstdint>
#include <optional>

#include "stats/stats_record.h"
#include "tables/table_grid.h"

namespace tolvan::tables {

// The RU total of the resource table's "RU's Total" column for one player of the record:
// started, collected, received, injected, bounties and generated add, spent and given
// subtract, each by its magnitude; exact in 64 bits.
[[nodiscard]] std::int64_t ResourceTotal(const stats::StatsRecord& record, int player);

// Fills the resource table into a grid whose frame is laid out for `players` rows: the nine
// RU figures, the RU total and the RU value of the acquired ships, less `mapValue` (the
// initial fleet of the selected map) when a map is selected.
void FillResourceTable(const stats::StatsRecord& record, int players, TableGrid& grid,
                       std::optional<std::int32_t> mapValue);

}  // namespace tolvan::tables
