// The menu bar's arrow for menus that do not fit is asked of the style only when it is first
// drawn, and is then the style's own; every other icon comes from the style at once.

#include "window/deferred_icons_style.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <map>
#include <memory>

namespace tolvan::window {
namespace {

// Fusion, counting how often each icon is asked for.
class CountingStyle final : public QProxyStyle {
  public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++asked[which];
        return QProxyStyle::standardIcon(which, option, widget);
    }

    mutable std::map<StandardPixmap, int> asked;
};

QImage Drawn(const QIcon& icon) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}

TEST(DeferredIconsStyle, TheMenuBarsArrowsAreReadWhenFirstDrawnAndAreTheStylesOwn) {
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(which);
        auto* counting = new CountingStyle;
        const DeferredIconsStyle style(counting);
        const QIcon icon = style.standardIcon(which);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(counting->asked[which], 0);

        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon own = fusion->standardIcon(which);
        const QImage expected = own.pixmap(QSize(16, 16), 1.0).toImage();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(icon.pixmap(QSize(16, 16), 1.0).toImage(), expected);
        EXPECT_EQ(counting->asked[which], 1);
        // Read once: drawn again, and by a copy, without asking again.
        EXPECT_EQ(Drawn(icon), Drawn(own));
        EXPECT_EQ(Drawn(QIcon(icon)), Drawn(own));
        EXPECT_EQ(icon.availableSizes(), own.availableSizes());
        EXPECT_EQ(counting->asked[which], 1);
    }
}

TEST(DeferredIconsStyle, EveryOtherIconComesFromTheStyleAtOnce) {
    auto* counting = new CountingStyle;
    const DeferredIconsStyle style(counting);
    const QIcon icon = style.standardIcon(QStyle::SP_DialogOkButton);
    EXPECT_EQ(counting->asked[QStyle::SP_DialogOkButton], 1);
    EXPECT_FALSE(icon.isNull());
}

TEST(DeferredIconsStyle, AnArrowWhoseStyleIsGoneDrawsNothing) {
    QIcon icon;
    {
        const DeferredIconsStyle style(new CountingStyle);
        icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    }
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16), 1.0).isNull());
    QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_EQ(Drawn(icon), blank);
}

}  // namespace
}  // namespace tolvan::window
