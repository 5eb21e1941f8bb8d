#pragma once

// The command-line modes that use the history. In a build without the history each says so
// with one error line and exit status 1.

#include "app/command_line.h"
#include "app/run_mode.h"
#include "platform/history_files.h"

namespace tolvan::app {

[[nodiscard]] int ImportFiles(const CommandLine& command, const Program& program,
                              const platform::AllFiles& files, const Streams& streams);
[[nodiscard]] int ListGames(const CommandLine& command, const Program& program,
                            const platform::AllFiles& files, const Streams& streams);
[[nodiscard]] int ListPlayers(const CommandLine& command, const Program& program,
                              const platform::AllFiles& files, const Streams& streams);
[[nodiscard]] int CheckHistory(const CommandLine& command, const Program& program,
                               const platform::AllFiles& files, const Streams& streams);
[[nodiscard]] int RepairHistory(const CommandLine& command, const Program& program,
                                const platform::AllFiles& files, const Streams& streams);
// --story --game ID
[[nodiscard]] int ShowStory(const CommandLine& command, const Program& program,
                            const platform::AllFiles& files, const Streams& streams);
// --csv VIEW --game ID
[[nodiscard]] int ExportGameCsv(const CommandLine& command, const Program& program,
                                const platform::AllFiles& files, const Streams& streams);

}  // namespace tolvan::app
