/*
 * Translates view codes to and from names and splits a ship view's code into list and class group.
 * The ship codes run through four groups per list, so the quotient and remainder of the distance
 * from kFirstShipView give the two parts. kViewNames is indexed by the code itself and must keep
 * that order.
 */
#include "tables/view_code.h"

#include <array>

namespace tolvan::tables {

namespace {

constexpr std::array<std::string_view, kViewCount> kViewNames = {
    "ru",
    "damage",
    "acquired-cap",
    "acquired-corvettes",
    "acquired-fighters",
    "acquired-noncombat",
    "killed-cap",
    "killed-corvettes",
    "killed-fighters",
    "killed-noncombat",
    "lost-cap",
    "lost-corvettes",
    "lost-fighters",
    "lost-noncombat",
};

// The order of the groups within each list of ship views, as on the view buttons.
constexpr std::array<stats::ShipGroup, 4> kGroupOrder = {
    stats::ShipGroup::CapShips,
    stats::ShipGroup::Corvettes,
    stats::ShipGroup::Fighters,
    stats::ShipGroup::NonCombat,
};

}  // namespace

stats::Section ShipViewList(ViewCode view) {
    if (!IsShipView(view)) return stats::None;
    // Code 7 gives (7 - 2) / 4 = 1, Killed; the cast relies on the numbering of stats::Section.
    return static_cast<stats::Section>((view - kFirstShipView) / 4);
}

stats::ShipGroup ShipViewGroup(ViewCode view) {
    if (!IsShipView(view)) return stats::ShipGroup::NonCombat;
    // Code 7 gives (7 - 2) % 4 = 1, Corvettes.
    return kGroupOrder[static_cast<std::size_t>((view - kFirstShipView) % 4)];
}

std::string_view ViewName(ViewCode view) {
    if (view < 0 || view >= kViewCount) return {};
    return kViewNames[static_cast<std::size_t>(view)];
}

std::optional<ViewCode> ParseViewCode(std::string_view text) {
    for (ViewCode view = 0; view < kViewCount; ++view) {
        if (text == kViewNames[static_cast<std::size_t>(view)]) return view;
    }
    // Plain decimal digits only: no sign, blanks or leading zeros.
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) {
        return std::nullopt;
    }
    ViewCode view = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Two digits at most, so this cannot overflow.
        view = view * 10 + (c - '0');
    }
    // Stops "14" to "99", which pass the digit checks.
    if (view >= kViewCount) return std::nullopt;
    return view;
}

}  // namespace tolvan::tables
