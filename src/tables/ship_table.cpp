/*
 * Turns a ship view into columns: the view code picks a list and a range of classes, the totals
 * over the players decide which classes are shown, and a last pass writes headings and counts.
 * Totals are indexed by class but the grid by column, so the counting pass and the writing pass
 * must apply the same test.
 */
#include "tables/ship_table.h"

#include <cstddef>

#include "text/number_rules.h"

namespace tolvan::tables {

std::array<std::int64_t, stats::kShipClassCount> ShipColumnTotals(ViewCode view,
                                                                  const stats::StatsRecord& record,
                                                                  int players) {
    std::array<std::int64_t, stats::kShipClassCount> totals{};
    if (!IsShipView(view)) return totals;
    const auto list = static_cast<std::size_t>(ShipViewList(view));
    const stats::ClassRange range = stats::GroupRange(ShipViewGroup(view));
    for (stats::ShipClass i = range.first; i <= range.last; ++i) {
        const auto& counts = record.Ships[static_cast<std::size_t>(i)][list];
        // 64 bits wide, as two counts of 2000000000 already pass the 32-bit range.
        std::int64_t total = 0;
        for (int j = 1; j <= players; ++j) total += counts[static_cast<std::size_t>(j)];
        totals[static_cast<std::size_t>(i)] = total;
    }
    return totals;
}

void FillShipTable(ViewCode view, const stats::StatsRecord& record, int players, TableGrid& grid) {
    if (!IsShipView(view)) return;
    const auto list = static_cast<std::size_t>(ShipViewList(view));
    const stats::ClassRange range = stats::GroupRange(ShipViewGroup(view));
    const auto totals = ShipColumnTotals(view, record, players);

    // Kept on purpose: a class gets a column only when its total is above 0, so counts that
    // cancel out (+2 and -2), or that are below 0, leave the class out as well.
    int columns = 1;
    // The name column is already counted: totals of 5, 0 and 3 give three columns.
    for (stats::ShipClass i = range.first; i <= range.last; ++i) {
        if (totals[static_cast<std::size_t>(i)] > 0) ++columns;
    }

    // With no class to show, the name column alone remains.
    grid.SetCols(columns);
    int col = 0;
    for (stats::ShipClass i = range.first; i <= range.last; ++i) {
        if (totals[static_cast<std::size_t>(i)] <= 0) continue;
        // Advances for shown classes only, which leaves no gaps: totals of 5, 0 and 3 fill columns
        // 1 and 2.
        ++col;
        grid.SetText(0, col, stats::ShipName(i));
        const auto& counts = record.Ships[static_cast<std::size_t>(i)][list];
        for (int j = 1; j <= players; ++j) {
            grid.SetText(j, col, text::NumberText(counts[static_cast<std::size_t>(j)]));
        }
    }
}

}  // namespace tolvan::tables
