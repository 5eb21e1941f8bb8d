#include "tables/fill_grid.h"

#include <cstddef>

#include "stats/record_figures.h"
#include "tables/column_sizing.h"
#include "tables/damage_table.h"
#include "tables/resource_table.h"
#include "tables/ship_table.h"

namespace tolvan::tables {

namespace {

// Room for two-line headings.
constexpr int kHeaderRowHeight = 400;

}  // namespace

void FillGrid(ViewCode inf, const stats::StatsRecord& record, TableGrid& grid,
              std::optional<std::int32_t> mapValue, const TextMeasure& measure) {
    const int players = stats::ShownPlayers(record);

    grid.SetRows(players + 1);
    grid.SetCols(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetText(0, 0, "Name");
    grid.SetRowHeight(0, kHeaderRowHeight);
    for (int j = 1; j <= players; ++j) {
        grid.SetText(j, 0, record.Names[static_cast<std::size_t>(j)]);
    }

    // Kept on purpose: any other view code (the -1 of a window that has read no file yet)
    // lays out the frame alone; column 1 keeps whatever it held before.
    if (inf == kResourceView) {
        FillResourceTable(record, players, grid, mapValue);
    } else if (inf == kDamageView) {
        FillDamageTable(record, players, grid);
    } else if (IsShipView(inf)) {
        FillShipTable(inf, record, players, grid);
    }

    SizeColumns(grid, measure);
}

}  // namespace tolvan::tables
