#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "stats/ship_catalogue.h"

namespace tolvan::stats {

// Which ship list of a player block a class line belongs to.
enum Section : int { None = -1, Acquired = 0, Killed = 1, Lost = 2, ByClass = 3 };

inline constexpr int kMaxPlayers = 8;
inline constexpr int kMaxVictim = 8;
inline constexpr int kStatCount = 9;  // resource stats are numbered 1 to 9

// Resource stat numbers, which index the record's resource figures.
enum ResourceStat : std::size_t {
    Started = 1,
    Collected = 2,
    Spent = 3,
    Given = 4,
    Received = 5,
    Injected = 6,
    ViaBounties = 7,
    Generated = 8,
    Current = 9,
};

template <typename T>
using PerPlayer = std::array<T, kMaxPlayers + 1>;

// The figures of one statistics file, as the reader left them: showing a table only reads
// them. Player numbers run from 1 to 8; player 0 holds what stands before the first player
// block, which no table shows.
struct StatsRecord {
    std::int16_t PlayerCount = 0;
    PerPlayer<std::string> Names{};
    PerPlayer<std::int32_t> TimeOfDeath{};
    // [stat 1..9][player]; index 0 of the stat dimension is unused. A negative figure was
    // flagged by the game with a warning; its magnitude is the figure.
    std::array<PerPlayer<std::int32_t>, kStatCount + 1> Resources{};
    // [victim 0..8][player]; -1 means no figure.
    std::array<PerPlayer<std::int32_t>, kMaxVictim + 1> Damage{};
    // [ShipClass][Section 0..3][player]
    std::array<std::array<PerPlayer<std::int32_t>, 4>, kShipClassCount> Ships{};

    friend bool operator==(const StatsRecord&, const StatsRecord&) = default;
};

}  // namespace tolvan::stats
