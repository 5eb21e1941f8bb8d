/*
 * Follows a new map from the two input boxes to the settings file. AskNewMap asks for a name and
 * then a value, and gives an entry only if both are usable. AddAndSave puts that entry into the
 * MapList, selects it and has a SettingsSaver write the list. The saver is built from the result
 * of the earlier load, so a failed read at start-up blocks later writes. A save that fails is
 * reported in the result but does not take the map out of the list.
 */
#include "settings/add_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "settings/settings_file.h"
#include "support/fake_file_system.h"
#include "support/scripted_toolkit.h"

namespace tolvan::settings {
namespace {

using test_support::FakeFileSystem;
using test_support::InputCall;
using test_support::ScriptedToolkit;

// Both boxes must open with an empty default answer. The title has no leading space, unlike the
// list entry " Add Map".
const InputCall kNamePrompt{"Enter Map Name", "Add Map", ""};
const InputCall kValuePrompt{"Enter Map Initial Ships RU value", "Add Map", ""};

// No entry in added means the input was refused or cancelled; prompts tells at which box the
// asking stopped.
struct AskCase {
    const char* what;
    std::deque<std::string> answers;
    std::optional<MapEntry> added;
    std::size_t prompts;
};

TEST(AskNewMap, TakesTheNameAsTypedAndAPositiveValue) {
    // Colons separate the fields of a MAP line and line breaks end it, so neither may survive in a
    // name. In the value, blanks are skipped: " 1 2 RU" reads as 12. Rounding comes before the
    // upper limit is tested, so 2147483647.5 becomes 2147483648 and is refused, while the lower
    // limit looks at the unrounded number.
    const AskCase cases[] = {
        {"colons become semicolons", {"Twin: Peaks", "1200"}, MapEntry{"Twin; Peaks", 1200}, 2},
        {"every colon", {"a::b:", "1e3"}, MapEntry{"a;;b;", 1000}, 2},
        {"blanks kept as typed", {"  Lead  ", "7"}, MapEntry{"  Lead  ", 7}, 2},
        {"a tab becomes a blank", {"\t", "3"}, std::nullopt, 1},
        {"pasted line breaks become blanks",
         {"Twin\r\nPeaks", "1200"},
         MapEntry{"Twin  Peaks", 1200},
         2},
        {"a pasted settings line stays in the name",
         {"Twin\nMAP: Evil: 9", "5"},
         MapEntry{"Twin MAP; Evil; 9", 5},
         2},
        {"a line break inside the value", {"X", "12\r\n00"}, MapEntry{"X", 1200}, 2},
        {"the leading number is read", {"X", " 1 2 RU"}, MapEntry{"X", 12}, 2},
        {"a comma ends the number", {"X", "1,500"}, MapEntry{"X", 1}, 2},
        {"hexadecimal", {"X", "&H10"}, MapEntry{"X", 16}, 2},
        {"halves to even", {"X", "12.5"}, MapEntry{"X", 12}, 2},
        {"the largest 32-bit value", {"X", "2147483647"}, MapEntry{"X", 2147483647}, 2},
        // Above 0 before rounding is what counts, so a fraction adds a map worth 0.
        {"a fraction above 0", {"X", "0.4"}, MapEntry{"X", 0}, 2},
        {"no number", {"Twin: Peaks", "abc"}, std::nullopt, 2},
        {"negative", {"X", "-5"}, std::nullopt, 2},
        {"zero", {"X", "0"}, std::nullopt, 2},
        {"beyond 32 bits", {"X", "99999999999"}, std::nullopt, 2},
        {"rounds beyond 32 bits", {"X", "2147483647.5"}, std::nullopt, 2},
        {"Cancel at the value", {"X", ""}, std::nullopt, 2},
        {"Cancel at the name", {""}, std::nullopt, 1},
        {"blanks only", {"   ", "5"}, std::nullopt, 1},
    };
    for (const AskCase& c : cases) {
        ScriptedToolkit toolkit(c.answers);
        EXPECT_EQ(AskNewMap(toolkit), c.added) << c.what;
        // A wrong count must end the test here, since the lines below index into inputs.
        ASSERT_EQ(toolkit.inputs.size(), c.prompts) << c.what;
        EXPECT_EQ(toolkit.inputs[0], kNamePrompt) << c.what;
        if (c.prompts > 1) {
            EXPECT_EQ(toolkit.inputs[1], kValuePrompt) << c.what;
        }
        // Refused input is dropped silently, with no message box.
        EXPECT_TRUE(toolkit.messages.empty()) << c.what;
    }
}

TEST(AddAndSave, AddsSelectsAndWritesTheNewMap) {
    FakeFileSystem files;
    MapList maps;
    // The fixed entries take positions 0 and 1 and the first-run maps Scattered and Talas take 2
    // and 3, so "Twin; Peaks" must land at 4.
    maps.AddFixedEntries();
    maps.AddAll(FirstRunMaps());
    maps.Select(1);  // " Add Map", which started the adding

    ScriptedToolkit toolkit({"Twin: Peaks", "1200"});
    const auto entry = AskNewMap(toolkit);
    // The entry is dereferenced next, so an empty result has to stop the test.
    ASSERT_TRUE(entry);
    const AddedMap added = AddAndSave(maps, *entry, SettingsSaver(files, {}), "C:\\HW\\");

    EXPECT_EQ(added.position, 4);
    EXPECT_EQ(maps.Selection(), 4);
    EXPECT_EQ(maps.SelectedValue(), 1200);
    EXPECT_TRUE(added.save.ok);
    // The two fixed entries are not written, and the maps appear in list order with CR LF after
    // every line.
    EXPECT_EQ(files.files[std::string(stats::kSettingsFileName)],
              "PATH: C:\\HW\\\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n"
              "MAP: Twin; Peaks: 1200\r\n");
}

TEST(AddAndSave, AFailedSaveKeepsTheMapInUse) {
    FakeFileSystem files;
    files.files[std::string(stats::kSettingsFileName)] = "PATH: old\r\n";
    files.failWrites = true;
    MapList maps;
    maps.AddFixedEntries();
    // Two fixed entries and the new map make the count of 3, even though nothing reaches the file.
    const AddedMap added =
        AddAndSave(maps, {"Gauntlet", 900}, SettingsSaver(files, {}), "C:\\HW\\");
    EXPECT_FALSE(added.save.ok);
    EXPECT_EQ(added.save.error, "Permission denied");
    EXPECT_EQ(maps.SelectedValue(), 900);
    EXPECT_EQ(maps.Count(), 3);
    EXPECT_EQ(files.files[std::string(stats::kSettingsFileName)], "PATH: old\r\n");
}

TEST(AddAndSave, AFileStartUpCouldNotReadIsNotReplacedAndTheMapStaysInUse) {
    FakeFileSystem files;
    const std::string ini(stats::kSettingsFileName);
    // The part that came through looks like complete settings, yet it must not be taken as such:
    // saving over the file would lose whatever followed the fault.
    files.unreadable[ini] = {"PATH: D:\\HW\r\nMAP: Mine: 5"};
    MapList maps;
    maps.AddFixedEntries();
    const LoadResult loaded = LoadSettings(files, maps, {"C:\\Sierra\\HomeWorld\\", '\\'});
    ASSERT_TRUE(loaded.readFailed);
    const AddedMap added =
        AddAndSave(maps, {"Gauntlet", 900}, SettingsSaver(files, loaded), "D:\\HW");
    EXPECT_FALSE(added.save.ok);
    EXPECT_EQ(added.save.error, kNotReadReason);
    EXPECT_EQ(maps.SelectedValue(), 900);
    // Zero attempts shows that the saver refused by itself, before the file system was asked to
    // write.
    EXPECT_EQ(files.writeAttempts, 0);
    // Looked up with contains, because indexing the map would create the very entry that must be
    // absent.
    EXPECT_FALSE(files.files.contains(ini));
    EXPECT_EQ(files.unreadable[ini].partial, "PATH: D:\\HW\r\nMAP: Mine: 5");
}

}  // namespace
}  // namespace tolvan::settings
