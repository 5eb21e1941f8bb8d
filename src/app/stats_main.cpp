// tolvan-stats: every command-line mode of tolvan-viewer, without the window and its toolkit.

#include <cstdio>

#include "app/command_line.h"
#include "app/run_mode.h"
#include "platform/local_file_system.h"
#include "platform/program_arguments.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

int main(int rawArgc, char** rawArgv) {
    // UTF-8 arguments on Windows too, as tolvan-viewer takes them.
    tolvan::platform::ProgramArguments arguments(rawArgc, rawArgv);
    tolvan::platform::BinaryStandardStreams();
    const tolvan::platform::StandardStreams streams = tolvan::platform::PrepareStandardStreams();
    return tolvan::app::RunMode(
        tolvan::app::ParseCommandLine(tolvan::app::Arguments(arguments.Count(), arguments.Values()),
                                      tolvan::app::kStats),
        tolvan::app::kStats, tolvan::platform::LocalFileSystem{},
        {streams.out, streams.err, tolvan::platform::IsTerminal(streams.err)});
}
