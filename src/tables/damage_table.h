#pragma once

#include "stats/stats_record.h"
#include "tables/table_grid.h"

namespace tolvan::tables {

// Fills the damage table into a grid whose frame is laid out for `players` rows: the time of
// death and one column per victim number 0 to players - 1.
void FillDamageTable(const stats::StatsRecord& record, int players, TableGrid& grid);

}  // namespace tolvan::tables
