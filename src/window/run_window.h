#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tolvan::platform {
class AllFiles;
class FontWarmUp;
class Toolkit;
}  // namespace tolvan::platform

namespace tolvan::window {

class Form1;
struct WindowOptions;

// Sets on the application what the main window is made with: its style and the largest font
// in which every caption fits its place. `fonts` was started before the application.
void SetUpApplication(platform::FontWarmUp& fonts);

// The main window as the program starts it, not shown yet: SetUpApplication, then the window,
// whose controls take the application's style and font as they are made (the menu bar asks
// the style for its icons then). `toolkit` and `files` outlive the window.
[[nodiscard]] std::unique_ptr<Form1> BuildMainWindow(platform::FontWarmUp& fonts,
                                                     platform::Toolkit& toolkit,
                                                     const platform::AllFiles& files,
                                                     const WindowOptions& options);

// Starts the Qt application with the main window and runs it until the window closes; the
// result is the program's exit status. With `file`, the window opens that statistics file
// instead of the one of the settings file's folder. The games are kept in `historyFile`, or
// in the platform's default history file.
int RunWindow(int argc, char** argv, const std::optional<std::string>& file,
              const std::optional<std::string>& historyFile = std::nullopt);

}  // namespace tolvan::window
