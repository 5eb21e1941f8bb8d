/*
 * Answers for the history modes where the build has no history: all seven functions pass to
 * NoHistory, which writes the error line and returns 1. They read neither the command nor the
 * files, so the answer does not depend on them.
 */
#include "app/history_modes.h"

// The history modes of a build without the history: each says so.

namespace tolvan::app {

namespace {

// The message names the options that lead here, so a new history mode needs its option in this
// text as well as a definition below. Status 1 stays apart from the 2 that RunMode gives for bad
// usage.
int NoHistory(const Program& program, const Streams& streams) {
    Write(streams.err,
          ErrorLine("this build keeps no history of games, so --import, --games, "
                    "--players, --story, --check, --repair and --game are not available",
                    program));
    return 1;
}

}  // namespace

int ImportFiles(const CommandLine&, const Program& program, const platform::AllFiles&,
                const Streams& streams) {
    return NoHistory(program, streams);
}
int ListGames(const CommandLine&, const Program& program, const platform::AllFiles&,
              const Streams& streams) {
    return NoHistory(program, streams);
}
int ListPlayers(const CommandLine&, const Program& program, const platform::AllFiles&,
                const Streams& streams) {
    return NoHistory(program, streams);
}
int ShowStory(const CommandLine&, const Program& program, const platform::AllFiles&,
              const Streams& streams) {
    return NoHistory(program, streams);
}
// RunMode comes here only when the CSV export carries a game ID; without one it calls ExportCsv
// instead.
int ExportGameCsv(const CommandLine&, const Program& program, const platform::AllFiles&,
                  const Streams& streams) {
    return NoHistory(program, streams);
}
int CheckHistory(const CommandLine&, const Program& program, const platform::AllFiles&,
                 const Streams& streams) {
    return NoHistory(program, streams);
}
int RepairHistory(const CommandLine&, const Program& program, const platform::AllFiles&,
                  const Streams& streams) {
    return NoHistory(program, streams);
}

}  // namespace tolvan::app
