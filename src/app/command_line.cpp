#include "app/command_line.h"

#include <cstddef>
#include <vector>

#ifndef TOLVAN_VERSION
#define TOLVAN_VERSION "unknown"
#endif

namespace tolvan::app {

namespace {

constexpr std::string_view kProgram = "tolvan-viewer";

CommandLine BadUsage(std::string message) {
    CommandLine command;
    command.action = Action::BadUsage;
    command.error = std::move(message) + " (try " + std::string(kProgram) + " --help)";
    return command;
}

std::string Quoted(std::string_view text) {
    // Appended piece by piece: g++ 12 at -O3 takes "'" + std::string(text) for an overlapping
    // copy and warns (-Wrestrict), which a Release build with warnings as errors refuses.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    if (args.empty()) return {};

    CommandLine command;
    bool csv = false;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::vector<std::string_view> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded) {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--csv") {
            if (csv) return BadUsage("--csv is given twice");
            if (args.size() - i < 3) return BadUsage("--csv needs a VIEW and a FILE");
            const std::string_view view = args[i + 1];
            const std::optional<tables::ViewCode> code = tables::ParseViewCode(view);
            if (!code) {
                return BadUsage("unknown view " + Quoted(view) +
                                ": use 0 to 13, ru, damage, or acquired-, killed- or lost- "
                                "followed by cap, corvettes, fighters or noncombat");
            }
            csv = true;
            command.view = *code;
            command.file = args[i + 2];
            i += 2;
        } else if (arg == "--map") {
            if (command.mapName) return BadUsage("--map is given twice");
            if (i + 1 == args.size()) return BadUsage("--map needs a NAME");
            command.mapName = std::string(args[++i]);
        } else if (arg.starts_with("-")) {
            return BadUsage("unknown option " + Quoted(arg));
        } else {
            files.push_back(arg);
        }
    }

    // Asking for help or the version is answered whatever else stands on the line.
    if (help) {
        command = {};
        command.action = Action::ShowHelp;
        return command;
    }
    if (version) {
        command = {};
        command.action = Action::ShowVersion;
        return command;
    }
    if (csv) {
        if (!files.empty()) return BadUsage("unexpected argument " + Quoted(files.front()));
        command.action = Action::ExportCsv;
        return command;
    }
    if (command.mapName) return BadUsage("--map works only with --csv");
    if (files.size() > 1) {
        return BadUsage("unexpected argument " + Quoted(files[1]) + ": the window opens one FILE");
    }
    if (files.empty()) return {};  // "--" alone
    if (files.front().empty()) return BadUsage("the FILE to open is an empty name");
    command.action = Action::OpenWindow;
    command.file = files.front();
    return command;
}

std::vector<std::string_view> Arguments(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

std::string HelpText() {
    return "Usage:\n"
           "  tolvan-viewer                               open the window\n"
           "  tolvan-viewer FILE                          open the window on FILE\n"
           "  tolvan-viewer --csv VIEW FILE [--map NAME]  print one table of FILE as CSV\n"
           "  tolvan-viewer --help | --version\n"
           "\n"
           "The window shows Game_End_Stats.txt from the statistics folder that Setup\n"
           "keeps in TolvanV.ini in the working directory. FILE is a statistics file: its\n"
           "folder is the statistics folder for this run, and TolvanV.ini keeps its own.\n"
           "A statistics file dropped on the window opens the same way.\n"
           "\n"
           "In the table, Ctrl+C copies the whole table as tab-separated text, ready to\n"
           "paste into a spreadsheet. Its context menu (right click) holds Copy Table and\n"
           "Save Table as CSV..., which saves the same CSV as --csv.\n"
           "\n"
           "VIEW is a view code 0 to 13 or its name:\n"
           "   0 ru                   1 damage\n"
           "   2 acquired-cap         6 killed-cap          10 lost-cap\n"
           "   3 acquired-corvettes   7 killed-corvettes    11 lost-corvettes\n"
           "   4 acquired-fighters    8 killed-fighters     12 lost-fighters\n"
           "   5 acquired-noncombat   9 killed-noncombat    13 lost-noncombat\n"
           "\n"
           "--map NAME subtracts the initial fleet of map NAME from the ships' cost; the\n"
           "maps come from TolvanV.ini in the working directory, else the first-run maps.\n"
           "Nothing is written to disk in this mode.\n"
           "\n"
           "Exit status: 0 success, 1 FILE missing or unreadable, 2 bad usage or unknown\n"
           "map.\n";
}

std::string VersionText() {
    return "Tolvan Viewer " TOLVAN_VERSION "\n";
}

std::string ErrorLine(std::string_view message) {
    std::string line = std::string(kProgram) + ": ";
    for (const char c : message) line.push_back(c == '\r' || c == '\n' ? ' ' : c);
    return line + "\n";
}

}  // namespace tolvan::app
