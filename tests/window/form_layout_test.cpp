// The window's controls in their places, captions and tab order, and the fitting of the table
// and the file list on resize. Places are twips at the offscreen platform's 96 dpi: 15 twips
// to the pixel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <set>

#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

class LayoutTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartOnGame();
        ASSERT_DOUBLE_EQ(form_->screen()->logicalDotsPerInch(), 96.0);
    }
};

TEST_F(LayoutTest, ControlsStandInTheirPlacesWithTheirCaptions) {
    struct Case {
        QWidget* control;
        QRect place;  // pixels
        const char* caption;
    };
    Form1& f = *form_;
    const auto button = [](QWidget* w) { return qobject_cast<QPushButton*>(w)->text(); };
    const auto label = [](QWidget* w) { return qobject_cast<QLabel*>(w)->text(); };
    const Case buttons[] = {
        {ViewButton(0), {0, 0, 65, 25}, "RU"},  // 0, 0, 975 x 375
        {ViewButton(1), {0, 24, 65, 25}, "Damage"},
        {Button("CmdSetup"), {0, 48, 65, 25}, "Setup"},
        {ViewButton(2), {128, 0, 65, 25}, "Cap Ships"},  // 1920, 0
        {ViewButton(3), {192, 0, 65, 25}, "Corvettes"},
        {ViewButton(4), {256, 0, 65, 25}, "Fighters"},
        {ViewButton(5), {320, 0, 73, 25}, "Non-Combat"},  // 4800, 0, 1095 x 375
        {ViewButton(6), {128, 24, 65, 25}, "Cap Ships"},
        {ViewButton(9), {320, 24, 73, 25}, "Non-Combat"},
        {ViewButton(10), {128, 48, 65, 25}, "Cap Ships"},
        {ViewButton(11), {192, 48, 65, 25}, "Corvettes"},
        {ViewButton(12), {256, 48, 65, 25}, "Fighters"},
        {ViewButton(13), {320, 48, 73, 25}, "Non-Combat"},
        {Button("CmdRefresh"), {400, 48, 57, 25}, "Refresh"},  // 6000, 720, 855 x 375
        {Button("CmdFile"), {464, 48, 65, 25}, "File"},        // 6960, 720
    };
    for (const Case& c : buttons) {
        EXPECT_EQ(c.control->geometry(), c.place) << c.caption;
        EXPECT_EQ(button(c.control).toStdString(), c.caption);
    }
    const Case labels[] = {
        {Label(0), {74, 6, 49, 17}, "Acquired"},  // 1110, 90, 735 x 255
        {Label(1), {74, 30, 49, 17}, "Killed"},
        {Label(2), {72, 52, 49, 17}, "Lost"},  // 1080, 780
        {Label(3), {400, 8, 129, 17}, "Select Map for inital ships"},
    };
    for (const Case& c : labels) {
        EXPECT_EQ(c.control->geometry(), c.place) << c.caption;
        EXPECT_EQ(label(c.control).toStdString(), c.caption);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Label(i)->alignment() & Qt::AlignRight) << i;
    }
    EXPECT_EQ(Combo()->geometry(), QRect(400, 24, 129, 21));  // 6000, 360, 1935 x 315
    EXPECT_EQ(List()->pos(), QPoint(0, 80));                  // 0, 1200
    EXPECT_EQ(List()->width(), 273);                          // 4095
    EXPECT_EQ(Grid()->pos(), QPoint(0, 80));
    EXPECT_EQ(Grid()->height(), 185);                    // 2775
    EXPECT_EQ(f.ClientArea()->size(), QSize(555, 269));  // the client area, 8325 x 4035
}

