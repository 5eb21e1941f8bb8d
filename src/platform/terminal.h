#pragma once

#include <cstdio>

namespace tolvan::platform {

// True when the stream is a terminal that a person watches, not a file or a pipe.
[[nodiscard]] bool IsTerminal(std::FILE* stream);

// Standard output and error written as they are, so the same bytes come out on every
// platform: rows and messages end in LF alone (Windows would add a CR before each).
void BinaryStandardStreams();

}  // namespace tolvan::platform
