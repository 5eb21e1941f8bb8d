// tolvan-stats: every command-line mode of tolvan-viewer, without the window and its toolkit.

#include <cstdio>

#include "app/command_line.h"
#include "app/run_mode.h"
#include "platform/local_file_system.h"
#include "platform/program_arguments.h"
#include "platform/terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int rawArgc, char** rawArgv) {
    // UTF-8 arguments on Windows too, as tolvan-viewer takes them.
    tolvan::platform::ProgramArguments arguments(rawArgc, rawArgv);
#ifdef _WIN32
    // The same bytes on every platform: rows and messages end in LF alone.
    for (std::FILE* stream : {stdout, stderr}) {
        if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
    }
#endif
    return tolvan::app::RunMode(
        tolvan::app::ParseCommandLine(tolvan::app::Arguments(arguments.Count(), arguments.Values()),
                                      tolvan::app::kStats),
        tolvan::app::kStats, tolvan::platform::LocalFileSystem{},
        {stdout, stderr, tolvan::platform::IsTerminal(stderr)});
}
