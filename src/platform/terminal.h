#pragma once

#include <cstdio>

namespace tolvan::platform {

// True when the stream is a terminal that a person watches, not a file or a pipe.
[[nodiscard]] bool IsTerminal(std::FILE* stream);

}  // namespace tolvan::platform
