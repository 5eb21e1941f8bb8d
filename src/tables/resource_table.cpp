/*
 * Fills the RU columns of a grid whose rows and name column already stand. The headings go into
 * row 0 from column 1 on, so the name heading stays as the caller set it. Each player's row then
 * gets the recorded figures, their total and the ship cost, all worked out from the record.
 */
#include "tables/resource_table.h"

#include <array>
#include <string>
#include <string_view>

#include "stats/record_figures.h"
#include "stats/ship_catalogue.h"
#include "text/number_rules.h"

namespace tolvan::tables {

namespace {

constexpr int kTotalColumn = 10;
constexpr int kShipCostColumn = 11;
constexpr int kColumns = 12;

// Entry 0 is not written; it keeps the indexes equal to the grid's columns.
constexpr std::array<std::string_view, kColumns> kHeadings = {
    "Name",          "RU's\r\nStart",  "RU's\r\nCollect", "RU's\r\nSpent",    "RU's\r\nGiven",
    "RU's\r\nRecv",  "RU's\r\nInject", "RU's\r\nBounty",  "RU's\r\nGenerate", "RU's\r\nCurrent",
    "RU's\r\nTotal", "Ships\r\ncost",
};

// A negative figure loses its sign and gains a star: -250 shows as "250*".
std::string FigureText(std::int32_t figure) {
    if (figure < 0) return text::NumberText(stats::Magnitude(figure)) + "*";
    return text::NumberText(figure);
}

std::int64_t AcquiredShipCost(const stats::StatsRecord& record, int player) {
    std::int64_t sum = 0;
    for (stats::ShipClass i = 0; i < stats::kShipClassCount; ++i) {
        const std::int64_t count = record.Ships[static_cast<std::size_t>(i)][stats::Acquired]
                                               [static_cast<std::size_t>(player)];
        // A class without a cost adds 0. The 64-bit count makes the product 64-bit too.
        sum += stats::CostOfShip(i).value_or(0) * count;
    }
    return sum;
}

}  // namespace

void FillResourceTable(const stats::StatsRecord& record, int players, TableGrid& grid,
                       std::optional<std::int32_t> mapValue) {
    // Must come before the writes, as SetText drops text outside the grid.
    grid.SetCols(kColumns);
    for (int col = 1; col < kColumns; ++col) {
        grid.SetText(0, col, kHeadings[static_cast<std::size_t>(col)]);
    }
    for (int j = 1; j <= players; ++j) {
        // The stat number is also the column, so the stats must end before kTotalColumn.
        for (int stat = 1; stat <= stats::kStatCount; ++stat) {
            grid.SetText(
                j, stat,
                FigureText(
                    record.Resources[static_cast<std::size_t>(stat)][static_cast<std::size_t>(j)]));
        }
        grid.SetText(j, kTotalColumn, text::NumberText(stats::ResourceTotal(record, j)));
        // The ship cost of eight players' 32-bit counts stays far below 2^53, so the 64-bit
        // difference is exactly what the difference of the two whole numbers as doubles
        // gives, and the cell shows it as a whole number.
        std::int64_t cost = AcquiredShipCost(record, j);
        // The result may fall below 0 and then shows its sign, without a star: 500 less 800 gives
        // "-300".
        if (mapValue) cost -= *mapValue;
        grid.SetText(j, kShipCostColumn, text::NumberText(cost));
    }
}

}  // namespace tolvan::tables
