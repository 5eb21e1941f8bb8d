/*
 * Checks how a map name from the command line is resolved to its value. LookupCommandLineMap reads
 * the settings file, or uses the first-run maps if no file exists, and returns either a value or a
 * one-line error. Unlike the sorted list, it matches names exactly, and it leaves the file system
 * untouched.
 */
#include "settings/map_lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/settings_file.h"
#include "support/fake_file_system.h"

namespace tolvan::settings {
namespace {

using test_support::FakeFileSystem;

const std::string kIni(stats::kSettingsFileName);

// A row expects either a value with an empty error or no value with the full message.
struct LookupCase {
    const char* what;
    std::optional<std::string> file;  // no file when empty
    const char* name;
    std::optional<std::int32_t> value;
    std::string error;
};

TEST(LookupCommandLineMap, FindsTheExactNameInTheSettingsOrTheFirstRunMaps) {
    const std::string saved =
        "PATH: D:\\HW\r\nMAP: Talas: 1700\r\nMAP: Alpha: 5\r\n"
        "MAP: Alpha: 6\r\nMAP: Big: 99999999999\r\n";
    // The known names are listed in sorted order, not file order, with duplicates kept. "Big" is
    // missing because its value exceeds 32 bits. A file that exists without maps does not bring
    // back the first-run maps. In the last row both characters of the line break become blanks,
    // giving "a  b".
    const LookupCase cases[] = {
        {"a saved map", saved, "Talas", 1700, ""},
        {"the first of two equal names", saved, "Alpha", 5, ""},
        {"case matters", saved, "talas", std::nullopt,
         "unknown map 'talas'; known maps: Alpha, Alpha, Talas"},
        {"a value out of range is no map", saved, "Big", std::nullopt,
         "unknown map 'Big'; known maps: Alpha, Alpha, Talas"},
        {"the fixed entries are not maps", saved, "  None", std::nullopt,
         "unknown map '  None'; known maps: Alpha, Alpha, Talas"},
        {"a file without maps", "PATH: D:\\HW\r\n", "Talas", std::nullopt,
         "unknown map 'Talas'; no maps are known"},
        {"no file: the first-run maps", std::nullopt, "Scattered", 1575, ""},
        {"no file, unknown name", std::nullopt, "Gauntlet", std::nullopt,
         "unknown map 'Gauntlet'; known maps: Scattered, Talas"},
        {"the error stays one line", std::nullopt, "a\r\nb", std::nullopt,
         "unknown map 'a  b'; known maps: Scattered, Talas"},
    };
    for (const LookupCase& c : cases) {
        // Each row gets its own file system, so no settings file carries over to the next.
        FakeFileSystem files;
        if (c.file) files.files[kIni] = *c.file;
        const MapLookup lookup = LookupCommandLineMap(files, c.name);
        EXPECT_EQ(lookup.value, c.value) << c.what;
        EXPECT_EQ(lookup.error, c.error) << c.what;
        EXPECT_EQ(files.writeAttempts, 0) << c.what;
        // A lookup without a settings file must not create one.
        EXPECT_EQ(files.Exists(kIni), c.file.has_value()) << c.what;
    }
}

TEST(LookupCommandLineMap, AnUnreadableSettingsFileIsAnError) {
    FakeFileSystem files;
    // The part that could be read does contain Talas, but a partial file is not searched: a value
    // from it must not pass for a full lookup.
    files.unreadable[kIni] = {"MAP: Talas: 1660\r\n"};
    const MapLookup lookup = LookupCommandLineMap(files, "Talas");
    EXPECT_EQ(lookup.value, std::nullopt);
    EXPECT_EQ(lookup.error, "cannot read the settings file TolvanV.ini: Input/output error");
    // The flag separates a read failure from an unknown name without parsing the message.
    EXPECT_TRUE(lookup.unreadable);
    EXPECT_EQ(files.writeAttempts, 0);
}

}  // namespace
}  // namespace tolvan::settings
