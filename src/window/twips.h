#pragma once

// Places and sizes of the window are given in twips, 1440 to the inch; the screen counts
// pixels at its logical dots per inch.

#include <cmath>

namespace tolvan::window {

inline constexpr double kTwipsPerInch = 1440.0;

[[nodiscard]] inline int TwipsToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

[[nodiscard]] inline double PixelsToTwips(double pixels, double dpi) {
    return pixels * kTwipsPerInch / dpi;
}

}  // namespace tolvan::window
