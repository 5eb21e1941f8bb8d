#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/view_code.h"

namespace tolvan::app {

enum class Action { OpenWindow, ExportCsv, ShowHelp, ShowVersion, BadUsage };

// What the command line asks for.
struct CommandLine {
    Action action = Action::OpenWindow;
    tables::ViewCode view = tables::kNoView;  // ExportCsv
    std::string file;                         // ExportCsv; OpenWindow: the file to open, or empty
    std::optional<std::string> mapName;       // ExportCsv with --map
    std::string error;                        // BadUsage: one line saying what is wrong
};

// Reads the arguments that follow the program name:
//   (none)                          open the window
//   FILE                            open the window on the statistics file FILE
//   --csv VIEW FILE [--map NAME]    print one table of FILE as CSV (--map may come first)
//   --help | --version
// The two words after --csv and the one after --map are taken as they are, even when they
// begin with "-"; after "--" every word is a FILE.
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// The arguments of main() after the program name.
[[nodiscard]] std::vector<std::string_view> Arguments(int argc, char** argv);

[[nodiscard]] std::string HelpText();
[[nodiscard]] std::string VersionText();

// "tolvan-viewer: " and the message, on one line whatever the message holds.
[[nodiscard]] std::string ErrorLine(std::string_view message);

}  // namespace tolvan::app