TEST_F(WindowTest, TheWindowTakesTheIconOnceItsFirstTableIsOnScreen) {
    WriteSettingsForGame();
    Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
    // The tests share one application: a window of an earlier test set its icon.
    QApplication::setWindowIcon(QIcon());
    bool iconBeforeShow = true;
    Form1& f =
        Start([&iconBeforeShow](Form1& form) { iconBeforeShow = !form.windowIcon().isNull(); });
    // Decoding the icon waits until the table is painted.
    EXPECT_FALSE(iconBeforeShow);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.windowIcon().isNull(); }));
    EXPECT_EQ(f.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(LayoutTest, TheClientAreaStandsAtItsPlaceOnTheScreen) {
    // 1350 and 2985 twips from the screen's left and top: the client area, not the frame.
    // The menu bar above it counts as part of the frame.
    const int menu = form_->menuBar()->height();
    ASSERT_GT(menu, 10);
    EXPECT_EQ(form_->menuBar()->geometry(), QRect(0, 0, 555, menu));
    EXPECT_EQ(form_->ClientArea()->geometry(), QRect(0, menu, 555, 269));
    EXPECT_EQ(form_->ClientArea()->mapToGlobal(QPoint(0, 0)), QPoint(90, 199));
    EXPECT_EQ(form_->geometry(), QRect(90, 199 - menu, 555, 269 + menu));
    EXPECT_EQ(form_->windowHandle()->geometry(), QRect(90, 199 - menu, 555, 269 + menu));
    // The offscreen platform's frame is 2 pixels wide all round.
    EXPECT_EQ(form_->frameGeometry(), QRect(88, 197 - menu, 559, 273 + menu));
}

TEST_F(LayoutTest, TabOrderFollowsTheLayout) {
    std::vector<QWidget*> expected{Grid()};
    const std::vector<QWidget*> viewButtons = ViewButtons();
    expected.insert(expected.end(), viewButtons.begin(), viewButtons.end());
    // The labels never take the focus.
    expected.insert(expected.end(),
                    {Button("CmdSetup"), Combo(), Button("CmdRefresh"), Button("CmdFile"), List()});
    const std::set<QWidget*> controls(expected.begin(), expected.end());
    std::vector<QWidget*> chain;
    QWidget* w = Grid();
    for (std::size_t guard = 0; guard < 1000 && chain.size() < expected.size(); ++guard) {
        if (controls.count(w) != 0) chain.push_back(w);
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(chain, expected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Label(i)->focusPolicy(), Qt::NoFocus) << i;
}

TEST_F(LayoutTest, ResizingFitsTheTableWidthAndTheListHeight) {
    // The offscreen platform draws a 2-pixel frame: the outer size is the client size + 4,
    // and the menu bar. The fitting counts the outer height without the menu bar, so the
    // list ends inside the client area as it would without a menu.
    const int menu = form_->ClientArea()->y();
    ASSERT_EQ(form_->frameGeometry().size(), form_->ClientArea()->size() + QSize(4, 4 + menu));
    struct Case {
        QSize client;
        int tableWidth;  // pixels
        int listHeight;
    };
    const Case cases[] = {
        // outer 559 x 273 = 8385 x 4095 twips: 8385 - 120 = 8265; 4095 - 1200 - 400 = 2495
        {{555, 269}, 551, 166},
        // outer 604 x 404 = 9060 x 6060: 8940 and 4460 twips
        {{600, 400}, 596, 297},
        // outer 14 x 64 = 210 x 960: 90 twips; the list would be negative
        {{10, 60}, 6, 0},
        // outer 5 x 5 = 75 x 75 twips: both would be negative
        {{1, 1}, 0, 0},
        {{900, 700}, 896, 597},  // 13500 - 120 = 13380; 10560 - 1600 = 8960
    };
    for (const Case& c : cases) {
        form_->resize(c.client + QSize(0, menu));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form_->ClientArea()->size() == c.client; }))
            << form_->ClientArea()->width() << " x " << form_->ClientArea()->height();
        EXPECT_EQ(Grid()->geometry(), QRect(0, 80, c.tableWidth, 185)) << c.client.width();
        EXPECT_EQ(List()->geometry(), QRect(0, 80, 273, c.listHeight)) << c.client.height();
    }
}

}  // namespace
}  // namespace tolvan::window::testing
