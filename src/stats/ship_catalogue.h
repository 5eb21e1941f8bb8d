#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tolvan::stats {

// Index 0 to 38 of a ship class.
using ShipClass = int;
inline constexpr int kShipClassCount = 39;

// The class of the fleet's mothership, which each list has once.
inline constexpr ShipClass kMothership = 9;

enum class ShipGroup { NonCombat, CapShips, Corvettes, Fighters };

struct ShipClassInfo {
    std::string_view pattern;  // recognises the class's line in a statistics file
    std::string_view heading;  // one word, or two joined by CR LF
    int cost;                  // RU price of one ship
    ShipGroup group;
};

// The fixed catalogue, indexed by ShipClass. The reader tests the patterns in this order and
// the first match wins, so "DRONE FRIG*" claims a drone-frigate line before "DRONE*".
extern const std::array<ShipClassInfo, kShipClassCount> kShipClasses;

struct ClassRange {
    ShipClass first;
    ShipClass last;
};

// The groups are contiguous ranges of the catalogue.
[[nodiscard]] ClassRange GroupRange(ShipGroup group);

// Column heading of a class; empty for an index outside 0 to 38.
[[nodiscard]] std::string_view ShipName(ShipClass index);

// RU cost of one ship of the class; no value for an index outside 0 to 38.
[[nodiscard]] std::optional<int> CostOfShip(ShipClass index);

}  // namespace tolvan::stats
