/*
 * Checks the window-fitting arithmetic and the conversion between twips and pixels with tables of
 * inputs and expected results. The fit takes 120 from the outer width, and the list top plus 400
 * from the outer height, then holds each result between 0 and INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>

#include "window/layout.h"
#include "window/twips.h"

namespace tolvan::window {
namespace {

struct FitCase {
    int outerWidth;
    int outerHeight;
    int listTop;
    int tableWidth;
    int listHeight;
};

TEST(FitToWindow, TableAndListFollowTheOuterSizeAndStopAtZero) {
    // The first row gives 8445 - 120 = 8325 and 4500 - 1200 - 400 = 2900.
    const FitCase cases[] = {
        {8445, 4500, 1200, 8325, 2900},  // the first size with a frame of 60 and caption 345
        {120, 1600, 1200, 0, 0},         // exactly nothing left
        {121, 1601, 1200, 1, 1},
        {50, 300, 1200, 0, 0},  // a tiny window: held at 0, never negative
        {0, 0, 1200, 0, 0},
        {-500, -500, 1200, 0, 0},
        {INT_MAX, INT_MAX, 1200, INT_MAX - 120, INT_MAX - 1600},
        {INT_MIN, INT_MIN, 1200, 0, 0},
        {1000, 1000, INT_MIN, 880, INT_MAX},  // the sum would overflow 32 bits
    };
    for (const FitCase& c : cases) {
        const Fit fit = FitToWindow(c.outerWidth, c.outerHeight, c.listTop);
        EXPECT_EQ(fit.tableWidth, c.tableWidth) << c.outerWidth;
        EXPECT_EQ(fit.listHeight, c.listHeight) << c.outerHeight;
    }
}

TEST(FitToWindow, ListTopDefaultsToTheFileListsPlace) {
    // 3000 - 400 - 1400 leaves 1200, the list top used when the caller gives none.
    EXPECT_EQ(FitToWindow(1000, 3000).listHeight, 1400);
}

TEST(Twips, ConvertThroughTheLogicalDpi) {
    struct Case {
        double twips;
        double dpi;
        int pixels;
    };
    // Pixels are twips * dpi / 1440, rounded to the nearest: at 96 dpi 7 twips are 0.47 and give
    // 0, while 8 are 0.53 and give 1.
    const Case cases[] = {
        {1440, 96, 96}, {15, 96, 1}, {400, 96, 27}, {1935, 96, 129}, {1095, 96, 73},
        {375, 144, 38}, {7, 96, 0},  {8, 96, 1},    {0, 96, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    }
    EXPECT_DOUBLE_EQ(PixelsToTwips(604, 96), 9060);
    EXPECT_DOUBLE_EQ(PixelsToTwips(2, 144), 20);
}

}  // namespace
}  // namespace tolvan::window
