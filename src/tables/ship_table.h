#pragma once

#include "stats/stats_record.h"
#include "tables/table_grid.h"
#include "tables/view_code.h"

namespace tolvan::tables {

// Fills the ship table of a ship view (2 to 13) into a grid whose frame is laid out for
// `players` rows: one column per class of the view's group that the players have in total
// in the view's list, in catalogue order. The column totals are kept in player 0 of the
// record's ship counts, over whatever the reader put there.
void FillShipTable(ViewCode view, stats::StatsRecord& record, int players, TableGrid& grid);

}  // namespace tolvan::tables
