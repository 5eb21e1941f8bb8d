#pragma once

#include <optional>
#include <string>

namespace tolvan::platform {
class FontWarmUp;
}

namespace tolvan::window {

// Sets on the application what the main window is made with: its style and the largest font
// in which every caption fits its place. `fonts` was started before the application.
void SetUpApplication(platform::FontWarmUp& fonts);

// Starts the Qt application with the main window and runs it until the window closes; the
// result is the program's exit status. With `file`, the window opens that statistics file
// instead of the one of the settings file's folder. The games are kept in `historyFile`, or
// in the platform's default history file.
int RunWindow(int argc, char** argv, const std::optional<std::string>& file,
              const std::optional<std::string>& historyFile = std::nullopt);

}  // namespace tolvan::window
