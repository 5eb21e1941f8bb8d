// Feeds bytes as the settings file to the start-up load, writes the settings back and reads
// them again: nothing may crash, the fixed entries must lead, and what is written must read
// back as the same folder and maps. The same bytes typed as a map's name and as Setup's folder
// must come back from the settings file as one map and one folder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "settings/add_map.h"
#include "settings/map_list.h"
#include "settings/map_lookup.h"
#include "settings/settings_file.h"
#include "settings/typed_answer.h"
#include "support/fake_file_system.h"
#include "support/scripted_toolkit.h"
#include "text/text_rules.h"

namespace {

using namespace tolvan;

const std::string kIni(stats::kSettingsFileName);

void LoadAndSave(std::string_view bytes, bool unreadable, bool failWrites, char separator) {
    test_support::FakeFileSystem files;
    // An unreadable file gives only its first half.
    if (unreadable) {
        files.unreadable[kIni] = {std::string(bytes.substr(0, bytes.size() / 2)), "fault"};
    } else {
        files.files[kIni] = std::string(bytes);
    }
    files.failWrites = failWrites;

    settings::MapList maps;
    maps.AddFixedEntries();
    const settings::LoadResult result =
        settings::LoadSettings(files, maps, {"C:\\Sierra\\HomeWorld\\", separator});
    TOLVAN_FUZZ_CHECK(maps.At(0).name == settings::kNoneEntry);
    TOLVAN_FUZZ_CHECK(maps.At(1).name == settings::kAddMapEntry);
    TOLVAN_FUZZ_CHECK(!result.filePath.empty() && result.filePath.back() == separator);
    TOLVAN_FUZZ_CHECK(result.readFailed == unreadable);
    // A file that could not be read whole is not written, by start-up nor by the saves of
    // Setup and Add Map afterwards; a refused write leaves the file as it was.
    const platform::WriteOutcome later =
        settings::SettingsSaver(files, result).Save(result.filePath, maps);
    TOLVAN_FUZZ_CHECK(later.ok == !(unreadable || failWrites));
    if (unreadable) TOLVAN_FUZZ_CHECK(files.writeAttempts == 0);
    if (failWrites) TOLVAN_FUZZ_CHECK(files.files[kIni] == bytes);

    // From here on the file reads whole.
    if (unreadable) {
        files.unreadable.clear();
        files.files[kIni] = std::string(bytes);
    }

    if (maps.Count() > 2) {
        const settings::MapEntry& first = maps.At(2);
        const settings::MapLookup lookup = settings::LookupCommandLineMap(files, first.name);
        if (!unreadable) TOLVAN_FUZZ_CHECK(lookup.value == first.value);
    }

    files.failWrites = false;
    TOLVAN_FUZZ_CHECK(settings::SaveInI(files, result.filePath, maps).ok);
    const settings::SettingsContent again = settings::ParseSettings(files.files[kIni]);
    TOLVAN_FUZZ_CHECK(again.path == result.filePath);
    TOLVAN_FUZZ_CHECK(static_cast<int>(again.maps.size()) == maps.Count() - 2);
    for (std::size_t i = 0; i < again.maps.size(); ++i)
        TOLVAN_FUZZ_CHECK(again.maps[i] == maps.At(static_cast<int>(i) + 2));
}

void TypedAnswers(std::string_view bytes) {
    test_support::ScriptedToolkit toolkit({std::string(bytes), "7"});
    settings::MapList maps;
    maps.AddFixedEntries();
    const std::optional<settings::MapEntry> entry = settings::AskNewMap(toolkit);
    if (entry) (void)maps.Add(entry->name, entry->value);
    const std::string folder = settings::OneLineAnswer(bytes);

    test_support::FakeFileSystem files;
    TOLVAN_FUZZ_CHECK(settings::SaveInI(files, folder, maps).ok);
    const settings::SettingsContent again = settings::ParseSettings(files.files[kIni]);
    // Reading trims the blanks around a name and a folder; nothing else may change.
    TOLVAN_FUZZ_CHECK(again.path == std::string(text::Trim(folder)));
    // A user map named like a fixed entry, case aside, is never written.
    const std::string upper = entry ? text::UpperCase(entry->name) : std::string();
    if (!entry || upper == "  NONE" || upper == " ADD MAP") {
        TOLVAN_FUZZ_CHECK(again.maps.empty());
        return;
    }
    TOLVAN_FUZZ_CHECK(again.maps.size() == 1);
    TOLVAN_FUZZ_CHECK(again.maps[0].name == std::string(text::Trim(entry->name)));
    TOLVAN_FUZZ_CHECK(again.maps[0].value == 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadAndSave(bytes, false, false, '\\');
    LoadAndSave(bytes, false, true, '/');
    LoadAndSave(bytes, true, false, '\\');
    TypedAnswers(bytes);
    return 0;
}
