/*
 * Turns a program's arguments into one CommandLine value, and builds the help, version and error
 * texts as strings for the caller to print. Arguments makes views of argv, and ParseCommandLine
 * scans them once, collecting options, modes and loose words, then checks the combination and
 * fills in the action. A usage error at either stage leaves through BadUsage, which gives a
 * command holding only the error. The Program passed in supplies the name used in the texts, and
 * its window flag decides whether opening a window is a possible outcome and which paragraphs the
 * help shows.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/default_paths.h"

#ifndef TOLVAN_VERSION
// Must be a string literal, quotes included, when the build defines it: VersionText joins it to
// its neighbours by literal concatenation, which does not compile with a bare number or a pointer.
#define TOLVAN_VERSION "unknown"
#endif

namespace tolvan::app {

namespace {

// Starts from a fresh CommandLine, so options read before the error do not reach the caller. The
// hint is added here, so messages come without a closing full stop: "--map needs a NAME" ends as
// "--map needs a NAME (try NAME --help)", with the program's name in place of the second NAME.
CommandLine BadUsage(std::string message, const Program& program) {
    CommandLine command;
    command.action = Action::BadUsage;
    command.error = std::move(message) + " (try " + std::string(program.name) + " --help)";
    return command;
}

// The quotes make an empty or blank word visible in a message: an empty argument shows as ''.
// Quotes inside the text are not escaped.
std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A kept file's id: a whole number above 0, digits only.
std::optional<std::int64_t> ParseGameId(std::string_view text) {
    // The length limit stands in for an overflow check: the largest 18-digit number,
    // 999999999999999999, is well below the 64-bit maximum of about 9.2e18. Leading zeros count
    // towards the 18, so "007" gives 7, but nineteen characters are refused whatever their value.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t id = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    // Only zeros can end here, such as "0" or "000", since a minus sign has already failed the
    // digit test.
    if (id < 1) return std::nullopt;
    return id;
}

}  // namespace

// Works in two stages. The loop takes the words in order and returns at the first one it cannot
// accept; rules about which options go together wait until the loop is done, because options may
// come in either order (--map before --csv, for instance). Values are copied into strings, while
// modes, files and csvFile are views that live only as long as args.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args, const Program& program) {
    const auto bad = [&program](std::string message) {
        return BadUsage(std::move(message), program);
    };
    if (args.empty() && !program.window) {
        return bad("give a mode: --csv, --import, --games, --players, --check or --repair");
    }
    // Only a program with a window gets this far without arguments; a default CommandLine is its
    // answer.
    if (args.empty()) return {};

    CommandLine command;
    std::vector<std::string_view> modes;  // the mode options given, in order
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::optional<std::string_view> csvFile;
    std::vector<std::string_view> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded) {
            files.push_back(arg);
        } else if (arg == "--") {
            // From here on each word is a file, even one that looks like an option, so "-- -x.txt"
            // names the file -x.txt. Without the "--", a word starting with a dash, a lone "-"
            // included, is refused as an unknown option.
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--csv") {
            if (std::find(modes.begin(), modes.end(), arg) != modes.end()) {
                return bad("--csv is given twice");
            }
            // Guards the read of args[i + 1] below. Only VIEW is required at this point: a missing
            // FILE is reported after the loop, when it is known whether --game was given.
            if (i + 1 == args.size()) return bad("--csv needs a VIEW and a FILE (or --game ID)");
            const std::string_view view = args[i + 1];
            const std::optional<tables::ViewCode> code = tables::ParseViewCode(view);
            if (!code) {
                return bad("unknown view " + Quoted(view) +
                           ": use 0 to 13, ru, damage, or acquired-, killed- or lost- "
                           "followed by cap, corvettes, fighters or noncombat");
            }
            modes.push_back(arg);
            command.view = *code;
            ++i;
            // The word after VIEW is the FILE, unless the table comes from the history.
            if (i + 1 < args.size() && args[i + 1] != "--game" && !command.gameId) {
                // Any word but --game is taken here, even one that begins with a dash, so --map
                // belongs after FILE or before --csv. With "--game 5 --csv ru x" the id is already
                // known, so x is left to the loop and later reported as unexpected; "--csv ru x
                // --game 5" takes x as the FILE and fails on having both.
                csvFile = args[++i];
            }
        } else if (arg == "--game") {
            if (command.gameId) return bad("--game is given twice");
            if (i + 1 == args.size()) return bad("--game needs the ID of a kept file");
            // The index moves on before the parse, so args[i] in the message below is the refused
            // word itself.
            command.gameId = ParseGameId(args[++i]);
            if (!command.gameId) {
                return bad(
                    "--game needs the ID of a kept file, a whole number above 0 as "
                    "--games lists them, not " +
                    Quoted(args[i]));
            }
        } else if (arg == "--map") {
            if (command.mapName) return bad("--map is given twice");
            if (i + 1 == args.size()) return bad("--map needs a NAME");
            // The next word is the value whatever it looks like: "--map --csv" asks for a map
            // called "--csv". The test for a repeat asks whether the optional is set, not whether
            // its text is empty, so an empty name counts as given.
            command.mapName = std::string(args[++i]);
        } else if (arg == "--with") {
            if (command.with) return bad("--with is given twice");
            if (i + 1 == args.size()) return bad("--with needs a player's NAME");
            // An empty name is a player's name like any other: --players lists it.
            command.with = std::string(args[++i]);
        } else if (arg == "--history") {
            if (command.history) return bad("--history is given twice");
            if (i + 1 == args.size()) return bad("--history needs a FILE");
            command.history = std::string(args[++i]);
            if (command.history->empty()) return bad("the --history FILE is an empty name");
        } else if (arg == "--again") {
            if (command.again) return bad("--again is given twice");
            command.again = true;
        } else if (arg == "--import" || arg == "--games" || arg == "--players" ||
                   arg == "--check" || arg == "--repair") {
            // Compares text, not position, so modes never holds the same option twice. Two entries
            // after the loop therefore mean two different modes.
            if (std::find(modes.begin(), modes.end(), arg) != modes.end()) {
                return bad(std::string(arg) + " is given twice");
            }
            modes.push_back(arg);
        } else if (arg.starts_with("-")) {
            return bad("unknown option " + Quoted(arg));
        } else {
            // An empty argument also lands here, as it does not start with a dash; the import and
            // window branches refuse it by name later.
            files.push_back(arg);
        }
    }

    // Asking for help or the version is answered whatever else stands on the line.
    if (help || version) {
        // A fresh value again, so nothing else from the line is passed on. It comes before the
        // combination checks, so "--map X --help" shows the help instead of complaining that --csv
        // is absent. Help wins when both are asked for.
        CommandLine answer;
        answer.action = help ? Action::ShowHelp : Action::ShowVersion;
        return answer;
    }
    if (modes.size() > 1) {
        return bad(std::string(modes[0]) + " and " + std::string(modes[1]) +
                   " cannot be used together");
    }
    // Without a mode this is an empty view, which equals none of the option names, so the four
    // checks below also refuse their options when no mode is given. --history has no such check,
    // as it goes with any mode and with the window.
    const std::string_view mode = modes.empty() ? std::string_view() : modes.front();
    if (command.mapName && mode != "--csv") return bad("--map works only with --csv");
    if (command.gameId && mode != "--csv") return bad("--game works only with --csv");
    if (command.with && mode != "--players") return bad("--with works only with --players");
    if (command.again && mode != "--import") return bad("--again works only with --import");

    if (mode == "--csv") {
        if (!files.empty()) return bad("unexpected argument " + Quoted(files.front()));
        if (csvFile && command.gameId) {
            return bad("--csv takes a FILE or --game ID, not both");
        }
        // Reached by "--csv ru" alone, which passed the check in the loop because a VIEW did
        // follow.
        if (!csvFile && !command.gameId) {
            return bad("--csv needs a VIEW and a FILE (or --game ID)");
        }
        // Stays empty for a kept file; gameId then names the source.
        command.file = csvFile ? std::string(*csvFile) : std::string();
        command.action = Action::ExportCsv;
        return command;
    }
    if (mode == "--import") {
        if (files.empty()) return bad("--import needs at least one PATH (a file or a folder)");
        for (const std::string_view path : files) {
            if (path.empty()) return bad("a PATH to import is an empty name");
            command.paths.emplace_back(path);
        }
        command.action = Action::ImportFiles;
        return command;
    }
    if (mode == "--games" || mode == "--players" || mode == "--check" || mode == "--repair") {
        if (!files.empty()) return bad("unexpected argument " + Quoted(files.front()));
        // The last case needs no test: the condition above lets only these four modes in.
        command.action = mode == "--games"     ? Action::ListGames
                         : mode == "--players" ? Action::ListPlayers
                         : mode == "--check"   ? Action::CheckHistory
                                               : Action::RepairHistory;
        return command;
    }

    // No mode was given from here on. A windowless program has nothing to open, so it fails either
    // way; the message depends on whether the user named a file, perhaps expecting a window, or
    // gave only something like --history.
    if (!program.window) {
        if (files.empty())
            return bad("give a mode: --csv, --import, --games, --players, --check or --repair");
        return bad("this program has no window; --csv VIEW FILE prints a table of FILE");
    }
    if (files.size() > 1) {
        return bad("unexpected argument " + Quoted(files[1]) + ": the window opens one FILE");
    }
    if (files.empty()) {
        command.action = Action::OpenWindow;
        return command;  // "--" alone, or --history alone
    }
    if (files.front().empty()) return bad("the FILE to open is an empty name");
    command.action = Action::OpenWindow;
    command.file = files.front();
    return command;
}

// Skips argv[0], the program's name. The views point into argv's own strings, so those must
// outlive the result.
std::vector<std::string_view> Arguments(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

std::string HelpText(const Program& program) {
    const std::string name(program.name);
    // The usage lines line up whatever the program's name.
    const auto usage = [&name](std::string_view rest, std::string_view what) {
        std::string line = "  " + name + " " + std::string(rest);
        // Pads to column 50, but keeps at least one space when the line is already that long. With
        // a 13-letter name the --csv --game line has 49 characters and gets exactly one space; a
        // longer name pushes its description out of the column rather than cutting the line. An
        // empty description gets no padding, so no blanks trail.
        if (!what.empty()) line.resize(std::max<std::size_t>(line.size() + 1, 50), ' ');
        return line + std::string(what) + "\n";
    };
    std::string text = "Usage:\n";
    if (program.window) {
        text += usage("", "open the window");
        text += usage("FILE", "open the window on FILE");
    }
    text += usage("--csv VIEW FILE [--map NAME]", "print one table of FILE as CSV");
    text += usage("--csv VIEW --game ID [--map NAME]", "the same for a kept file");
    text += usage("--import PATH...", "keep statistics files");
    text += usage("--import --again PATH...", "the same, deleted games too");
    text += usage("--games", "list the kept files as CSV");
    text += usage("--players [--with NAME]", "each player's totals as CSV");
    text += usage("--check", "is the history sound?");
    text += usage("--repair", "rebuild a damaged history");
    text += usage("--help | --version", "");
    text += "--history FILE goes with any of them: the history database to use instead of\n";
    // Completes the sentence begun on the line before; the two newlines after it end its line and
    // leave a blank one.
    text += platform::DefaultHistoryFileInHelp();
    text += "\n\n";
    if (program.window) {
        text +=
            "The window shows Game_End_Stats.txt from the game folder that Setup keeps in\n"
            "TolvanV.ini in the working directory. FILE is a statistics file to show\n"
            "instead, and Refresh reads it again; the game folder stays the one Setup set,\n"
            "for File, for Setup and for the watch on the game's file, so the next game\n"
            "that ends there comes on screen. A statistics file dropped on the window opens\n"
            "the same way.\n"
            "\n"
            "In the table, Ctrl+C copies the whole table as tab-separated text, ready to\n"
            "paste into a spreadsheet. Its context menu (right click) holds Copy Table and\n"
            "Save Table as CSV..., which saves the same CSV as --csv.\n"
            "\n"
            "tolvan-stats, installed beside tolvan-viewer, has every mode but the window\n"
            "and needs no display or window toolkit; its output is the same.\n"
            "\n";
    } else {
        text +=
            "tolvan-stats is the window-less twin of tolvan-viewer: the same command-line\n"
            "modes with the same output, without the window or its toolkit.\n"
            "\n";
    }
    // Shared by both kinds of program. The view table is written out by hand, as is the list in
    // the unknown-view error, so a change to what ParseViewCode accepts has to be made in both
    // texts too. Each ship class is four codes apart between groups: corvettes are 3, 7 and 11.
    text +=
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
        "--import keeps each statistics file once, however often it is imported; a\n"
        "folder is searched with all its subfolders for files ending in .txt. It prints\n"
        "how many files were added, kept already, not statistics files, and deleted\n"
        "earlier and not kept: a game deleted from the history stays deleted, and each\n"
        "such file is named; --import --again PATH... keeps them again. --games\n"
        "lists the kept files (id, kind, file, modified, stored, players, names,\n"
        "length, out_of_step, game, note), newest first, times in UTC. A _DIED_STATS\n"
        "file, written when a player falls, belongs to the end file that seats the same\n"
        "names in the same order and has the same time of death for each player it\n"
        "gives one, and no earlier fall it lacks: game is that end file's id (an end\n"
        "file's own), empty for a game in progress, whose end is not kept yet. length\n"
        "is the last time of death as m:ss, with + when some players lived on;\n"
        "out_of_step the line the game writes when its copies fell out of step (RAND\n"
        "SYNC ERR: Frame N and the like); note what is odd about a died file's\n"
        "place. --players gives each player name's games, how many of them it survived\n"
        "(no time of death), and the sums of its RU collected, RU total and ships\n"
        "acquired, killed and lost over the kept games (the _DIED_STATS files are\n"
        "listed but not counted), and how often it was the first to fall (fell_first).\n"
        "With --with NAME it counts only the games that NAME played, one row for each\n"
        "other player of them: head to head, each row says how many games that player\n"
        "and NAME played together, how many of them the player survived and its sums\n"
        "over them. NAME is a name as --players lists it. Only --import and --repair\n"
        "write to the history.\n"
        "\n"
        "A damaged history is never written into. The modes that read it look only at\n"
        "what they read, and stop before their first row at damage there. --check\n"
        "looks at all of it and says whether the history is sound (exit status 0) or\n"
        "damaged (1). --repair writes a new history from every kept file whose bytes\n"
        "can still be read, with the joined names, and keeps the damaged file beside\n"
        "it as HISTORY.damaged-YYYYMMDD-HHMMSS (UTC), which it names.\n"
        "\n"
        "Exit status: 0 success, 1 a file or the history missing or unreadable, 2 bad\n"
        "usage, an unknown map or an unknown game.\n";
    return text;
}

// Takes no Program, so the line is the same whichever program prints it.
std::string VersionText() {
    return "Tolvan Viewer " TOLVAN_VERSION "\n";
}

// Keeps an error on one line even if the message quotes a file name or text with line breaks. Each
// CR and LF becomes its own space, so "a\r\nb" comes out with two spaces between a and b; the only
// newline is the one added at the end.
std::string ErrorLine(std::string_view message, const Program& program) {
    std::string line = std::string(program.name) + ": ";
    for (const char c : message) line.push_back(c == '\r' || c == '\n' ? ' ' : c);
    return line + "\n";
}

}  // namespace tolvan::app
