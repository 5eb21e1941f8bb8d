// The menu bar's arrow for menus that do not fit is asked of the style only when it is first
// drawn, and is then the style's own; every other icon comes from the style at once. The
// program builds its window over that style, installed before the window's first control.

#include "window/deferred_icons_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>

#include "platform/font_warm_up.h"
#include "window/run_window.h"
#include "window/window_test_support.h"

namespace tolvan::window {
namespace {

// Fusion, counting how often each icon is asked for.
class CountingStyle final : public QProxyStyle {
  public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++asked[which];
        if (option != nullptr) directions[which] = option->direction;
        return QProxyStyle::standardIcon(which, option, widget);
    }

    mutable std::map<StandardPixmap, int> asked;
    mutable std::map<StandardPixmap, Qt::LayoutDirection> directions;  // as the option said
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

// A name field takes its clear button's icon when it is made and shows it only once something
// is typed; the icon faces the way the text runs, as the field's option says.
TEST(DeferredIconsStyle, TheClearButtonIsReadWhenFirstDrawnWithTheFieldsDirection) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        auto* counting = new CountingStyle;
        const DeferredIconsStyle style(counting);
        QStyleOption option;
        option.direction = direction;
        const QIcon icon = style.standardIcon(QStyle::SP_LineEditClearButton, &option);
        option.direction = direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight;
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(counting->asked[QStyle::SP_LineEditClearButton], 0);

        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QStyleOption asked;
        asked.direction = direction;
        const QIcon own = fusion->standardIcon(QStyle::SP_LineEditClearButton, &asked);
        EXPECT_EQ(Drawn(icon), Drawn(own));
        EXPECT_EQ(counting->asked[QStyle::SP_LineEditClearButton], 1);
        EXPECT_EQ(counting->directions[QStyle::SP_LineEditClearButton], direction);
    }
}

// A name field with a clear button, as Games has: the icon is read once the field shows it,
// and the button clears the field.
TEST(DeferredIconsStyle, ANameFieldsClearButtonWaitsForTheFirstText) {
    auto* counting = new CountingStyle;
    DeferredIconsStyle style(counting);
    QLineEdit field;
    field.setStyle(&style);
    field.setClearButtonEnabled(true);
    EXPECT_EQ(counting->asked[QStyle::SP_LineEditClearButton], 0);
    field.resize(200, field.sizeHint().height());
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.setText(QStringLiteral("Ann"));
    auto* clear = field.findChild<QToolButton*>();
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return counting->asked[QStyle::SP_LineEditClearButton] > 0; }));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(field.text(), QString());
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

// The standard icons asked of the styles below while they lived, by every widget.
std::map<QStyle::StandardPixmap, int>& AskedOfTheApplicationsStyle() {
    static std::map<QStyle::StandardPixmap, int> asked;
    return asked;
}

// Fusion, counting each icon asked of it where the count outlives it: the application deletes
// its style when another replaces it.
class NotingStyle final : public QProxyStyle {
  public:
    NotingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++AskedOfTheApplicationsStyle()[which];
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

using StartUpTest = testing::WindowTest;

// Made after the main window, the style would come too late: the menu bar reads its arrow
// (and with it every image plugin) while it is made, before the window's first paint.
TEST_F(StartUpTest, TheMainWindowIsBuiltOverTheDeferredIconsStyle) {
    const QString style = QApplication::style()->name();
    const QFont font = QApplication::font();
    platform::FontWarmUp fonts;
    fonts.Wait();
    QApplication::setStyle(new NotingStyle);
    AskedOfTheApplicationsStyle().clear();
    WriteSettingsForGame();

    std::unique_ptr<Form1> form = BuildMainWindow(fonts, toolkit_, files_, options_);
    EXPECT_NE(dynamic_cast<DeferredIconsStyle*>(QApplication::style()), nullptr);
    EXPECT_EQ(form->menuBar()->style(), QApplication::style());
    // Nothing of the window asked the style it found before the program's own.
    EXPECT_EQ(AskedOfTheApplicationsStyle()[QStyle::SP_ToolBarHorizontalExtensionButton], 0);
    int asked = 0;
    for (const auto& [which, times] : AskedOfTheApplicationsStyle()) asked += times;
    EXPECT_EQ(asked, 0);
    // The arrow is there all the same.
    const auto* arrow = form->menuBar()->findChild<QToolButton*>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->icon().isNull());

    form.reset();
    QApplication::setStyle(style);
    QApplication::setFont(font);
}

}  // namespace
}  // namespace tolvan::window
