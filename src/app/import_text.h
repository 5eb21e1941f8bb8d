#pragma once

// The words of --import's progress line, apart so that they are tested without a terminal.

#include <cstdint>
#include <string>

namespace tolvan::app {

// "seen 1200 files, added 300"; one file is "1 file". The closing line that scripts read is
// not this one.
[[nodiscard]] std::string ImportProgressText(std::int64_t seen, std::int64_t added);

}  // namespace tolvan::app
