/*
 * Checks the table of ship classes against a copy typed by hand, along with the lookups by index,
 * group and text line that rest on it. An index is a position in that table, so the order of the
 * rows carries two meanings: it numbers the classes, and it decides which pattern wins when a line
 * fits several. The tests therefore compare row by row, pin the groups as index ranges, and run
 * sample lines through the patterns in index order. A row moved or inserted shifts the numbers
 * after it, and the expected indexes in the tests with them.
 */
#include "stats/ship_catalogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "text/text_rules.h"

namespace tolvan::stats {
namespace {

using enum ShipGroup;

// One row of the hand-typed copy; its position in kExpected is the class index. A row left out
// would leave an empty one at the end of the array and fail the comparison, and one too many would
// not compile. A cost of 0 is a real entry, distinct from the empty result for an index outside
// the table.
struct ExpectedClass {
    std::string_view pattern;
    std::string_view heading;
    int cost;
    ShipGroup group;
};

// The catalogue as the game's ship classes are known, typed in once by hand.
constexpr ExpectedClass kExpected[kShipClassCount] = {
    {"*COLLECTOR*", "COL", 650, NonCombat},
    {"*CONTROLLER*", "RC", 680, NonCombat},
    {"RESEARCH*", "RESEARCH", 700, NonCombat},
    {"PROBE*", "PROBE", 30, NonCombat},
    {"PROXIMITY*", "PROX", 50, NonCombat},
    {"GRAVWELL*", "GRAV\r\nWELL", 800, NonCombat},
    {"CLOAK GENERATOR*", "CLOAK\r\nGENERATOR", 500, NonCombat},
    {"SENSORS ARRAY*", "SENSORS\r\nARRAY", 800, NonCombat},
    {"CARRIER*", "CARRIER", 2000, NonCombat},
    {"MOTHERSHIP*", "MOTHER\r\nSHIP", 0, NonCombat},
    {"BENTUSI EXCHANGE*", "BENTUSI\r\nEXCHANGE", 0, NonCombat},
    {"HEADSHOT ASTEROID*", "HEADSHOT\r\nASTEROID", 0, NonCombat},
    {"FUEL POD*", "FUEL\r\nPOD", 0, NonCombat},
    {"HEAVY CRUISER*", "HEAVY\r\nCRUISER", 3700, CapShips},
    {"CRUISER*", "CRUISER", 0, CapShips},
    {"DESTROYER*", "DESTROYER", 1350, CapShips},
    {"MISSILE DESTROYER*", "MISSILE\r\nDESTROYER", 1500, CapShips},
    {"SUPPORT FRIG*", "SUPPORT\r\nFRIG", 425, CapShips},
    {"ASSAULT FRIG*", "ASSAULT\r\nFRIG", 575, CapShips},
    {"ION CANNON*", "ION\r\nCANNON", 650, CapShips},
    {"DRONE FRIG*", "DRONE\r\nFRIG", 800, CapShips},
    {"DRONE*", "DRONES", 0, CapShips},
    {"FIELD FRIG*", "FIELD\r\nFRIG", 800, CapShips},
    {"MULTI-BEAM FRIGATE*", "MULTI-BEAM\r\nFRIGATE", 0, CapShips},
    {"ION ARRAY FRIGATE*", "ION ARRAY\r\nFRIGATE", 0, CapShips},
    {"LIGHT CORV*", "LIGHT\r\nCORV", 135, Corvettes},
    {"HEAVY CORV*", "HEAVY\r\nCORV", 240, Corvettes},
    {"MULTI-GUN*", "MULTI-GUN\r\nCORV", 225, Corvettes},
    {"MINELAYER*", "MINELAYER\r\nCORV", 275, Corvettes},
    {"SALVAGE CORV*", "SALVAGE\r\nCORV", 220, Corvettes},
    {"REPAIR CORV*", "REPAIR\r\nCORV", 150, Corvettes},
    {"SCOUT*", "SCOUT", 35, Fighters},
    {"INTERCEPTOR*", "INTER-\r\nCEPTOR", 55, Fighters},
    {"ATTACK BOMBER*", "ATTACK\r\nBOMBER", 85, Fighters},
    {"DEFENDER*", "DEFENDER", 65, Fighters},
    {"DEFENSE FIGHTER*", "DEFENSE\r\nFIGHTER", 85, Fighters},
    {"CLOAKED FIGHTER*", "CLOAKED\r\nFIGHTER", 85, Fighters},
    {"SWARMER*", "SWARMER", 0, Fighters},
    {"ADVANCED SWARMER*", "ADVANCED\r\nSWARMER", 0, Fighters},
};

TEST(ShipCatalogueTest, EveryClassHasItsPatternHeadingCostAndGroup) {
    for (ShipClass i = 0; i < kShipClassCount; ++i) {
        SCOPED_TRACE(i);
        // The index type is signed, as the -1 case below shows, so it is cast before it goes into
        // the array.
        const ShipClassInfo& info = kShipClasses[static_cast<std::size_t>(i)];
        const auto& expected = kExpected[static_cast<std::size_t>(i)];
        EXPECT_EQ(info.pattern, expected.pattern);
        EXPECT_EQ(info.heading, expected.heading);
        EXPECT_EQ(info.cost, expected.cost);
        EXPECT_EQ(info.group, expected.group);
        EXPECT_EQ(ShipName(i), expected.heading);
        // CostOfShip gives an optional, and an empty one does not equal an int, so a class of cost
        // 0 still fails here if its lookup finds nothing.
        EXPECT_EQ(CostOfShip(i), expected.cost);
    }
}

TEST(ShipCatalogueTest, NamesAndCostsOfSingleClasses) {
    struct Case {
        ShipClass index;
        std::string_view name;
        std::optional<int> cost;
    };
    // Index 38 is the last class, so 39 is the first one past the end. Negative indexes, down to
    // the smallest int, must also give an empty name and no cost instead of reaching outside the
    // table.
    const Case cases[] = {
        {5, "GRAV\r\nWELL", 800},
        {14, "CRUISER", 0},
        {21, "DRONES", 0},
        {13, "HEAVY\r\nCRUISER", 3700},
        {9, "MOTHER\r\nSHIP", 0},
        {35, "DEFENSE\r\nFIGHTER", 85},
        {36, "CLOAKED\r\nFIGHTER", 85},
        {39, "", std::nullopt},
        {-1, "", std::nullopt},
        {1000, "", std::nullopt},
        {std::numeric_limits<int>::min(), "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShipName(c.index), c.name) << c.index;
        EXPECT_EQ(CostOfShip(c.index), c.cost) << c.index;
    }
}

TEST(ShipCatalogueTest, TheMothershipIsTheClassOfItsLine) {
    // The constant has to follow its row: the mothership stands at index 9, and a row inserted
    // above it would move it to 10.
    EXPECT_EQ(kShipClasses[static_cast<std::size_t>(kMothership)].pattern, "MOTHERSHIP*");
}

TEST(ShipCatalogueTest, CostsFitSixteenBits) {
    for (ShipClass i = 0; i < kShipClassCount; ++i) {
        // The loop stays within the table, so the optional must hold a value here. The highest
        // cost in the copy is 3700, against a limit of 32767.
        EXPECT_GE(*CostOfShip(i), 0);
        EXPECT_LE(*CostOfShip(i), std::numeric_limits<std::int16_t>::max());
    }
}

TEST(ShipCatalogueTest, GroupsAreContiguousRanges) {
    struct Case {
        ShipGroup group;
        ShipClass first;
        ShipClass last;
    };
    // Both ends are inclusive, and the ranges join without a gap: 13, 12, 6 and 8 classes make up
    // the 39. A class added to one group moves the ranges of the groups after it.
    const Case cases[] = {
        {NonCombat, 0, 12}, {CapShips, 13, 24}, {Corvettes, 25, 30}, {Fighters, 31, 38}};
    for (const Case& c : cases) {
        const ClassRange range = GroupRange(c.group);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        for (ShipClass i = range.first; i <= range.last; ++i) {
            EXPECT_EQ(kShipClasses[static_cast<std::size_t>(i)].group, c.group) << i;
        }
    }
    // Drones are shown with the capital ships.
    EXPECT_EQ(kShipClasses[21].group, CapShips);
}

// The first class, in index order, whose pattern the line passes: how the reader picks it.
std::optional<ShipClass> FirstClassOf(std::string_view line) {
    for (ShipClass i = 0; i < kShipClassCount; ++i) {
        // Stopping at the first hit is what makes the row order count. "DRONE FRIGATE: 1" fits
        // both "DRONE FRIG*" at 20 and "DRONE*" at 21 and comes out as 20; with the two rows
        // swapped it would count as drones.
        if (text::Like(line, kShipClasses[static_cast<std::size_t>(i)].pattern)) return i;
    }
    return std::nullopt;
}

TEST(ShipCatalogueTest, FirstMatchingPatternPicksTheClass) {
    struct Case {
        std::string_view line;
        std::optional<ShipClass> expected;
    };
    // Each index from 0 to 38 has at least one line here. The last cases are near misses: "CRUISER
    // HEAVY: 1" goes to 14 because only its start is compared, while "HEAVY: 1" lacks the second
    // word that both heavy patterns ask for.
    const Case cases[] = {
        {"RESOURCE COLLECTOR: 3", 0},
        {"RESOURCE CONTROLLER: 1", 1},
        {"COLLECTOR: 3", 0},
        {"MOBILE RESOURCE CONTROLLER", 1},
        {"COLLECTOR AND CONTROLLER: 1", 0},  // both match; the lower index wins
        {"RESEARCH COLLECTOR: 1", 0},        // collectors are tested before research ships
        {"SCOUT COLLECTOR: 1", 0},
        {"RESEARCH SHIP: 2", 2},
        {"PROBE: 1", 3},
        {"PROXIMITY SENSOR: 1", 4},
        {"GRAVWELL GENERATOR: 1", 5},
        {"CLOAK GENERATOR: 1", 6},
        {"SENSORS ARRAY: 1", 7},
        {"CARRIER: 1", 8},
        {"MOTHERSHIP: 1", 9},
        {"BENTUSI EXCHANGE: 1", 10},
        {"HEADSHOT ASTEROID: 1", 11},
        {"FUEL POD: 1", 12},
        {"HEAVY CRUISER: 1", 13},
        {"CRUISER: 1", 14},
        {"DESTROYER: 2", 15},
        {"MISSILE DESTROYER: 2", 16},
        {"SUPPORT FRIGATE: 1", 17},
        {"ASSAULT FRIGATE: 1", 18},
        {"ION CANNON FRIGATE: 1", 19},
        {"DRONE FRIGATE: 1", 20},  // claimed before "DRONE*" can
        {"DRONES: 24", 21},
        {"DRONE: 3", 21},
        {"FIELD FRIGATE: 1", 22},
        {"MULTI-BEAM FRIGATE: 1", 23},
        {"ION ARRAY FRIGATE: 1", 24},
        {"LIGHT CORVETTE: 1", 25},
        {"HEAVY CORVETTE: 1", 26},
        {"MULTI-GUN CORVETTE: 1", 27},
        {"MINELAYER CORVETTE: 1", 28},
        {"SALVAGE CORVETTE: 1", 29},
        {"REPAIR CORVETTE: 1", 30},
        {"SCOUT: 1", 31},
        {"INTERCEPTOR: 1", 32},
        {"ATTACK BOMBER: 1", 33},
        {"DEFENDER: 1", 34},
        {"DEFENSE FIGHTER: 1", 35},
        {"CLOAKED FIGHTER: 1", 36},
        {"SWARMER: 1", 37},
        {"ADVANCED SWARMER: 1", 38},
        {"CRUISER HEAVY: 1", 14},
        {"HEAVY CORV", 26},
        {"HEAVY: 1", std::nullopt},
        {"scout: 3", std::nullopt},   // case-sensitive
        {" SCOUT: 3", std::nullopt},  // anchored at the start
        {"resource collector: 1", std::nullopt},
        {"ION: 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstClassOf(c.line), c.expected) << c.line;
    }
}

}  // namespace
}  // namespace tolvan::stats
