/*
 * Checks how settings text is parsed, loaded, written and saved, using an in-memory file system so
 * that exact bytes and write counts can be compared. ParseSettings turns text into an optional
 * path and a list of maps. LoadSettings does the same from the file, adds the maps to a MapList
 * that already holds the two fixed entries, and reports the folder in use and the outcome of a
 * save it made. SettingsLines and SaveInI go the other way. SettingsSaver needs the LoadResult of
 * start-up, because a failed read there makes it refuse later saves.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fake_file_system.h"

namespace tolvan::settings {
namespace {

using test_support::FakeFileSystem;
using namespace std::string_literals;

const std::string kIni(stats::kSettingsFileName);
// Both folders already end with their separator, because a first run returns and writes the folder
// exactly as given here. The separator is passed along with the folder, so the rules of both
// platforms can be tested on either one.
const PathDefaults kWindows{"C:\\Sierra\\HomeWorld\\", '\\'};
const PathDefaults kPosix{"/home/ann/.wine/drive_c/Sierra/HomeWorld/", '/'};

// Compares names exactly, so a user map called "none" is kept although it resembles a fixed entry.
// The order of the list is preserved, which lets callers check the sorting too.
std::vector<MapEntry> UserMaps(const MapList& maps) {
    std::vector<MapEntry> user;
    for (const MapEntry& e : maps.Entries()) {
        if (e.name != kNoneEntry && e.name != kAddMapEntry) user.push_back(e);
    }
    return user;
}

// LoadSettings and SettingsLines are tested with a list in which the fixed entries are already
// present. They take positions 0 and 1, so counts in the tests are two higher than the number of
// user maps.
MapList FixedList() {
    MapList maps;
    maps.AddFixedEntries();
    return maps;
}

// An empty optional path means that no PATH line was found, while an empty string means that a
// PATH line had no value. The two must stay distinct.
struct ParseCase {
    const char* what;
    // A std::string and not a C string, because one case contains zero bytes that would otherwise
    // end the text early.
    std::string text;
    std::optional<std::string> path;
    std::vector<MapEntry> maps;
};

// A key counts only at the very start of a line and in capitals. MAP needs a second colon; the
// name before it loses its outer spaces and the number is read from what follows. For "  1 200 RU"
// the blanks are skipped and reading stops at the R, giving 1200; no digits give 0. Halves go to
// the even neighbour, so 12.5 gives 12 and 13.5 gives 14. The range applies after rounding:
// 2147483647.5 becomes 2147483648 and the map is dropped, while later lines are still read.
TEST(ParseSettings, ReadsPathAndMapLinesByTheLineRules) {
    const ParseCase cases[] = {
        {"the usual file",
         "PATH: D:\\Games\\HW\r\nMAP: Scattered: 1575\r\n",
         "D:\\Games\\HW",
         {{"Scattered", 1575}}},
        {"no blanks", "MAP:Talas:1660", std::nullopt, {{"Talas", 1660}}},
        {"lower-case keys are not keys", "path: X\r\nmap: a: 1\r\nMap: b: 2\r\n", std::nullopt, {}},
        {"a later PATH replaces an earlier one", "PATH: A\r\nPATH: B\r\npath: C\r\n", "B", {}},
        {"PATH value trimmed of spaces only", "PATH:   D:\\HW \t  ", "D:\\HW \t", {}},
        {"empty PATH", "PATH:", "", {}},
        {"PATHS is not PATH", "PATHS: x\r\nMAPS: a: 1\r\n", std::nullopt, {}},
        {"MAP without a second colon", "MAP: x\r\nMAP:\r\n", std::nullopt, {}},
        {"value without a number", "MAP: Foo: abc", std::nullopt, {{"Foo", 0}}},
        {"empty value", "MAP: Foo:", std::nullopt, {{"Foo", 0}}},
        {"name trimmed, value after the second colon",
         "MAP:   Twin Peaks  :  1 200 RU",
         std::nullopt,
         {{"Twin Peaks", 1200}}},
        {"further colons belong to the value", "MAP: a: 7: 9", std::nullopt, {{"a", 7}}},
        {"empty name", "MAP:: 5", std::nullopt, {{"", 5}}},
        {"tabs stay in the name", "MAP:\tTab\t: 3", std::nullopt, {{"\tTab\t", 3}}},
        {"halves round to even",
         "MAP: a: 12.5\nMAP: b: 13.5\nMAP: c: -2.5",
         std::nullopt,
         {{"a", 12}, {"b", 14}, {"c", -2}}},
        {"hexadecimal and exponent",
         "MAP: h: &H10\rMAP: e: 1.5E3",
         std::nullopt,
         {{"h", 16}, {"e", 1500}}},
        {"the 32-bit edges fit",
         "MAP: hi: 2147483647\r\nMAP: lo: -2147483648",
         std::nullopt,
         {{"hi", 2147483647}, {"lo", -2147483647 - 1}}},
        {"beyond 32 bits adds no map",
         "MAP: big: 99999999999\r\nMAP: over: 2147483648\r\nMAP: under: -2147483649\r\n"
         "MAP: half: 2147483647.5\r\nMAP: huge: 1E999\r\nMAP: ok: 1\r\n",
         std::nullopt,
         {{"ok", 1}}},
        {"LF-only and lone CR line ends",
         "PATH: /srv/hw\nMAP: a: 1\rMAP: b: 2\n",
         "/srv/hw",
         {{"a", 1}, {"b", 2}}},
        {"byte order mark before the first line", "\xEF\xBB\xBFPATH: D:\\HW\r\n", "D:\\HW", {}},
        {"binary bytes are other lines",
         "\x00\x01\xFFPATH: no\r\nPATH: yes\x00z\r\n\x7F"s,
         "yes\x00z"s,
         {}},
        {"blank lines and leading spaces",
         "\r\n   PATH: no\r\n\r\n MAP: a: 1\r\n",
         std::nullopt,
         {}},
        {"empty file", "", std::nullopt, {}},
    };
    // The streamed description is what identifies a failing row, since the expectations are shared
    // by the whole table.
    for (const ParseCase& c : cases) {
        const SettingsContent content = ParseSettings(c.text);
        EXPECT_EQ(content.path, c.path) << c.what;
        EXPECT_EQ(content.maps, c.maps) << c.what;
    }
}

// Each of the two lines carries a run of 1 << 20, or 1048576, characters. The number after the
// long name must still be found, and a path made of digits must stay text.
TEST(ParseSettings, SurvivesAHugeLine) {
    std::string text =
        "MAP: " + std::string(1 << 20, 'x') + ": 12\r\nPATH: " + std::string(1 << 20, '9') + "\r\n";
    const SettingsContent content = ParseSettings(text);
    // Stops the test here if the map is absent, because the next lines index the list.
    ASSERT_EQ(content.maps.size(), 1u);
    EXPECT_EQ(content.maps[0].name.size(), std::size_t{1} << 20);
    EXPECT_EQ(content.maps[0].value, 12);
    // The path is dereferenced next, which needs a value to be present.
    ASSERT_TRUE(content.path);
    EXPECT_EQ(content.path->size(), std::size_t{1} << 20);
}

// When fileAfter equals file, the row also states that start-up made no save.
struct LoadCase {
    const char* what;
    std::string file;
    PathDefaults defaults;
    // The folder in use, with the separator appended, which can differ from the path stored in the
    // file.
    std::string filePath;
    std::vector<MapEntry> maps;  // the user maps in list order
    std::string fileAfter;       // the settings file after start-up
};

// The appended separator lives only in memory: "D:\Games\HW" is used as "D:\Games\HW\" but the
// file keeps its bytes. Only a path ending in the statistics file's name causes a rewrite. Then
// the name is cut off, so "Game_End_Stats.txt" alone leaves an empty path in the file and a bare
// separator in use. A rewrite also turns LF line ends into CR LF.
TEST(LoadSettings, TakesTheFolderAndMapsFromTheFile) {
    const LoadCase cases[] = {
        {"a folder without its separator keeps it off in the file",
         "PATH: D:\\Games\\HW\r\nMAP: Scattered: 1575\r\n",
         kWindows,
         "D:\\Games\\HW\\",
         {{"Scattered", 1575}},
         "PATH: D:\\Games\\HW\r\nMAP: Scattered: 1575\r\n"},
        {"the separator of the platform is appended",
         "PATH: D:\\Games\\HW\r\n",
         kPosix,
         "D:\\Games\\HW/",
         {},
         "PATH: D:\\Games\\HW\r\n"},
        {"a folder that ends with the separator",
         "PATH: /srv/hw/\r\n",
         kPosix,
         "/srv/hw/",
         {},
         "PATH: /srv/hw/\r\n"},
        {"the statistics file's name is cut off and written back",
         "PATH: C:\\Sierra\\HomeWorld\\Game_End_Stats.txt\r\nMAP: Talas: 1660\r\n",
         kWindows,
         "C:\\Sierra\\HomeWorld\\",
         {{"Talas", 1660}},
         "PATH: C:\\Sierra\\HomeWorld\\\r\nMAP: Talas: 1660\r\n"},
        {"the cut ignores case, the separator is appended after it",
         "PATH: /home/ann/hw/game_end_stats.TXT\n",
         kPosix,
         "/home/ann/hw/",
         {},
         "PATH: /home/ann/hw/\r\n"},
        {"the name alone leaves an empty folder",
         "PATH: Game_End_Stats.txt",
         kWindows,
         "\\",
         {},
         "PATH: \r\n"},
        {"no PATH line at all", "MAP: a: 1\r\n", kWindows, "\\", {{"a", 1}}, "MAP: a: 1\r\n"},
        {"lower-case keys are ignored",
         "path: X\r\nmap: a: 1\r\n",
         kPosix,
         "/",
         {},
         "path: X\r\nmap: a: 1\r\n"},
        {"maps are sorted, user fixed names kept in memory",
         "PATH: x\r\nMAP: talas: 2\r\nMAP:   none: 3\r\nMAP: Alpha: 1\r\nMAP: x\r\n"
         "MAP: Big: 99999999999\r\n",
         kWindows,
         "x\\",
         {{"Alpha", 1}, {"none", 3}, {"talas", 2}},
         "PATH: x\r\nMAP: talas: 2\r\nMAP:   none: 3\r\nMAP: Alpha: 1\r\nMAP: x\r\n"
         "MAP: Big: 99999999999\r\n"},
    };
    for (const LoadCase& c : cases) {
        FakeFileSystem files;
        files.files[kIni] = c.file;
        // A fresh list for each row, since loading adds to the list it is given.
        MapList maps = FixedList();
        const LoadResult result = LoadSettings(files, maps, c.defaults);
        EXPECT_EQ(result.filePath, c.filePath) << c.what;
        EXPECT_EQ(UserMaps(maps), c.maps) << c.what;
        EXPECT_EQ(files.files[kIni], c.fileAfter) << c.what;
        EXPECT_FALSE(result.firstRun) << c.what;
        EXPECT_FALSE(result.readFailed) << c.what;
        // A save is reported exactly when the row expects different bytes, so an unneeded rewrite
        // with the same contents would be caught too.
        EXPECT_EQ(result.save.has_value(), c.file != c.fileAfter) << c.what;
        EXPECT_FALSE(result.SaveFailed()) << c.what;
        // Sorting applies to the user maps only. The fixed entries must stay in front even when a
        // user map such as "Alpha" or "none" is loaded.
        EXPECT_EQ(maps.At(0).name, kNoneEntry) << c.what;
        EXPECT_EQ(maps.At(1).name, kAddMapEntry) << c.what;
    }
}

// With no settings file, the default folder and two default maps are taken into use and also
// written at once.
TEST(LoadSettings, FirstRunWritesTheDefaults) {
    for (const PathDefaults& defaults : {kWindows, kPosix}) {
        FakeFileSystem files;
        MapList maps = FixedList();
        const LoadResult result = LoadSettings(files, maps, defaults);
        EXPECT_TRUE(result.firstRun);
        EXPECT_EQ(result.filePath, defaults.firstRunFolder);
        // The parentheses around the vector are needed: the macro would otherwise take the commas
        // inside the braces as separators between its arguments.
        EXPECT_EQ(UserMaps(maps), (std::vector<MapEntry>{{"Scattered", 1575}, {"Talas", 1660}}));
        ASSERT_TRUE(result.save);
        EXPECT_TRUE(result.save->ok);
        EXPECT_EQ(files.files[kIni], "PATH: " + defaults.firstRunFolder +
                                         "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");
    }
}

// The failed write must not undo the load: the folder and maps are usable for this run even though
// nothing was stored.
TEST(LoadSettings, AFailedFirstSaveIsReportedAndTheDefaultsStayInUse) {
    FakeFileSystem files;
    files.failWrites = true;
    MapList maps = FixedList();
    const LoadResult result = LoadSettings(files, maps, kWindows);
    EXPECT_TRUE(result.firstRun);
    EXPECT_TRUE(result.SaveFailed());
    EXPECT_EQ(result.save->error, "Permission denied");
    EXPECT_EQ(result.filePath, "C:\\Sierra\\HomeWorld\\");
    // Two fixed entries plus the two default maps.
    EXPECT_EQ(maps.Count(), 4);
    EXPECT_TRUE(files.files.empty());
}

// The path ends in the statistics file's name, which is what makes start-up attempt a rewrite at
// all.
TEST(LoadSettings, AFailedRewriteLeavesTheOldFile) {
    FakeFileSystem files;
    const std::string old = "PATH: C:\\HW\\GAME_END_STATS.TXT\r\nMAP: a: 1\r\n";
    files.files[kIni] = old;
    files.failWrites = true;
    MapList maps = FixedList();
    const LoadResult result = LoadSettings(files, maps, kWindows);
    // One attempt and no retry after the failure.
    EXPECT_EQ(files.writeAttempts, 1);
    EXPECT_TRUE(result.SaveFailed());
    // The shortened folder is used in memory although the file still holds the long form.
    EXPECT_EQ(result.filePath, "C:\\HW\\");
    EXPECT_EQ(files.files[kIni], old);
}

struct UnreadableCase {
    const char* what;
    std::string partial;  // what came through before the fault
    std::string filePath;
    std::vector<MapEntry> maps;
};

// The defaults replace the contents only when nothing at all came through. In the second row the
// last line breaks off at "MAP: b", has no second colon and so adds no map. In the third row the
// list stays empty, because a part that was read is not topped up with default maps.
TEST(LoadSettings, AnUnreadableFileIsNeverWritten) {
    const UnreadableCase cases[] = {
        {"nothing read: the defaults, in memory",
         "",
         "C:\\Sierra\\HomeWorld\\",
         {{"Scattered", 1575}, {"Talas", 1660}}},
        {"a part read: that part", "PATH: D:\\HW\r\nMAP: a: 5\r\nMAP: b", "D:\\HW\\", {{"a", 5}}},
        {"a part naming the statistics file: cut, not written",
         "PATH: D:\\HW\\Game_End_Stats.txt\r\n",
         "D:\\HW\\",
         {}},
    };
    for (const UnreadableCase& c : cases) {
        FakeFileSystem files;
        files.unreadable[kIni] = {c.partial};
        MapList maps = FixedList();
        const LoadResult result = LoadSettings(files, maps, kWindows);
        EXPECT_TRUE(result.readFailed) << c.what;
        EXPECT_EQ(result.readError, "Input/output error") << c.what;
        // The file exists, so this must not pass for a first run, which would write the defaults
        // over it.
        EXPECT_FALSE(result.firstRun) << c.what;
        EXPECT_FALSE(result.save) << c.what;
        // Writes would succeed here, so the count of zero shows that LoadSettings held back, even
        // in the row whose path would normally be cut and written back.
        EXPECT_EQ(files.writeAttempts, 0) << c.what;
        EXPECT_EQ(result.filePath, c.filePath) << c.what;
        EXPECT_EQ(UserMaps(maps), c.maps) << c.what;
    }
}

// Only the last character is compared with the given separator. Doubled separators are not
// reduced, and an empty folder becomes the separator alone.
TEST(FolderWithSeparator, AppendsTheSeparatorWhenTheFolderLacksIt) {
    struct Case {
        const char* folder;
        char separator;
        const char* filePath;
    };
    const Case cases[] = {
        {"D:\\HW", '\\', "D:\\HW\\"},
        {"D:\\HW\\", '\\', "D:\\HW\\"},
        {"/srv/hw", '/', "/srv/hw/"},
        {"/srv/hw/", '/', "/srv/hw/"},
        {"D:\\HW\\", '/', "D:\\HW\\/"},  // only the platform's own separator counts
        {"/srv/hw//", '/', "/srv/hw//"},
        {"", '/', "/"},
        {" ", '\\', " \\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderWithSeparator(c.folder, c.separator), c.filePath) << c.folder;
    }
}

// Seven maps are added but five are written: names equal to a fixed entry apart from case are left
// out. The list sorts as it grows, so the lines do not follow the order of the calls.
TEST(SettingsLines, WritesPathThenUserMapsInListOrder) {
    MapList maps = FixedList();
    (void)maps.Add("Talas", 1660);
    (void)maps.Add("  none", 5);    // a user map that looks like the fixed entry
    (void)maps.Add(" ADD MAP", 6);  // likewise
    (void)maps.Add("Neg", -5);
    (void)maps.Add("Zero", 0);
    (void)maps.Add("Twin; Peaks", 1200);
    (void)maps.Add("  NONE ", 7);  // not the fixed name: the trailing space counts
    // A number that is not negative has a blank before it, and a minus sign takes the place of
    // that blank, hence "Zero: 0" but "Neg:-5".
    const std::vector<std::string> expected = {
        "PATH: D:\\HW",     "MAP:   NONE : 7",        "MAP: Neg:-5",
        "MAP: Talas: 1660", "MAP: Twin; Peaks: 1200", "MAP: Zero: 0",
    };
    EXPECT_EQ(SettingsLines("D:\\HW", maps), expected);
}

// The lowest 32-bit value is spelled -2147483647 - 1 because the literal 2147483648 does not fit
// an int before it is negated. It is written without a blank after the colon and must still be
// read back.
TEST(SaveInI, WritesThroughTheFileSystemAndReadsBackTheSame) {
    FakeFileSystem files;
    MapList maps = FixedList();
    (void)maps.Add("Scattered", 1575);
    (void)maps.Add("Twin; Peaks", 1200);
    (void)maps.Add("Low", -2147483647 - 1);
    const platform::WriteOutcome saved = SaveInI(files, "/srv/hw/", maps);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(files.files[kIni],
              "PATH: /srv/hw/\r\nMAP: Low:-2147483648\r\nMAP: Scattered: 1575\r\n"
              "MAP: Twin; Peaks: 1200\r\n");

    // Loads into a second list, so that equal entries can only come from the file.
    MapList again = FixedList();
    const LoadResult loaded = LoadSettings(files, again, kPosix);
    EXPECT_EQ(loaded.filePath, "/srv/hw/");
    EXPECT_EQ(again.Entries(), maps.Entries());
    // Still the one write by SaveInI: loading a file that was just saved must not rewrite it.
    EXPECT_EQ(files.writes, 1);
}

// SaveInI hands the reason of the file system to its caller unchanged, and the earlier contents
// survive.
TEST(SaveInI, AFailedSaveReturnsTheErrorAndKeepsTheOldFile) {
    FakeFileSystem files;
    files.files[kIni] = "PATH: old\r\n";
    files.failWrites = true;
    MapList maps = FixedList();
    const platform::WriteOutcome saved = SaveInI(files, "new", maps);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "Permission denied");
    EXPECT_EQ(files.files[kIni], "PATH: old\r\n");
}

// The refusal depends on whether the read at start-up failed, not on what it yielded: the last row
// got no text and is refused as well. After a first run saving is allowed, since there was no file
// to lose.
TEST(SettingsSaver, NeverReplacesAFileThatStartUpCouldNotRead) {
    struct Case {
        const char* what;
        std::optional<std::string> file;  // no settings file when empty
        bool unreadable;
        std::optional<std::string> written;  // the file after the saves, when they are made
    };
    const Case cases[] = {
        {"a file read at start-up", "PATH: old\r\nMAP: a: 1\r\n", false,
         "PATH: D:\\New\r\nMAP: a: 1\r\nMAP: Gauntlet: 900\r\n"},
        {"a first run", std::nullopt, false,
         "PATH: D:\\New\r\nMAP: Gauntlet: 900\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n"},
        {"a file that could not be read", "PATH: old\r\nMAP: a: 1\r\n", true, std::nullopt},
        {"a file that gave nothing before it failed", "", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFileSystem files;
        // A row without a file sets neither map, which makes LoadSettings see a first run.
        if (c.file && c.unreadable) files.unreadable[kIni] = {*c.file};
        if (c.file && !c.unreadable) files.files[kIni] = *c.file;
        MapList maps = FixedList();
        const LoadResult loaded = LoadSettings(files, maps, kWindows);
        // Start-up may already have written: one attempt in the first-run row, none in the row
        // with a readable file. The later check counts from here.
        const int attempts = files.writeAttempts;
        (void)maps.Add("Gauntlet", 900);

        const SettingsSaver saver(files, loaded);
        // Saving twice shows that the refusal lasts and is not used up by the first call.
        for (int save = 0; save < 2; ++save) {  // Setup, then Add Map
            const platform::WriteOutcome saved = saver.Save("D:\\New", maps);
            EXPECT_EQ(saved.ok, c.written.has_value());
            EXPECT_EQ(saved.error, c.written ? "" : kNotReadReason);
        }
        if (c.written) {
            // Each of the two saves reaches the file system, with no check for unchanged contents.
            EXPECT_EQ(files.writeAttempts, attempts + 2);
            EXPECT_EQ(files.files[kIni], *c.written);
        } else {
            EXPECT_EQ(files.writeAttempts, 0);
            // Uses contains because the index operator would create the entry it is looking for.
            EXPECT_FALSE(files.files.contains(kIni));
            EXPECT_EQ(files.unreadable[kIni].partial, *c.file);
        }
    }
}

// Start-up reads the file normally and writes fail only afterwards, so the error must be that of
// the write and not the saver's own refusal.
TEST(SettingsSaver, PassesOnTheFailureOfAWrite) {
    FakeFileSystem files;
    files.files[kIni] = "PATH: old\r\n";
    MapList maps = FixedList();
    const LoadResult loaded = LoadSettings(files, maps, kWindows);
    files.failWrites = true;
    const platform::WriteOutcome saved = SettingsSaver(files, loaded).Save("new", maps);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "Permission denied");
    EXPECT_EQ(files.files[kIni], "PATH: old\r\n");
}

// The advice about the folder belongs to write failures only. An empty reason is replaced by a
// sentence saying that it is unknown, and an empty file name by TolvanV.ini. The check with rfind
// at position 0 asks only whether the message starts with the given text.
TEST(SettingsMessages, SayWhatFailedWhereWhyAndWhatToDo) {
    const std::string advice =
        "TolvanV.ini is kept in the folder the program is started from: move the program to a "
        "folder you can write to, or start it from one.\r\n";
    EXPECT_EQ(SaveFailureMessage("Permission denied", "C:\\Program Files\\Tolvan\\TolvanV.ini"),
              "The settings could not be saved to C:\\Program Files\\Tolvan\\TolvanV.ini.\r\n"
              "Permission denied\r\n" +
                  advice + "The changes stay in use until the program ends.");
    EXPECT_EQ(SaveFailureMessage("", "/opt/tolvan/TolvanV.ini"),
              "The settings could not be saved to /opt/tolvan/TolvanV.ini.\r\n"
              "The reason is unknown.\r\n" +
                  advice + "The changes stay in use until the program ends.");
    // A file that could not be read is left alone on purpose: no advice about the folder.
    EXPECT_EQ(SaveFailureMessage(kNotReadReason, "/home/kit/TolvanV.ini"),
              "The settings could not be saved to /home/kit/TolvanV.ini.\r\n"
              "It could not be read at start-up, so it is not replaced.\r\n"
              "The changes stay in use until the program ends.");
    // Without a full name, the file's own.
    EXPECT_EQ(SaveFailureMessage("Permission denied", "")
                  .rfind("The settings could not be saved to TolvanV.ini.\r\n", 0),
              0u);
    EXPECT_EQ(ReadFailureMessage("Input/output error"),
              "The settings file TolvanV.ini could not be read.\r\nInput/output error\r\n"
              "It has not been changed.");
    EXPECT_EQ(kSettingsErrorTitle, "Error");
}

}  // namespace
}  // namespace tolvan::settings
