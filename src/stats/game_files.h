#pragma once

// The names of the files the game and this program share: the statistics file the game
// rewrites at each game's end, the marker of a defeated player's file, and the settings file
// in the working directory.

#include <string_view>

namespace tolvan::stats {

inline constexpr std::string_view kStatsFileName = "Game_End_Stats.txt";
inline constexpr std::string_view kDiedStatsMarker = "_DIED_STATS";
inline constexpr std::string_view kSettingsFileName = "TolvanV.ini";

}  // namespace tolvan::stats
