#pragma once

// The five figures the history keeps of a player: of one seat in a game, of a player in one
// game, or summed over the kept games.

#include <array>
#include <cstdint>

namespace tolvan::history {

struct GameFigures {
    std::int64_t ruCollected = 0;    // "RU's Collect" by magnitude
    std::int64_t ruTotal = 0;        // the resource table's "RU's Total"
    std::int64_t shipsAcquired = 0;  // sums of the Acquired, Killed and Lost lists over all
    std::int64_t shipsKilled = 0;    // ship classes, as the ship tables count them
    std::int64_t shipsLost = 0;

    GameFigures& operator+=(const GameFigures& other) {
        ruCollected += other.ruCollected;
        ruTotal += other.ruTotal;
        shipsAcquired += other.shipsAcquired;
        shipsKilled += other.shipsKilled;
        shipsLost += other.shipsLost;
        return *this;
    }

    friend bool operator==(const GameFigures&, const GameFigures&) = default;
};

// One of the five, in the order the lists and the stored rows give them.
enum class Figure { RuCollected, RuTotal, ShipsAcquired, ShipsKilled, ShipsLost };

inline constexpr std::array<Figure, 5> kFigures = {Figure::RuCollected, Figure::RuTotal,
                                                   Figure::ShipsAcquired, Figure::ShipsKilled,
                                                   Figure::ShipsLost};

[[nodiscard]] constexpr std::int64_t FigureOf(const GameFigures& figures, Figure figure) {
    switch (figure) {
        case Figure::RuCollected:
            return figures.ruCollected;
        case Figure::RuTotal:
            return figures.ruTotal;
        case Figure::ShipsAcquired:
            return figures.shipsAcquired;
        case Figure::ShipsKilled:
            return figures.shipsKilled;
        case Figure::ShipsLost:
            return figures.shipsLost;
    }
    return 0;
}

}  // namespace tolvan::history
