#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/csv_export.h"
#include "platform/local_file_system.h"
#include "platform/program_arguments.h"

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

int main(int rawArgc, char** rawArgv) {
    tolvan::platform::ProgramArguments arguments(rawArgc, rawArgv);
    const int argc = arguments.Count();
    char** const argv = arguments.Values();
#ifdef _WIN32
    // The same bytes on every platform: rows and messages end in LF alone.
    for (std::FILE* stream : {stdout, stderr}) {
        if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
    }
#endif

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
    const tolvan::app::ExportOutcome outcome =
        tolvan::app::ExportCsv(command, tolvan::platform::LocalFileSystem{});
    Write(stdout, outcome.out);
    Write(stderr, outcome.err);
    return outcome.status;
}
