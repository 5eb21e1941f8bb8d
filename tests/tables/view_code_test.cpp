/*
 * Checks how view codes, their names and the list and group they select fit together. One table of
 * all 14 views is run through every lookup in both directions, and a second test feeds in texts
 * and codes that must be turned away.
 */
#include "tables/view_code.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvan::tables {
namespace {

using stats::ShipGroup;

struct ViewCase {
    ViewCode code;
    const char* name;
    stats::Section list;  // None for the resource and damage views
    // Views 0 and 1 carry a filler value here that is not compared.
    ShipGroup group;      // only for the ship views
};

// For codes from 2 up, (code - 2) / 4 picks the list and the remainder picks the group: 9 gives 1
// and 3, killed and non-combat.
constexpr ViewCase kViews[] = {
    {0, "ru", stats::None, ShipGroup::NonCombat},
    {1, "damage", stats::None, ShipGroup::NonCombat},
    {2, "acquired-cap", stats::Acquired, ShipGroup::CapShips},
    {3, "acquired-corvettes", stats::Acquired, ShipGroup::Corvettes},
    {4, "acquired-fighters", stats::Acquired, ShipGroup::Fighters},
    {5, "acquired-noncombat", stats::Acquired, ShipGroup::NonCombat},
    {6, "killed-cap", stats::Killed, ShipGroup::CapShips},
    {7, "killed-corvettes", stats::Killed, ShipGroup::Corvettes},
    {8, "killed-fighters", stats::Killed, ShipGroup::Fighters},
    {9, "killed-noncombat", stats::Killed, ShipGroup::NonCombat},
    {10, "lost-cap", stats::Lost, ShipGroup::CapShips},
    {11, "lost-corvettes", stats::Lost, ShipGroup::Corvettes},
    {12, "lost-fighters", stats::Lost, ShipGroup::Fighters},
    {13, "lost-noncombat", stats::Lost, ShipGroup::NonCombat},
};

TEST(ViewCode, EachCodeHasItsNameListAndGroup) {
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(ParseViewCode(v.name), v.code);
        // The decimal form of a code is accepted as well as its name.
        EXPECT_EQ(ParseViewCode(std::to_string(v.code)), v.code);
        EXPECT_EQ(ViewName(v.code), v.name);
        EXPECT_EQ(IsShipView(v.code), v.code >= 2);
        EXPECT_EQ(ShipViewList(v.code), v.list);
        // The group is asked for only when the code is a ship view, since the other two have none.
        if (IsShipView(v.code)) {
            EXPECT_EQ(ShipViewGroup(v.code), v.group);
        }
    }
}

// Names must match whole and in lower case, and numbers only in their plain form, so signs, spaces
// and leading zeros are refused. The long row of nines exceeds 64 bits and must be refused, not
// wrapped into range.
TEST(ViewCode, AnythingElseIsNoView) {
    const char* bad[] = {"",
                         "14",
                         "-1",
                         "01",
                         " 1",
                         "1 ",
                         "+1",
                         "1a",
                         "RU",
                         "Damage",
                         "killed",
                         "killed-",
                         "fighters",
                         "lost-noncombat ",
                         "acquired_cap",
                         "99999999999999999999",
                         "0x2",
                         "\x80\xff"};
    for (const char* text : bad) {
        EXPECT_EQ(ParseViewCode(text), std::nullopt) << "[" << text << "]";
    }
    // Codes just outside the range and far from it get an empty name and no list, so callers can
    // pass any integer to these three functions.
    for (const ViewCode code : {-1, 14, 1 << 30, -(1 << 30)}) {
        EXPECT_EQ(ViewName(code), "");
        EXPECT_FALSE(IsShipView(code));
        EXPECT_EQ(ShipViewList(code), stats::None);
    }
}

}  // namespace
}  // namespace tolvan::tables
