#include "tables/ship_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "stats/ship_catalogue.h"
#include "text/number_rules.h"

namespace tolvan::tables {

namespace {

// The record holds 32-bit counts; a 64-bit total beyond that range is stored at the nearest
// bound, which keeps its sign and so the test of whether the class gets a column.
std::int32_t Saturated(std::int64_t total) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(total < lo ? lo : (total > hi ? hi : total));
}

}  // namespace

void FillShipTable(ViewCode view, stats::StatsRecord& record, int players, TableGrid& grid) {
    if (!IsShipView(view)) return;
    const stats::Section list = ShipViewList(view);
    const stats::ClassRange range = stats::GroupRange(ShipViewGroup(view));

    std::array<bool, stats::kShipClassCount> shown{};
    int columns = 1;
    for (stats::ShipClass i = range.first; i <= range.last; ++i) {
        auto& counts = record.Ships[static_cast<std::size_t>(i)][list];
        std::int64_t total = 0;
        for (int j = 1; j <= players; ++j) total += counts[static_cast<std::size_t>(j)];
        counts[0] = Saturated(total);
        // Counts that cancel out (+2 and -2) leave the class out as well.
        shown[static_cast<std::size_t>(i)] = total > 0;
        if (total > 0) ++columns;
    }

    grid.SetCols(columns);
    int col = 0;
    for (stats::ShipClass i = range.first; i <= range.last; ++i) {
        if (!shown[static_cast<std::size_t>(i)]) continue;
        ++col;
        grid.SetText(0, col, stats::ShipName(i));
        const auto& counts = record.Ships[static_cast<std::size_t>(i)][list];
        for (int j = 1; j <= players; ++j) {
            grid.SetText(j, col, text::NumberText(counts[static_cast<std::size_t>(j)]));
        }
    }
}

}  // namespace tolvan::tables
