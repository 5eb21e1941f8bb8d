// tolvan-stats: every command-line mode of tolvan-viewer, without the window and its toolkit.

#include "app/command_line.h"
#include "app/run_mode.h"
#include "platform/local_file_system.h"
#include "platform/terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Rows end in LF alone, also on Windows.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return tolvan::app::RunMode(
        tolvan::app::ParseCommandLine(tolvan::app::Arguments(argc, argv), tolvan::app::kStats),
        tolvan::app::kStats, tolvan::platform::LocalFileSystem{},
        {stdout, stderr, tolvan::platform::IsTerminal(stderr)});
}
