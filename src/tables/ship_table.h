#pragma once

#include <array>
#include <cstdint>

#include "stats/ship_catalogue.h"
#include "stats/stats_record.h"
#include "tables/table_grid.h"
#include "tables/view_code.h"

namespace tolvan::tables {

// The column totals of a ship view (2 to 13): for each class of the view's group, the sum of
// the counts of players 1 to `players` in the view's list; 0 for every other class and for
// any other view code. Player 0 of the record takes no part.
[[nodiscard]] std::array<std::int64_t, stats::kShipClassCount> ShipColumnTotals(
    ViewCode view, const stats::StatsRecord& record, int players);

// Fills the ship table of a ship view (2 to 13) into a grid whose frame is laid out for
// `players` rows: one column per class of the view's group whose total is above 0, in
// catalogue order.
void FillShipTable(ViewCode view, const stats::StatsRecord& record, int players, TableGrid& grid);

}  // namespace tolvan::tables
