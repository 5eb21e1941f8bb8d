/*
 * Checks how the words of a command line become an action with its fields, and how the error, help
 * and version texts read. The parsing rules stand in tables: a row holds the words and what must
 * come of them, and a loop parses each row, compares the action first and then the fields that
 * matter for it. A new rule is therefore mostly a new row. The calls that name no program get the
 * viewer, which can open a window; those with kStats get the twin that has none, and some tests
 * run both to show where they agree or part.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvan::app {
namespace {

// Rows fill these fields by position, so a new field goes at the end with a default, or the rows
// would shift. The defaults let a short row such as the one for --help stop after its action.
struct ParseCase {
    // Views are enough here because the words are string literals, which outlive the table.
    std::vector<std::string_view> args;
    Action action;
    // Compared only for ExportCsv. Rows for other actions write -1 here merely to reach the fields
    // behind it.
    tables::ViewCode view = tables::kNoView;
    // With OpenWindow an empty name means that no file was asked for, as for an empty line or a
    // lone "--". An empty FILE word on the line is refused instead, except straight after --csv
    // VIEW, where it is kept as given.
    std::string file = {};
    // Tells no --map at all (nullopt) from --map with an empty name, which holds "".
    std::optional<std::string> mapName = {};
    std::string errorPart = {};  // BadUsage: a part of the error line
    std::optional<std::string> with = {};
};

TEST(ParseCommandLine, Cases) {
    // A view is given by number or by name: "killed-fighters" and 8 are the same view, as are "ru"
    // and 0. The numbers end at 13, so 14 and -1 are unknown, and names are matched with their
    // case, so "RU" is unknown too. A word starting with "-" is an option unless it follows "--"
    // or stands where --csv or --map expects its value, which is why "-" alone is refused but
    // "--csv 1 -" names a file.
    const ParseCase cases[] = {
        {{}, Action::OpenWindow},
        {{"--help"}, Action::ShowHelp},
        {{"-h"}, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion},
        {{"--csv", "0", "Game_End_Stats.txt"}, Action::ExportCsv, 0, "Game_End_Stats.txt"},
        {{"--csv", "killed-fighters", "a.txt"}, Action::ExportCsv, 8, "a.txt"},
        {{"--csv", "13", "C:\\Sierra\\HomeWorld\\x.txt"},
         Action::ExportCsv,
         13,
         "C:\\Sierra\\HomeWorld\\x.txt"},
        {{"--csv", "ru", "s.txt", "--map", "Scattered"},
         Action::ExportCsv,
         0,
         "s.txt",
         "Scattered"},
        {{"--map", "Talas", "--csv", "damage", "s.txt"}, Action::ExportCsv, 1, "s.txt", "Talas"},
        // The words after --csv and --map are taken as they are.
        {{"--csv", "1", "--map"}, Action::ExportCsv, 1, "--map"},
        {{"--csv", "1", "-", "--map", "--help"}, Action::ExportCsv, 1, "-", "--help"},
        {{"--csv", "1", "s.txt", "--map", ""}, Action::ExportCsv, 1, "s.txt", ""},
        {{"--csv", "1", ""}, Action::ExportCsv, 1, ""},
        // Help and version are answered whatever else stands on the line.
        {{"--csv", "0", "s.txt", "--help"}, Action::ShowHelp},
        {{"--version", "--csv", "0", "s.txt"}, Action::ShowVersion},
        {{"--help", "--version"}, Action::ShowHelp},
        {{"--csv"}, Action::BadUsage, -1, "", std::nullopt, "--csv needs a VIEW and a FILE"},
        {{"--csv", "0"}, Action::BadUsage, -1, "", std::nullopt, "--csv needs a VIEW and a FILE"},
        {{"--csv", "14", "s.txt"}, Action::BadUsage, -1, "", std::nullopt, "unknown view '14'"},
        {{"--csv", "RU", "s.txt"}, Action::BadUsage, -1, "", std::nullopt, "unknown view 'RU'"},
        {{"--csv", "-1", "s.txt"}, Action::BadUsage, -1, "", std::nullopt, "unknown view '-1'"},
        {{"--csv", "0", "a.txt", "b.txt"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "unexpected argument 'b.txt'"},
        {{"--csv", "0", "a", "--csv", "1", "b"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "--csv is given twice"},
        {{"--csv", "0", "a", "--map"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "--map needs a NAME"},
        {{"--csv", "0", "a", "--map", "x", "--map", "y"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "--map is given twice"},
        {{"--map", "Talas"}, Action::BadUsage, -1, "", std::nullopt, "--map works only with --csv"},
        {{"--cvs", "0", "a"}, Action::BadUsage, -1, "", std::nullopt, "unknown option '--cvs'"},
        {{"-"}, Action::BadUsage, -1, "", std::nullopt, "unknown option '-'"},
        // One FILE opens the window on it; the window opens one file only.
        {{"Game_End_Stats.txt"}, Action::OpenWindow, -1, "Game_End_Stats.txt"},
        {{"C:\\Sierra\\HomeWorld\\Ann_DIED_STATS.txt"},
         Action::OpenWindow,
         -1,
         "C:\\Sierra\\HomeWorld\\Ann_DIED_STATS.txt"},
        {{"../games/x y.txt"}, Action::OpenWindow, -1, "../games/x y.txt"},
        {{"--", "-odd.txt"}, Action::OpenWindow, -1, "-odd.txt"},
        {{"--", "--csv"}, Action::OpenWindow, -1, "--csv"},
        {{"--"}, Action::OpenWindow},
        {{"a.txt", "--help"}, Action::ShowHelp},
        {{"a.txt", "b.txt"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "unexpected argument 'b.txt': the window opens one FILE"},
        {{"--", "a.txt", "b.txt"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "unexpected argument 'b.txt'"},
        {{""}, Action::BadUsage, -1, "", std::nullopt, "the FILE to open is an empty name"},
        {{"a.txt", "--map", "Talas"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "--map works only with --csv"},
        {{"a.txt", "--csv", "0", "b.txt"},
         Action::BadUsage,
         -1,
         "",
         std::nullopt,
         "unexpected argument 'a.txt'"},
        {{"-x.txt"}, Action::BadUsage, -1, "", std::nullopt, "unknown option '-x.txt'"},
    };
    for (const ParseCase& c : cases) {
        std::string line;
        // The brackets make empty words and spaces inside words visible in a failure: --csv 1 and
        // an empty FILE read as "[--csv] [1] [] ".
        for (const std::string_view arg : c.args) line += "[" + std::string(arg) + "] ";
        SCOPED_TRACE(line);
        const CommandLine command = ParseCommandLine(c.args);
        // A wrong action ends the whole test here, so later rows do not run until it is mended;
        // the checks below choose their fields by the action and would only add noise. The
        // parser's error is printed because an unexpected BadUsage explains itself there.
        ASSERT_EQ(command.action, c.action) << command.error;
        if (c.action == Action::ExportCsv) {
            EXPECT_EQ(command.view, c.view);
            EXPECT_EQ(command.file, c.file);
            EXPECT_EQ(command.mapName, c.mapName);
        }
        if (c.action == Action::OpenWindow) {
            EXPECT_EQ(command.file, c.file);
            // A map name belongs to a CSV export, so opening a window must leave it unset.
            EXPECT_EQ(command.mapName, std::nullopt);
        }
        if (c.action == Action::BadUsage) {
            // Only a part of the message is compared, so its wording may change around that part.
            // An empty part would be found in any text, so every BadUsage row has to give one.
            EXPECT_NE(command.error.find(c.errorPart), std::string::npos) << command.error;
        } else {
            EXPECT_EQ(command.error, "");
        }
    }
}

// The modes that use the history, and --history with every mode.
struct HistoryCase {
    std::vector<std::string_view> args;
    Action action;
    // Compared for every row that is not BadUsage, so the modes without paths also prove that none
    // are left behind. The order is that of the command line.
    std::vector<std::string> paths = {};
    // IDs start at 1 and need 64 bits: 9223372036854775 must come through whole, while
    // 99999999999999999999 is beyond the largest 64-bit value, 9223372036854775807, and must be
    // refused rather than wrapped or cut. "1x" shows that the whole word has to be a number.
    std::optional<std::int64_t> gameId = {};
    // Stays nullopt without --history. The option takes the next word whatever it looks like, so
    // "--players --history --games" lists players from a file called "--games" and is no clash of
    // two modes.
    std::optional<std::string> history = {};
    std::string errorPart = {};  // BadUsage: a part of the error line
    // In a row, {} here means no --with, while "" means --with for the player with the empty name;
    // the two must not be swapped.
    std::optional<std::string> with = {};
};

TEST(ParseCommandLine, HistoryModes) {
    // Two modes on one line are refused, whether they differ or the same one is repeated, with
    // "cannot be used together" for the first and "twice" for the second. --game is no mode: it
    // goes with --csv, where it replaces FILE, or with --story, which cannot do without it.
    const HistoryCase cases[] = {
        {{"--import", "a.txt"}, Action::ImportFiles, {"a.txt"}},
        {{"--import", "games/", "b.txt", "--history", "h.db"},
         Action::ImportFiles,
         {"games/", "b.txt"},
         std::nullopt,
         "h.db"},
        {{"--history", "h.db", "--import", "--", "-odd.txt"},
         Action::ImportFiles,
         {"-odd.txt"},
         std::nullopt,
         "h.db"},
        {{"--games"}, Action::ListGames},
        {{"--check"}, Action::CheckHistory},
        {{"--history", "h.db", "--repair"}, Action::RepairHistory, {}, std::nullopt, "h.db"},
        {{"--check", "--repair"},
         Action::BadUsage,
         {},
         std::nullopt,
         std::nullopt,
         "--check and --repair cannot be used together"},
        {{"--repair", "x"},
         Action::BadUsage,
         {},
         std::nullopt,
         std::nullopt,
         "unexpected argument 'x'"},
        {{"--players", "--history", "--games"}, Action::ListPlayers, {}, std::nullopt, "--games"},
        {{"--csv", "0", "--game", "12"}, Action::ExportCsv, {}, 12},
        {{"--game", "3", "--csv", "ru", "--map", "Talas"}, Action::ExportCsv, {}, 3},
        {{"--csv", "1", "--game", "9223372036854775", "--history", "x"},
         Action::ExportCsv,
         {},
         9223372036854775,
         "x"},
        {{"--history", "h.db"}, Action::OpenWindow, {}, std::nullopt, "h.db"},
        {{"--history", "h.db", "f.txt"}, Action::OpenWindow, {}, std::nullopt, "h.db"},
        {{"--games", "--help"}, Action::ShowHelp},
        {{"--import"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "--import needs"},
        {{"--import", ""}, Action::BadUsage, {}, std::nullopt, std::nullopt, "empty name"},
        {{"--games", "x"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "unexpected"},
        {{"--players", "--games"},
         Action::BadUsage,
         {},
         std::nullopt,
         std::nullopt,
         "--players and --games cannot be used together"},
        {{"--import", "a", "--csv", "0", "b"},
         Action::BadUsage,
         {},
         std::nullopt,
         std::nullopt,
         "cannot be used together"},
        {{"--games", "--games"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "twice"},
        {{"--history"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "--history needs"},
        {{"--history", "", "--games"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "empty"},
        {{"--history", "a", "--history", "b"},
         Action::BadUsage,
         {},
         std::nullopt,
         std::nullopt,
         "--history is given twice"},
        {{"--csv", "0", "--game"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "ID"},
        {{"--csv", "0", "--game", "0"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "'0'"},
        {{"--csv", "0", "--game", "-3"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "'-3'"},
        {{"--csv", "0", "--game", "1x"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "'1x'"},
        {{"--csv", "0", "--game", "99999999999999999999"},
         Action::BadUsage,
         {},
         std::nullopt,
         std::nullopt,
         "whole number above 0"},
        {{"--csv", "0", "a.txt", "--game", "2"},
         Action::BadUsage,
         {},
         std::nullopt,
         std::nullopt,
         "not both"},
        {{"--game", "2"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "only with --csv"},
        {{"--story", "--game", "7"}, Action::ShowStory, {}, 7},
        {{"--game", "7", "--story", "--history", "h"}, Action::ShowStory, {}, 7, "h"},
        {{"--story"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "--story needs --game ID"},
        {{"--story", "--game", "0"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "'0'"},
        {{"--story", "--game", "2", "x"}, Action::BadUsage, {}, {}, {}, "unexpected argument 'x'"},
        {{"--story", "--story"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "twice"},
        {{"--story", "--csv", "0", "--game", "1"}, Action::BadUsage, {}, {}, {}, "together"},
        {{"--games", "--map", "x"}, Action::BadUsage, {}, std::nullopt, std::nullopt, "--map"},
        {{"--players", "--with", "Ann"}, Action::ListPlayers, {}, {}, {}, {}, "Ann"},
        // The player whose name is empty.
        {{"--players", "--with", ""}, Action::ListPlayers, {}, {}, {}, {}, ""},
        {{"--with", "", "--players", "--history", "h"}, Action::ListPlayers, {}, {}, "h", {}, ""},
        {{"--players", "--with"}, Action::BadUsage, {}, {}, {}, "--with needs a player's NAME"},
        {{"--players", "--with", "a", "--with", "b"}, Action::BadUsage, {}, {}, {}, "twice"},
    };
    for (const HistoryCase& c : cases) {
        std::string line;
        for (const std::string_view arg : c.args) line += "[" + std::string(arg) + "] ";
        SCOPED_TRACE(line);
        const CommandLine command = ParseCommandLine(c.args);
        ASSERT_EQ(command.action, c.action) << command.error;
        if (c.action == Action::BadUsage) {
            EXPECT_NE(command.error.find(c.errorPart), std::string::npos) << command.error;
            // A refused line has no fields worth comparing, so the row ends here.
            continue;
        }
        EXPECT_EQ(command.error, "");
        EXPECT_EQ(command.paths, c.paths);
        EXPECT_EQ(command.gameId, c.gameId);
        // A help request needs no history file, so what the parser leaves in that field is not
        // pinned down.
        if (c.action != Action::ShowHelp) {
            EXPECT_EQ(command.history, c.history);
        }
        EXPECT_EQ(command.with, c.with);
    }
}

// --again keeps with an import the files deleted from the history earlier; anywhere on the
// line, only with --import.
TEST(ParseCommandLine, AgainGoesWithImportAlone) {
    // The expected paths stand beside the flag because --again must be taken out of them wherever
    // it appears, yet stay a path after "--". In "--import --again" it does not count as a path,
    // so the import still lacks one.
    struct Case {
        std::vector<std::string_view> args;
        Action action;
        bool again = false;
        std::vector<std::string> paths = {};
        std::string errorPart = {};
    };
    const Case cases[] = {
        {{"--import", "--again", "a.txt"}, Action::ImportFiles, true, {"a.txt"}},
        {{"--again", "--import", "a.txt", "b/"}, Action::ImportFiles, true, {"a.txt", "b/"}},
        {{"--import", "a.txt", "--again"}, Action::ImportFiles, true, {"a.txt"}},
        {{"--import", "a.txt"}, Action::ImportFiles, false, {"a.txt"}},
        {{"--import", "--", "--again"}, Action::ImportFiles, false, {"--again"}},
        {{"--import", "--again"}, Action::BadUsage, false, {}, "--import needs"},
        {{"--again", "a.txt"}, Action::BadUsage, false, {}, "--again works only with --import"},
        {{"--games", "--again"}, Action::BadUsage, false, {}, "--again works only with --import"},
        {{"--import", "--again", "--again", "a"}, Action::BadUsage, false, {}, "given twice"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string_view arg : c.args) line += "[" + std::string(arg) + "] ";
        SCOPED_TRACE(line);
        // Importing needs no window, so both programs must answer each row alike. That holds for
        // "--again a.txt" too: the twin names the misplaced --again, not its missing window.
        for (const Program& program : {kViewer, kStats}) {
            const CommandLine command = ParseCommandLine(c.args, program);
            ASSERT_EQ(command.action, c.action) << command.error;
            if (c.action == Action::BadUsage) {
                EXPECT_NE(command.error.find(c.errorPart), std::string::npos) << command.error;
                // Goes on to the other program with the same row, not to the next row.
                continue;
            }
            EXPECT_EQ(command.again, c.again);
            EXPECT_EQ(command.paths, c.paths);
        }
    }
}

// These three lines open a window in the viewer. The twin must turn them into a usage error that
// points to its own help, while the modes that need no window work as before.
TEST(ParseCommandLine, TheTwinWithoutAWindowWantsAMode) {
    const std::vector<std::vector<std::string_view>> windowOnly = {
        {}, {"a.txt"}, {"--history", "h"}};
    for (const auto& args : windowOnly) {
        const CommandLine command = ParseCommandLine(args, kStats);
        EXPECT_EQ(command.action, Action::BadUsage);
        EXPECT_NE(command.error.find("(try tolvan-stats --help)"), std::string::npos)
            << command.error;
    }
    EXPECT_EQ(ParseCommandLine({"--games"}, kStats).action, Action::ListGames);
    EXPECT_EQ(ParseCommandLine({"--csv", "0", "a.txt"}, kStats).action, Action::ExportCsv);
    // The program given to ErrorLine sets the name in front, so a script's log shows which of the
    // two spoke.
    EXPECT_EQ(ErrorLine("x", kStats), "tolvan-stats: x\n");
}

TEST(ParseCommandLine, TakesTheArgumentsAfterTheProgramName) {
    char program[] = "tolvan-viewer";
    char csv[] = "--csv";
    char view[] = "ru";
    // Laid out as main() receives it, with the null pointer after the last argument.
    char* argv[] = {program, csv, view, nullptr};
    EXPECT_EQ(Arguments(3, argv), (std::vector<std::string_view>{"--csv", "ru"}));
    // The count decides where the arguments end, not the null pointer: with a count of 1 only the
    // program name is there, though the array holds more.
    EXPECT_TRUE(Arguments(1, argv).empty());
}

TEST(ErrorLine, IsOneLineNamingTheProgram) {
    EXPECT_EQ(ErrorLine("x.txt: file not found"), "tolvan-viewer: x.txt: file not found\n");
    // Each carriage return and each line feed becomes one space, so "\r\n" leaves two. The only
    // line break left is the one that ends the message.
    EXPECT_EQ(ErrorLine("a\r\nb\nc\rd"), "tolvan-viewer: a  b c d\n");
}

// Fits a terminal of 80 columns, every line ended.
void ExpectNarrowLines(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // This has to be an ASSERT: with no line end found, end + 1 would wrap round to 0 and the
        // loop would start over for ever. It leaves only this helper, not the calling test.
        ASSERT_NE(end, std::string::npos) << "the last line is not ended";
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
        // No line may end in a space. For an empty line, end - 1 would be the previous line's end,
        // or lie before the text, so the line feed itself is looked at instead.
        EXPECT_NE(text[end == start ? end : end - 1], ' ') << text.substr(start, end - start);
        start = end + 1;
    }
}

TEST(HelpText, ListsEveryWayToUseTheProgram) {
    const std::string text = HelpText();
    // The runs of spaces after "tolvan-viewer" and "tolvan-viewer FILE" matter: they match the
    // usage lines that have nothing more before their description, which the longer forms would
    // otherwise satisfy.
    for (const char* part : {"  tolvan-viewer    ",
                             "  tolvan-viewer FILE    ",
                             "--csv VIEW FILE [--map NAME]",
                             "--help | --version",
                             "dropped",
                             "Ctrl+C",
                             "tab-separated",
                             "context menu",
                             "Copy Table",
                             "Save Table as CSV...",
                             "the game folder stays the one Setup set",
                             "11 lost-corvettes",
                             "--csv VIEW --game ID [--map NAME]",
                             "--import PATH...",
                             "--games",
                             "--players",
                             "--check",
                             "--repair",
                             "HISTORY.damaged-YYYYMMDD-HHMMSS",
                             "--history FILE",
                             "tolvan-stats",
                             "history.sqlite",
                             "UTC"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    // A file opened from elsewhere never moves the game folder.
    EXPECT_EQ(text.find("for this run"), std::string::npos);
    ExpectNarrowLines(text);
}

TEST(HelpText, OfTheTwinSaysItHasNoWindow) {
    const std::string text = HelpText(kStats);
    for (const char* part :
         {"  tolvan-stats --csv VIEW FILE [--map NAME]", "window-less twin of tolvan-viewer",
          "--import PATH...", "--games", "--players", "--check", "--repair", "--history FILE",
          "killed-fighters"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    // The leading spaces and the FILE right after the name pick out the usage line for opening a
    // window, so the --csv line, which also has a FILE, does not trip this.
    EXPECT_EQ(text.find("  tolvan-stats FILE"), std::string::npos);
    EXPECT_EQ(text.find("Ctrl+C"), std::string::npos);
    ExpectNarrowLines(text);
}

TEST(VersionText, NamesTheProgramAndItsVersion) {
    const std::string text = VersionText();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the name.
    EXPECT_EQ(text.rfind("Tolvan Viewer ", 0), 0u) << text;
    EXPECT_EQ(text.find("unknown"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace tolvan::app
