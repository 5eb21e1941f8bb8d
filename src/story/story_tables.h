#pragma once

// The story of a kept game as the story window shows it: its tables as grids, which copy and
// save as CSV as the main window's tables do, and each player's figures at each snapshot for
// its chart.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/game_figures.h"
#include "history/story.h"
#include "tables/table_grid.h"

namespace tolvan::story {

// The timeline: one row per player, those who fell in the order of their falls, then those
// who lived on; the player, the race, the fate ("Fell at 12:34" or "Survived") and who dealt
// the fallen player the most damage, where the files show it.
[[nodiscard]] tables::TableGrid TimelineGrid(const history::Story& story);

// What every player held at the snapshot, by seat: the current RU and the fleet by class
// group, and beside each its change since the snapshot before ("+120", "-3", "0"), when there
// is one. A snapshot without holdings (a missing one) gives the header row alone.
[[nodiscard]] tables::TableGrid HoldingsGrid(const history::Story& story, std::size_t snapshot);

// The figures the chart offers, in its order.
enum class ChartFigure { RuCollected, CurrentRu, FleetSize, ShipsKilled };
inline constexpr std::size_t kChartFigures = 4;
using PlayerFigures = std::array<std::int64_t, kChartFigures>;

// The chart's figures of every seat at a snapshot with holdings: the current RU and the fleet
// size from its holdings, the RU collected and the ships killed from the figures the history
// reads of the same file (`derived`, by seat; 0 where it has none).
[[nodiscard]] std::vector<PlayerFigures> SnapshotFigures(
    const history::Snapshot& snapshot,
    const std::optional<std::vector<history::SeatFigures>>& derived);

// "Anna (Kushan)" of a seat from 1; "player 3" for a seat the story does not know.
[[nodiscard]] std::string PlayerText(const history::Story& story, int seat);
// "+120", "-3" or "0".
[[nodiscard]] std::string ChangeText(std::int64_t change);

}  // namespace tolvan::story
