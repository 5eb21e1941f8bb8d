/*
 * Checks that a font is made small enough for the window's fixed layout, and that one which
 * already fits keeps its size. Each test starts from the application's font, changes its size and
 * passes it through FitViewerFont, with FontFitsLayout as the judge.
 */
#include "window/viewer_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>

#include "window/twips.h"

namespace tolvan::window {
namespace {

// A fixed dpi keeps the pixel limits below the same on every screen.
constexpr double kDpi = 96.0;

TEST(ViewerFont, ShrinksAFontTooLargeForTheLayoutUntilItFits) {
    QFont big = QApplication::font();
    big.setPointSizeF(20.0);
    const QStyle& style = *QApplication::style();
    // Without this the test could pass on a font that never needed shrinking.
    ASSERT_FALSE(FontFitsLayout(big, kDpi, style));
    const QFont fitted = FitViewerFont(big, kDpi, style);
    EXPECT_LT(fitted.pointSizeF(), 20.0);
    EXPECT_GE(fitted.pointSizeF(), 6.0);
    EXPECT_TRUE(FontFitsLayout(fitted, kDpi, style));
    EXPECT_EQ(fitted.family(), big.family());
    // The longest label, and two heading lines in the 400-twip header row (27 pixels).
    const QFontMetricsF metrics(fitted);
    EXPECT_LE(metrics.horizontalAdvance("Select Map for inital ships"), 129.0);
    // The row's 27 pixels less 2 leave 25, so one line may take at most 12.5.
    EXPECT_LE(2.0 * metrics.lineSpacing(), TwipsToPixels(400, kDpi) - 2.0);
}

TEST(ViewerFont, KeepsAFontThatAlreadyFits) {
    QFont small = QApplication::font();
    small.setPointSizeF(6.5);
    const QStyle& style = *QApplication::style();
    ASSERT_TRUE(FontFitsLayout(small, kDpi, style));
    EXPECT_DOUBLE_EQ(FitViewerFont(small, kDpi, style).pointSizeF(), 6.5);
}

TEST(ViewerFont, AFontSizedInPixelsIsFittedToo) {
    QFont pixels = QApplication::font();
    // A font sized in pixels reports a point size of -1, so the positive size expected below shows
    // that the result is sized in points.
    pixels.setPixelSize(40);
    const QStyle& style = *QApplication::style();
    const QFont fitted = FitViewerFont(pixels, kDpi, style);
    EXPECT_TRUE(FontFitsLayout(fitted, kDpi, style));
    EXPECT_GT(fitted.pointSizeF(), 0.0);
}

}  // namespace
}  // namespace tolvan::window
