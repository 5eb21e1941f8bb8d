/*
 * Adds a map in two stages: AskNewMap turns two prompt answers into an entry or nothing, and
 * AddAndSave puts an entry in the list and writes the settings. The list is not touched while the
 * prompts are open.
 */
#include "settings/add_map.h"

#include <algorithm>
#include <utility>

#include "settings/typed_answer.h"
#include "text/number_rules.h"
#include "text/text_rules.h"

namespace tolvan::settings {

std::optional<std::string> MapNameFromAnswer(std::string_view answer) {
    if (text::Trim(answer).empty()) return std::nullopt;
    // A ":" would end the name early when the settings file is read again.
    std::string name(answer);
    std::replace(name.begin(), name.end(), ':', ';');
    return name;
}

std::optional<std::int32_t> MapValueFromAnswer(std::string_view answer) {
    const double number = text::LeadingNumber(answer);
    // The negated test would turn away a NaN as well as zero and negative numbers.
    if (!(number > 0)) return std::nullopt;
    return text::RoundLong(number);
}

std::optional<MapEntry> AskNewMap(platform::Toolkit& toolkit) {
    const std::string title(kAddMapTitle);
    auto name =
        MapNameFromAnswer(OneLineAnswer(toolkit.InputBox(std::string(kMapNamePrompt), title, "")));
    if (!name) return std::nullopt;
    const auto value = MapValueFromAnswer(
        OneLineAnswer(toolkit.InputBox(std::string(kMapValuePrompt), title, "")));
    if (!value) return std::nullopt;
    return MapEntry{std::move(*name), *value};
}

AddedMap AddAndSave(MapList& maps, MapEntry entry, const SettingsSaver& saver,
                    const std::string& filePath) {
    AddedMap added;
    // The list chooses the sorted place, so the selection needs the returned position. A failed
    // save does not take the entry out again; the caller learns of it from `save`.
    added.position = maps.Add(std::move(entry.name), entry.value);
    maps.Select(added.position);
    added.save = saver.Save(filePath, maps);
    return added;
}

}  // namespace tolvan::settings
