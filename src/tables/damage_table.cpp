#include "tables/damage_table.h"

#include <cstddef>
#include <string>

#include "text/number_rules.h"

namespace tolvan::tables {

void FillDamageTable(const stats::StatsRecord& record, int players, TableGrid& grid) {
    grid.SetCols(players + 2);
    grid.SetText(0, 1, "Time of\r\nDeath");
    // Kept on purpose: victim numbers start at 0 while player rows start at 1. The game
    // numbers its players from 0, so the player of row j is the victim "vs j-1"; a victim
    // number of the file equal to or above the player count gets no column.
    for (int victim = 0; victim < players; ++victim) {
        grid.SetText(0, victim + 2, "Damage\r\nvs" + text::SignedNumberText(victim));
    }
    for (int j = 1; j <= players; ++j) {
        const auto player = static_cast<std::size_t>(j);
        grid.SetText(j, 1, text::NumberText(record.TimeOfDeath[player]));
        for (int victim = 0; victim < players; ++victim) {
            const std::int32_t damage = record.Damage[static_cast<std::size_t>(victim)][player];
            // -1 marks a victim the player's block had no line for.
            grid.SetText(j, victim + 2, damage < 0 ? "---" : text::NumberText(damage));
        }
    }
}

}  // namespace tolvan::tables
