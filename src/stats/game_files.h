#pragma once

// The names of the files the game and this program share: the statistics file the game
// rewrites at each game's end, the marker of a defeated player's file, and the settings file
// in the working directory; and which names of the game folder are the game's statistics.

#include <string_view>

namespace tolvan::stats {

inline constexpr std::string_view kStatsFileName = "Game_End_Stats.txt";
inline constexpr std::string_view kDiedStatsMarker = "_DIED_STATS";
inline constexpr std::string_view kSettingsFileName = "TolvanV.ini";

// A file of the game folder (its name without folder) that the game wrote with statistics:
// the statistics file, or the file of a defeated player. Case matters, as the game spells them.
[[nodiscard]] constexpr bool IsGameStatisticsName(std::string_view name) {
    return name == kStatsFileName || name.find(kDiedStatsMarker) != std::string_view::npos;
}

}  // namespace tolvan::stats
