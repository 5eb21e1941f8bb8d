#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/run_mode.h"
#include "platform/local_file_system.h"
#include "platform/terminal.h"

#ifdef TOLVAN_WITH_WINDOW
#include "window/run_window.h"
#endif

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
    using tolvan::app::Action;
    const tolvan::app::CommandLine command =
        tolvan::app::ParseCommandLine(tolvan::app::Arguments(argc, argv), tolvan::app::kViewer);
    if (command.action == Action::OpenWindow) {
#ifdef TOLVAN_WITH_WINDOW
        return tolvan::window::RunWindow(
            argc, argv,
            command.file.empty() ? std::nullopt : std::optional<std::string>(command.file));
#else
        const std::string line =
            tolvan::app::ErrorLine("this build has no window; use --csv (see --help)");
        std::fwrite(line.data(), 1, line.size(), stderr);
        return 1;
#endif
    }
#ifdef _WIN32
    // Rows end in LF alone, also on Windows.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return tolvan::app::RunMode(command, tolvan::app::kViewer, tolvan::platform::LocalFileSystem{},
                                {stdout, stderr, tolvan::platform::IsTerminal(stderr)});
}
