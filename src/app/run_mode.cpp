/*
 * Takes a parsed command to the code that carries it out and returns the exit status: 0 for help
 * and version, 2 for bad usage or a window request, else what the mode itself returns. All text
 * written here goes through Write.
 */
#include "app/run_mode.h"

#include <string>
#include <string_view>

#include "app/csv_export.h"
#include "app/history_modes.h"
#include "platform/terminal.h"

namespace tolvan::app {

void Write(std::FILE* stream, std::string_view text) {
    platform::WriteText(stream, text);
}

int RunMode(const CommandLine& command, const Program& program, const platform::AllFiles& files,
            const Streams& streams) {
    switch (command.action) {
        case Action::ShowHelp:
            Write(streams.out, HelpText(program));
            return 0;
        case Action::ShowVersion:
            Write(streams.out, VersionText());
            return 0;
        case Action::BadUsage:
            Write(streams.err, ErrorLine(command.error, program));
            return 2;
        case Action::ExportCsv: {
            // A game ID sends the export to the history. Otherwise ExportCsv hands back its texts
            // and status, and the writing happens here, output before messages.
            if (command.gameId) return ExportGameCsv(command, program, files, streams);
            const ExportOutcome outcome = ExportCsv(command, files, program);
            Write(streams.out, outcome.out);
            Write(streams.err, outcome.err);
            return outcome.status;
        }
        case Action::ImportFiles:
            return ImportFiles(command, program, files, streams);
        case Action::ListGames:
            return ListGames(command, program, files, streams);
        case Action::ListPlayers:
            return ListPlayers(command, program, files, streams);
        case Action::ShowStory:
            return ShowStory(command, program, files, streams);
        case Action::CheckHistory:
            return CheckHistory(command, program, files, streams);
        case Action::RepairHistory:
            return RepairHistory(command, program, files, streams);
        // Listed by name with no default, so that a compiler that warns of unhandled enumerators
        // can point out a new action.
        case Action::OpenWindow:
            break;
    }
    // The viewer's main takes OpenWindow before it calls RunMode, so there this line is not
    // reached by that action.
    Write(streams.err, ErrorLine("this program has no window; see --help", program));
    return 2;
}

}  // namespace tolvan::app
