#include "window/layout.h"

#include <algorithm>
#include <cstdint>

namespace tolvan::window {

Fit FitToWindow(int outerWidth, int outerHeight, int listTop) {
    // 64-bit sums: a huge window or a negative top cannot overflow.
    const std::int64_t width = std::int64_t{outerWidth} - 120;
    const std::int64_t height = std::int64_t{outerHeight} - listTop - 400;
    constexpr std::int64_t kMax = INT32_MAX;
    return Fit{static_cast<int>(std::clamp<std::int64_t>(width, 0, kMax)),
               static_cast<int>(std::clamp<std::int64_t>(height, 0, kMax))};
}

}  // namespace tolvan::window
