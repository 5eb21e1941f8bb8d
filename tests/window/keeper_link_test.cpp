// The window's link to the keeper, over a real history in the test's folder: the keeper starts
// once and only when asked, the files read are kept, keeping follows the user's choice, and a
// history that cannot keep games is reported once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "window/form_history_support.h"
#include "window/game_history.h"
#include "window/keeper_link.h"

namespace tolvan::window::testing {
namespace {

class KeeperLinkTest : public HistoryTest {
  protected:
    // The link over a history of its own; made when a test first needs it, so each test can
    // set the preference and the history file first.
    KeeperLink& Link() {
        if (!link_) {
            history_ = std::make_unique<GameHistory>(options_.history, files_, &window_);
            Listen(*history_);
            link_ = std::make_unique<KeeperLink>(*history_, [this](platform::Message message) {
                reports_.push_back(std::move(message));
            });
        }
        return *link_;
    }

    void TearDown() override {
        link_.reset();
        history_.reset();
        HistoryTest::TearDown();
    }

    QWidget window_;
    std::unique_ptr<GameHistory> history_;
    std::unique_ptr<KeeperLink> link_;
    std::vector<platform::Message> reports_;
};

TEST_F(KeeperLinkTest, TheKeeperStartsOnlyOnceTheEventLoopRunsAfterTheFirstAsking) {
    KeeperLink& link = Link();
    // Whatever was queued has run: nothing has started.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(history_->KeeperHolds(), KeeperHold::NotStarted);
    EXPECT_FALSE(std::filesystem::exists(historyFile_));
    link.StartOnce();
    link.StartOnce();
    // Queued: the window's first paint comes first.
    EXPECT_FALSE(std::filesystem::exists(historyFile_));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(historyFile_); }));
    EXPECT_EQ(Kept(), 0);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(KeeperLinkTest, AFileReadIsKept) {
    KeeperLink& link = Link();
    link.StartOnce();
    Write(GameFile(), GameText(1));
    link.FileRead(GameFile());
    EXPECT_TRUE(KeptBecomes(1));
    EXPECT_EQ(Bytes(Newest()->id), GameText(1));
}

TEST_F(KeeperLinkTest, KeepingFollowsTheUsersChoiceAcrossRuns) {
    Write(GameFile(), GameText(1));
    {
        KeeperLink& link = Link();
        EXPECT_TRUE(KeeperLink::Keeping());  // on until the user turns it off
        link.StartOnce();
        link.SetKeeping(false, std::string());
        link.FileRead(GameFile());
        EXPECT_TRUE(LooksEnd(GameFile(), LookEnd::KeepingOff));
        EXPECT_EQ(Kept(), 0);
    }
    // The next run starts with keeping off.
    link_.reset();
    history_.reset();
    ForgetLooks();
    EXPECT_FALSE(KeeperLink::Keeping());
    KeeperLink& link = Link();
    link.StartOnce();
    link.FileRead(GameFile());
    EXPECT_TRUE(LooksEnd(GameFile(), LookEnd::KeepingOff));
    EXPECT_EQ(Kept(), 0);
    // Turned on again: the file on screen is kept.
    link.SetKeeping(true, GameFile());
    EXPECT_TRUE(KeeperLink::Keeping());
    EXPECT_TRUE(KeptBecomes(1));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(KeeperLinkTest, AHistoryThatCannotKeepGamesIsReportedOnce) {
    std::filesystem::create_directories(historyFile_);  // a folder where the file should be
    KeeperLink& link = Link();
    link.StartOnce();
    Write(GameFile(), GameText(1));
    Write(game_ + "Bo_DIED_STATS.txt", GameText(2));
    link.FileRead(GameFile());
    link.FileRead(game_ + "Bo_DIED_STATS.txt");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports_.empty(); }));
    // Both files are tried again, and again, without a word more.
    EXPECT_TRUE(LooksEnd(GameFile(), LookEnd::Later, GameText(1), 3));
    EXPECT_TRUE(LooksEnd(game_ + "Bo_DIED_STATS.txt", LookEnd::Later, GameText(2), 3));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].title, "History of Games");
    EXPECT_EQ(reports_[0].text.rfind(
                  "Games are not being kept in the history of games.\r\n" + historyFile_, 0),
              0u)
        << reports_[0].text;
}

}  // namespace
}  // namespace tolvan::window::testing
