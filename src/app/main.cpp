/*
 * Turns the process arguments into a command and sends it one of two ways: to the window, or
 * through RunMode to the command-line modes, with the result as exit status. The arguments are
 * wrapped and the standard streams made binary before parsing; the streams are prepared only on
 * the command-line path.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/run_mode.h"
#include "platform/local_file_system.h"
#include "platform/program_arguments.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

#ifdef TOLVAN_WITH_WINDOW
#include "window/run_window.h"
#endif

namespace {

int OpenWindow([[maybe_unused]] int argc, [[maybe_unused]] char** argv,
               [[maybe_unused]] const tolvan::app::CommandLine& command) {
#ifdef TOLVAN_WITH_WINDOW
    // An empty file name means that none was given, so the window gets nullopt instead of an empty
    // path.
    return tolvan::window::RunWindow(
        argc, argv, command.file.empty() ? std::nullopt : std::optional<std::string>(command.file),
        command.history);
#else
    const std::string line =
        tolvan::app::ErrorLine("this build has no window; use --csv (see --help)");
    tolvan::platform::WriteText(stderr, line);
    return 1;
#endif
}

}  // namespace

int main(int rawArgc, char** rawArgv) {
    tolvan::platform::ProgramArguments arguments(rawArgc, rawArgv);
    // From here on the count and values come from the wrapper, so the parser and the window see
    // the same arguments.
    const int argc = arguments.Count();
    char** const argv = arguments.Values();
    tolvan::platform::BinaryStandardStreams();

    const tolvan::app::CommandLine command =
        tolvan::app::ParseCommandLine(tolvan::app::Arguments(argc, argv), tolvan::app::kViewer);
    if (command.action == tolvan::app::Action::OpenWindow) {
        return OpenWindow(argc, argv, command);
    }
    const tolvan::platform::StandardStreams streams = tolvan::platform::PrepareStandardStreams();
    return tolvan::app::RunMode(
        command, tolvan::app::kViewer, tolvan::platform::LocalFileSystem{},
        {streams.out, streams.err, tolvan::platform::IsTerminal(streams.err)});
}
