#pragma once

// The standard output and error of a command-line mode, the same on every platform.

#include <cstdio>

namespace tolvan::platform {

struct StandardStreams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// The streams a mode writes to. On Windows a program built as a window program
// (tolvan-viewer.exe), which Windows starts without a console, writes what is not redirected
// into the console of the prompt it was started from; without a console anywhere, that goes
// nowhere. Elsewhere, and for what is redirected, they are stdout and stderr.
[[nodiscard]] StandardStreams PrepareStandardStreams();

}  // namespace tolvan::platform
