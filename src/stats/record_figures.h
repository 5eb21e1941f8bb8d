#pragma once

// Figures every reader of a record agrees on: which players a file shows, a figure's magnitude
// and a player's RU total. The tables show them and the history keeps them.

#include <cstdint>

#include "stats/stats_record.h"

namespace tolvan::stats {

// The players a file shows: PlayerCount, but at least one, even for a file without players,
// and never more than the eight the record holds.
[[nodiscard]] int ShownPlayers(const StatsRecord& record);

// A figure the game flagged with a warning is held negative; the magnitude is the figure.
// Taken in 64 bits, since the magnitude of the lowest 32-bit figure does not fit 32 bits.
[[nodiscard]] std::int64_t Magnitude(std::int32_t figure);

// A player's RU total: started, collected, received, injected, bounties and generated add,
// spent and given subtract, each by its magnitude; exact in 64 bits.
[[nodiscard]] std::int64_t ResourceTotal(const StatsRecord& record, int player);

}  // namespace tolvan::stats
