#pragma once

// The entries of the statistics file chooser: a display name, 20 spaces, ":" and the file's
// name within the statistics folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/game_files.h"

namespace tolvan::settings {

inline constexpr std::string_view kStatsEntryName = "  Game_End_Stats";

[[nodiscard]] std::string ChooserEntry(std::string_view displayName, std::string_view fileName);

// The display name of a "_DIED_STATS" file: what stands before the marker, ampersands
// removed. No value when the marker (case matters) is missing or fewer than two characters
// stand before it.
[[nodiscard]] std::optional<std::string> DiedStatsName(std::string_view fileName);

// The chooser's entries for the ".txt" names of the folder, sorted like the map selector:
// the statistics file's entry always, then one per "_DIED_STATS" file.
[[nodiscard]] std::vector<std::string> ChooserEntries(const std::vector<std::string>& txtNames);

// The file name of an entry: everything after its first run of 20 spaces and ":"; an entry
// without one is taken whole.
[[nodiscard]] std::string FileOfEntry(std::string_view entry);

}  // namespace tolvan::settings
