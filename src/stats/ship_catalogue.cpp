/*
 * Holds the fixed table of ship classes and answers, by index, for a class's heading and price and
 * for the range of a group. A row's position is its ship class: the statistics reader tries the
 * patterns in that order and files the counts under the same number. Moving or inserting a row
 * therefore also touches kMothership and the bounds in GroupRange.
 */
#include "stats/ship_catalogue.h"

namespace tolvan::stats {

using enum ShipGroup;

// "*CONTROLLER*" must stay right after "*COLLECTOR*" for the reader to test both in one walk;
// otherwise it tests them one by one. Too few rows still compile and leave blank entries at the
// end.
const std::array<ShipClassInfo, kShipClassCount> kShipClasses = {{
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
}};

// Both ends are inclusive, so Corvettes, 25 to 30, are six classes. The bounds are written by hand
// and have to agree with the group column of kShipClasses.
ClassRange GroupRange(ShipGroup group) {
    switch (group) {
        case NonCombat:
            return {0, 12};
        case CapShips:
            return {13, 24};
        case Corvettes:
            return {25, 30};
        case Fighters:
            return {31, 38};
    }
    // For a value that is no enumerator: with last below first, a loop over the range runs zero
    // times.
    return {0, -1};
}

std::string_view ShipName(ShipClass index) {
    if (index < 0 || index >= kShipClassCount) return {};
    return kShipClasses[static_cast<std::size_t>(index)].heading;
}

// A bad index gives no value instead of 0, since 0 is a price some rows hold, class 9 among them.
std::optional<int> CostOfShip(ShipClass index) {
    if (index < 0 || index >= kShipClassCount) return std::nullopt;
    return kShipClasses[static_cast<std::size_t>(index)].cost;
}

}  // namespace tolvan::stats
