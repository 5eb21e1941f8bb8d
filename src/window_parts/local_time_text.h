#pragma once

// How the windows write a game's time: in local time, to the minute.

#include <QString>
#include <cstdint>

namespace tolvan::window {

// When a game ended, in local time: "2026-12-20 21:14".
[[nodiscard]] QString LocalTimeText(std::int64_t utcSeconds);

}  // namespace tolvan::window
