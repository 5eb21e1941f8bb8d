#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/view_code.h"

namespace tolvan::app {

enum class Action {
    OpenWindow,
    ExportCsv,
    ImportFiles,
    ListGames,
    ListPlayers,
    ShowStory,
    CheckHistory,
    RepairHistory,
    ShowHelp,
    ShowVersion,
    BadUsage,
};

// Which of the two programs reads the command line: the viewer, or its twin without a window
// that has every command-line mode and links no toolkit.
struct Program {
    std::string_view name;
    bool window = false;
};
inline constexpr Program kViewer{"tolvan-viewer", true};
inline constexpr Program kStats{"tolvan-stats", false};

// What the command line asks for.
struct CommandLine {
    Action action = Action::OpenWindow;
    tables::ViewCode view = tables::kNoView;  // ExportCsv
    std::string file;  // ExportCsv without --game; OpenWindow: the file to open, or empty
    std::optional<std::int64_t> gameId;  // ExportCsv with --game, ShowStory: the kept file's id
    std::optional<std::string> mapName;  // ExportCsv with --map
    std::optional<std::string> with;     // ListPlayers with --with: only the games NAME played
    std::vector<std::string> paths;      // ImportFiles: files and folders
    bool again = false;  // ImportFiles with --again: keep files the player deleted earlier too
    std::optional<std::string> history;  // --history: the database instead of the default
    std::string error;                   // BadUsage: one line saying what is wrong
};

// Reads the arguments that follow the program name:
//   (none)                            open the window
//   FILE                              open the window on the statistics file FILE
//   --csv VIEW FILE [--map NAME]      print one table of FILE as CSV (--map may come first)
//   --csv VIEW --game ID [--map NAME] the same for a file kept in the history
//   --import [--again] PATH...        keep statistics files in the history (--again: those
//                                     deleted from it earlier too)
//   --games | --players               list the history's files or players' totals as CSV
//   --players --with NAME             the totals over only the games NAME played
//   --story --game ID                 the story of the game of a kept file as CSV
//   --check | --repair                say whether the history is sound; write a new one of
//                                     what can still be read from it
//   --history FILE                    with any of them: the history database to use
//   --help | --version
// The word after --csv (and the next one unless it is --game) and those after --map, --with and
// --history are taken as they are, even when they begin with "-"; after "--" every word is a
// FILE or PATH.
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string_view>& args,
                                           const Program& program = kViewer);

// The arguments of main() after the program name.
[[nodiscard]] std::vector<std::string_view> Arguments(int argc, char** argv);

[[nodiscard]] std::string HelpText(const Program& program = kViewer);
[[nodiscard]] std::string VersionText();

// "tolvan-viewer: " (or the other program's name) and the message, on one line whatever the
// message holds.
[[nodiscard]] std::string ErrorLine(std::string_view message, const Program& program = kViewer);

}  // namespace tolvan::app
