/*
 * Runs the CSV export against a fake file system and compares the exit status and the text meant
 * for each output stream. The tests of ExportCsv put the statistics file and the settings file
 * TolvanV.ini into the fake, or mark them unreadable with a reason, and hand over a CommandLine
 * built by Export. Status 0 comes with a table and no error; status 1 stands for a file that
 * cannot be used and 2 for a wrong request, both with one error line and no table.
 */
#include "app/csv_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_file_system.h"

namespace tolvan::app {
namespace {

using test_support::FakeFileSystem;

// One player with nothing but ships, so the cost is the only figure of view 0 that is not 0.
constexpr const char* kStats =
    "Player Name: Ann\r\n"
    "Total Acquired Ships: 12\r\n"
    "DESTROYER: 2\r\n"
    "SCOUT: 10\r\n";

// Builds the command directly and so goes round ParseCommandLine. A map name that no settings know
// can thus reach ExportCsv, which has to check it itself.
CommandLine Export(tables::ViewCode view, std::string file,
                   std::optional<std::string> mapName = std::nullopt) {
    CommandLine command;
    command.action = Action::ExportCsv;
    command.view = view;
    command.file = std::move(file);
    command.mapName = std::move(mapName);
    return command;
}

// The expected row of view 0 for kStats: the name, zeros, and the cost as the last cell.
std::string ShipCostLine(const std::string& cost) {
    return "Ann,0,0,0,0,0,0,0,0,0,0," + cost + "\n";
}

TEST(ExportCsv, ShipCostLessTheMapOfTheCommandLine) {
    // 2 x 1350 + 10 x 35 = 3050.
    struct Case {
        // With nullopt nothing is taken off, and the cost stays 3050.
        std::optional<std::string> map;
        const char* settings;  // TolvanV.ini, or none for the first run
        std::string cost;
    };
    // The map's value is subtracted from 3050: 1575 leaves 1475, 1660 leaves 1390 and 50 leaves
    // 3000. The result is not held at zero, so 5000 gives -1950.
    const Case cases[] = {
        {std::nullopt, nullptr, "3050"},
        {"Scattered", nullptr, "1475"},  // first-run map, 1575
        {"Talas", nullptr, "1390"},      // first-run map, 1660
        {"Home", "PATH: C:\\HW\r\nMAP: Home: 50\r\n", "3000"},
        {"Big", "MAP: Big: 5000\r\n", "-1950"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map.value_or("(no map)"));
        FakeFileSystem files;
        files.files["s.txt"] = kStats;
        // Without the file the export knows the first-run maps, Scattered and Talas.
        if (c.settings) files.files["TolvanV.ini"] = c.settings;
        const ExportOutcome outcome = ExportCsv(Export(0, "s.txt", c.map), files);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        // The row is found by its name and not by counting lines, because a heading may hold line
        // breaks inside quotes, as the last test of this file shows.
        const std::size_t secondLine = outcome.out.rfind("Ann,");
        ASSERT_NE(secondLine, std::string::npos) << outcome.out;
        // Runs to the end of the output, so anything after the player's row would fail too.
        EXPECT_EQ(outcome.out.substr(secondLine), ShipCostLine(c.cost));
        // A first run through the command line must not create the settings file.
        EXPECT_EQ(files.writeAttempts, 0);
    }
}

TEST(ExportCsv, Failures) {
    struct Case {
        const char* what;
        CommandLine command;
        bool statsThere;
        // Read only when statsThere is true; the rows with a missing file pass true merely to fill
        // the place.
        bool statsReadable;
        const char* settings;
        int status;
        std::string err;
        // Last and with a default, so that only the row about unreadable settings has to give it.
        bool settingsReadable = true;
    };
    // A settings file replaces the first-run maps instead of adding to them: with only Home in it,
    // Talas is unknown. The last row fixes the order of the checks, the map before the statistics
    // file, so its status is 2 and not 1.
    const Case cases[] = {
        {"missing file", Export(1, "gone.txt"), false, true, nullptr, 1,
         "tolvan-viewer: gone.txt: file not found\n"},
        {"unreadable file", Export(1, "s.txt"), true, false, nullptr, 1,
         "tolvan-viewer: s.txt: cannot be read: Permission denied\n"},
        {"unknown map", Export(0, "s.txt", "Nowhere"), true, true, nullptr, 2,
         "tolvan-viewer: unknown map 'Nowhere'; known maps: Scattered, Talas\n"},
        {"first-run map absent from the settings file", Export(0, "s.txt", "Talas"), true, true,
         "MAP: Home: 50\r\n", 2, "tolvan-viewer: unknown map 'Talas'; known maps: Home\n"},
        {"unreadable settings file", Export(0, "s.txt", "Talas"), true, true,
         "MAP: Talas: 1660\r\n", 1,
         "tolvan-viewer: cannot read the settings file TolvanV.ini: Bad\n", false},
        {"unknown map comes before a missing file", Export(0, "gone.txt", "Nowhere"), false, true,
         nullptr, 2, "tolvan-viewer: unknown map 'Nowhere'; known maps: Scattered, Talas\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFileSystem files;
        if (c.statsThere && c.statsReadable) files.files["s.txt"] = kStats;
        if (c.statsThere && !c.statsReadable) {
            // The second string is the reason, which has to come back in the error line.
            files.unreadable["s.txt"] = {"Player Name: A", "Permission denied"};
        }
        if (c.settings && c.settingsReadable) files.files["TolvanV.ini"] = c.settings;
        if (c.settings && !c.settingsReadable)
            files.unreadable["TolvanV.ini"] = {c.settings, "Bad"};
        const ExportOutcome outcome = ExportCsv(c.command, files);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.err);
        // No part of a table may come out before a failure.
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(files.writeAttempts, 0);
    }
}

TEST(ExportCsv, EmptyTextGivesTheFrameWithOneEmptyRow) {
    // TableCsv is called directly because ExportCsv refuses a text without a player. The heading
    // is followed by a row whose single cell is empty, hence the second line end.
    EXPECT_EQ(TableCsv(Export(5, "empty.txt"), "", std::nullopt), "Name\n\n");
}

// The window shows a file without a player as it is, but the command line is no place to
// take it for a game: one line naming the file, and status 1.
TEST(ExportCsv, AFileWithoutAPlayerIsAnError) {
    // The random bytes hold a zero byte, at which a plain literal would be cut, so their length of
    // 11 is given.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"random bytes", std::string("\x8f\x03\xff\0\x91Qz\r\x07\xee\x10", 11)},
        {"a README", "# Tolvan Viewer\n\nShows the statistics of a game.\n"},
        {"only other lines", "Total Acquired Ships: 3\r\nDESTROYER: 2\r\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        FakeFileSystem files;
        files.files["x.txt"] = text;
        const ExportOutcome outcome = ExportCsv(Export(0, "x.txt"), files);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err,
                  "tolvan-viewer: x.txt: holds no player, so it is not a statistics file\n");
    }
}

TEST(ExportCsv, BinaryBytesAndHugeLinesGoThrough) {
    std::string text = "Player Name: A,\"b\"\r\n";
    // A single line of 1048576 bytes that means nothing to the reader. The damage line after it
    // must still count for the same player.
    text += std::string(1 << 20, '\x01');
    text += "\r\nTotal Damage to Player 0: 5\r\n";
    // Begins with a zero byte, so the length has to be given here as well.
    text += std::string("\0\xff\xfe", 3) + "\r\n";
    FakeFileSystem files;
    files.files["odd.txt"] = text;
    const ExportOutcome outcome = ExportCsv(Export(1, "odd.txt"), files);
    EXPECT_EQ(outcome.status, 0);
    // Cells with a comma, a quote or a line break are quoted, and quotes inside are doubled: A,"b"
    // becomes "A,""b""". The player has no time of death, which is written as 0.
    EXPECT_EQ(outcome.out, "Name,\"Time of\nDeath\",\"Damage\nvs 0\"\n\"A,\"\"b\"\"\",0,5\n");
}

}  // namespace
}  // namespace tolvan::app
