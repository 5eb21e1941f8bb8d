#pragma once

namespace tolvan::window {

// Starts the Qt application with the main window and runs it until the window closes; the
// result is the program's exit status.
int RunWindow(int argc, char** argv);

}  // namespace tolvan::window
