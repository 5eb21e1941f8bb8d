// A game kept in the history on screen: read from its bytes, its time in the caption, left
// alone by the window's own re-reads, and replaced by the file again when the file changes or
// the user opens a file in any way.

#include <gtest/gtest.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cstdint>
#include <functional>

#include "support/local_time.h"
#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

using test_support::Utc;

// A kept game of one player, written on a Windows machine: "Jörg" in Windows-1252.
const std::string kKeptBytes =
    "Player Name: J\xF6rg\r\nTime Of Death: 0\r\nRU's Started: 100\r\nRU's Collected: 777\r\n";

class KeptGameTest : public WindowTest {
  protected:
    // Shows the kept game; true when its figures are on screen.
    bool ShowKept(const std::string& name = "Game_End_Stats.txt") {
        form_->ShowKeptGame(kKeptBytes, name, Utc(2026, 12, 20, 18, 14));
        return form_->ShowsKeptGame() && Cell(1, 0) == "J\xC3\xB6rg" && Cell(1, 2) == "777";
    }

    void ExpectTheFileOnScreen(const std::string& collected = "2500") const {
        EXPECT_FALSE(form_->ShowsKeptGame());
        EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt");
        ExpectTable({{1, 0, "Kit"}, {1, 2, collected.c_str()}});
    }

  private:
    // Local and UTC times differ.
    test_support::LocalTimeEastOfUtc localTime_;
};

TEST_F(KeptGameTest, AKeptGameShowsWithItsLocalTimeAndEveryTableWorksOnIt) {
    Form1& form = StartOnGame();
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);  // the chooser is on show
    ASSERT_TRUE(ShowKept());
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt  (2026-12-20 21:14)");
    EXPECT_TRUE(Grid()->isVisible());
    EXPECT_TRUE(List()->isHidden());
    EXPECT_EQ(form.GetCView(), 0);
    ExpectTable({{1, 1, "100"}, {1, 10, "877"}});  // 100 + 777
    EXPECT_EQ(form.Table().Rows(), 2);             // one player

    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    ExpectTable({{0, 1, "Time of\nDeath"}, {1, 0, "J\xC3\xB6rg"}, {1, 1, "0"}});
    QTest::mouseClick(ViewButton(0), Qt::LeftButton);
    Combo()->setCurrentIndex(3);  // Talas, 1660: no ships acquired
    emit Combo()->activated(3);
    ExpectTable({{1, 11, "-1660"}});
    EXPECT_TRUE(form.ShowsKeptGame());

    // Saving offers the kept file's name; the caption takes its name as any file's.
    ASSERT_TRUE(ShowKept("R&&D_DIED_STATS.txt"));
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\R&D_DIED_STATS.txt  (2026-12-20 21:14)");
    form.findChild<QAction*>(QStringLiteral("actionSave"))->trigger();
    ASSERT_EQ(toolkit_.saves.size(), 1u);
    EXPECT_EQ(toolkit_.saves[0].suggestedName, game_ + "R&&D_DIED_STATS-ru.csv");
    EXPECT_EQ(form.GetCurrentFile(), "Game_End_Stats.txt");  // the file stays the one to come back
}

TEST_F(KeptGameTest, TheWindowsOwnReReadsLeaveAKeptGameOnScreen) {
    StartOnGame();
    CountReReads();
    ASSERT_TRUE(ShowKept());
    for (const std::string& event : events_) {
        RunWindowEvent(event);
        EXPECT_TRUE(form_->ShowsKeptGame()) << event;
        EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt  (2026-12-20 21:14)");
        ExpectTable({{1, 2, "777"}});
    }
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(KeptGameTest, TheFileComesBackWhenItChangesOrTheUserOpensAFile) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* collected;  // Kit's figure once the file is back
    };
    const Case cases[] = {
        {"Refresh", [this] { QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton); }, "2500"},
        {"File and an entry",
         [this] {
             QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
             ASSERT_GT(List()->count(), 0);
             const QRect entry = List()->visualItemRect(List()->item(0));
             QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, entry.center());
         },
         "2500"},
        {"Setup",
         [this] {
             toolkit_.answers = {game_};
             QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
         },
         "2500"},
        {"Open",
         [this] {
             toolkit_.openAnswers = {game_ + "Game_End_Stats.txt"};
             form_->findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
         },
         "2500"},
        {"a drop", [this] { EXPECT_TRUE(DropFile(game_ + "Game_End_Stats.txt")); }, "2500"},
        {"the game writes the file",
         [this] { Replace(game_ + "Game_End_Stats.txt", Fixture("two_players_later.txt")); },
         "4000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOnGame();
        ASSERT_TRUE(ShowKept());
        c.act();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->ShowsKeptGame(); }));
        WaitUntilQuiet();
        ExpectTheFileOnScreen(c.collected);
        EXPECT_TRUE(toolkit_.messages.empty());
        form_.reset();
    }
}

TEST_F(KeptGameTest, KeptBytesThatAreNoStatisticsFileShowAnEmptyTable) {
    Form1& form = StartOnGame();
    for (const std::string& bytes : NoStatisticsFiles()) {
        form.ShowKeptGame(bytes, "Game_End_Stats.txt", 0);
        EXPECT_TRUE(form.ShowsKeptGame());
        EXPECT_EQ(form.Record().PlayerCount, 0);
        // The one player row of every table, its figures reset; as after any file, the
        // record keeps the names of the file before.
        EXPECT_EQ(form.Table().Rows(), 2);
        ExpectTable({{0, 1, "RU's\nStart"}, {1, 2, "0"}, {1, 10, "0"}});
    }
    // The start of 1970 in local time, three hours east.
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt  (1970-01-01 03:00)");
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(KeptGameTest, CancelledDialogsAndTheChooserAloneKeepTheKeptGame) {
    StartOnGame();
    ASSERT_TRUE(ShowKept());
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);  // no answer: Cancel
    form_->findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    WaitUntilQuiet();
    EXPECT_TRUE(form_->ShowsKeptGame());
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"input:Setup", "open:Open Statistics File"}));
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt  (2026-12-20 21:14)");
}

}  // namespace
}  // namespace tolvan::window::testing
