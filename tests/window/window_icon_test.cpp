// The window's icon is the installed application icon, in every size.

#include "window/window_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace tolvan::window {
namespace {

const QString kIconFolder = QStringLiteral(TOLVAN_TEST_DATA_DIR "/../../data/icons/");

// The largest difference of one colour channel between two images of one size; the icon
// files hold 16 bits a channel and a pixmap 8, so rounding may part them by one. Compared
// premultiplied, since a pixmap drops the colour of a clear pixel.
int LargestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST(WindowIcon, IsTheInstalledIconInEverySize) {
    const QIcon icon = WindowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage installed(kIconFolder + QStringLiteral("tolvan-viewer-%1.png").arg(size));
        ASSERT_FALSE(installed.isNull());
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
        ASSERT_EQ(shown.size(), QSize(size, size));
        EXPECT_LE(LargestDifference(shown, installed), 1);
    }
}

}  // namespace
}  // namespace tolvan::window
