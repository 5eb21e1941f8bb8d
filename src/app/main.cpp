#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/csv_export.h"
#include "platform/local_file_system.h"

#ifdef TOLVAN_WITH_WINDOW
#include "window/run_window.h"
#endif

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void Write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

int OpenWindow([[maybe_unused]] int argc, [[maybe_unused]] char** argv,
               [[maybe_unused]] const std::string& file) {
#ifdef TOLVAN_WITH_WINDOW
    return tolvan::window::RunWindow(
        argc, argv, file.empty() ? std::nullopt : std::optional<std::string>(file));
#else
    Write(stderr, tolvan::app::ErrorLine("this build has no window; use --csv (see --help)"));
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    using tolvan::app::Action;
    const tolvan::app::CommandLine command =
        tolvan::app::ParseCommandLine(tolvan::app::Arguments(argc, argv));
    switch (command.action) {
        case Action::OpenWindow:
            return OpenWindow(argc, argv, command.file);
        case Action::ShowHelp:
            Write(stdout, tolvan::app::HelpText());
            return 0;
        case Action::ShowVersion:
            Write(stdout, tolvan::app::VersionText());
            return 0;
        case Action::BadUsage:
            Write(stderr, tolvan::app::ErrorLine(command.error));
            return 2;
        case Action::ExportCsv:
            break;
    }
#ifdef _WIN32
    // Rows end in LF alone, also on Windows.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const tolvan::app::ExportOutcome outcome =
        tolvan::app::ExportCsv(command, tolvan::platform::LocalFileSystem{});
    Write(stdout, outcome.out);
    Write(stderr, outcome.err);
    return outcome.status;
}
