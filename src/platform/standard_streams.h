#pragma once

// The standard output and error of a command-line mode, the same on every platform.

#include <cstdio>

namespace tolvan::platform {

struct StandardStreams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// The streams a mode writes to. On Windows, rows and messages end in LF alone there as
// elsewhere; and a program built as a window program (tolvan-viewer.exe), which Windows
// starts without a console, writes what is not redirected into the console of the prompt it
// was started from. Without a console anywhere, that goes nowhere. Elsewhere they are stdout
// and stderr as they are.
[[nodiscard]] StandardStreams PrepareStandardStreams();

}  // namespace tolvan::platform
