#pragma once

// The adding of a map from the map selector: two prompts, the map's name and the RU value
// of its initial ships.

#include <optional>
#include <string>
#include <string_view>

#include "platform/toolkit.h"
#include "settings/map_list.h"
#include "settings/settings_file.h"

namespace tolvan::settings {

inline constexpr std::string_view kAddMapTitle = "Add Map";
inline constexpr std::string_view kMapNamePrompt = "Enter Map Name";
inline constexpr std::string_view kMapValuePrompt = "Enter Map Initial Ships RU value";

// The name as it is stored: every ":" becomes ";", the rest stays as typed. No value for an
// empty answer or one of spaces only.
[[nodiscard]] std::optional<std::string> MapNameFromAnswer(std::string_view answer);

// The value of an answer: its leading number with long rounding, when that number is above
// 0 and the rounded value fits the signed 32-bit range.
[[nodiscard]] std::optional<std::int32_t> MapValueFromAnswer(std::string_view answer);

// Asks for the name and then the value, each answer put on one line (OneLineAnswer). No value
// when either answer ends the adding (Cancel gives the empty answer); the value prompt is not
// shown when the name ends it.
[[nodiscard]] std::optional<MapEntry> AskNewMap(platform::Toolkit& toolkit);

struct AddedMap {
    int position = -1;            // where the new entry went; it is now selected
    platform::WriteOutcome save;  // the outcome of the save
};

// Adds the entry to the list, selects it and saves the settings file.
[[nodiscard]] AddedMap AddAndSave(MapList& maps, MapEntry entry, const SettingsSaver& saver,
                                  const std::string& filePath);

}  // namespace tolvan::settings
