#pragma once

#include <cstdint>
#include <string>

namespace tolvan::app {

// Seconds since 1970-01-01 UTC as "YYYY-MM-DDTHH:MM:SSZ".
[[nodiscard]] std::string UtcTimeText(std::int64_t seconds);
// The same, added to `out`.
void AppendUtcTime(std::string& out, std::int64_t seconds);

}  // namespace tolvan::app
