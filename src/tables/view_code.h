#pragma once

#include <optional>
#include <string_view>

#include "stats/ship_catalogue.h"
#include "stats/stats_record.h"

namespace tolvan::tables {

// Selects a table: 0 resource, 1 damage, 2 to 13 ship tables; -1 means no table yet. It is
// also the index of the view button that shows the table.
using ViewCode = int;

inline constexpr ViewCode kNoView = -1;
inline constexpr ViewCode kResourceView = 0;
inline constexpr ViewCode kDamageView = 1;
inline constexpr ViewCode kFirstShipView = 2;
inline constexpr ViewCode kLastShipView = 13;
inline constexpr int kViewCount = 14;

[[nodiscard]] constexpr bool IsShipView(ViewCode view) {
    return view >= kFirstShipView && view <= kLastShipView;
}

// The ship list of a ship view: Acquired for 2 to 5, Killed for 6 to 9, Lost for 10 to 13.
// None for any other code.
[[nodiscard]] stats::Section ShipViewList(ViewCode view);

// The class group of a ship view: Cap Ships, Corvettes, Fighters, Non-Combat in turn.
// Non-Combat for any other code.
[[nodiscard]] stats::ShipGroup ShipViewGroup(ViewCode view);

// The command-line name of a view ("ru", "damage", "killed-fighters"...); empty outside 0 to 13.
[[nodiscard]] std::string_view ViewName(ViewCode view);

// A view code from "0" to "13" or from its name; no value for anything else.
[[nodiscard]] std::optional<ViewCode> ParseViewCode(std::string_view text);

}  // namespace tolvan::tables
