// History > Check History...: a sound history is said to be sound; a damaged one is offered a
// repair, which keeps every game still readable, after which games are kept again, those that
// ended while it was damaged too. The repair runs only while the keeper has let go of the file.
// A kept game whose bytes were overwritten is named.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "history/damage_support.h"
#include "support/forwarding_files.h"
#include "window/form_history_support.h"
#include "window_history/asker.h"

namespace tolvan::window::testing {
namespace {

class CheckHistoryTest : public HistoryTest {
  protected:
    void SetUp() override {
        HistoryTest::SetUp();
        options_.history.asker = &answers_;
    }

    // 2000 games kept.
    void MakeHistory() {
        history::Answer<std::unique_ptr<history::History>> made =
            history::History::Open(historyFile_, files_);
        ASSERT_TRUE(made.ok) << made.error;
        std::vector<history::FileToStore> games;
        for (int i = 0; i < kGames; ++i) {
            games.push_back({"g" + std::to_string(i) + ".txt", i, test_support::GameText(i)});
        }
        ASSERT_EQ(made.value->StoreBatch(games).error, "");
    }

    // The same, damaged in its middle.
    void MakeDamagedHistory() {
        MakeHistory();
        test_support::DamageTheFilesTable(historyFile_);
    }

    // Checks; a repair refused tells nothing, the rest one message.
    void CheckHistory(bool told = true) {
        toolkit_.messages.clear();
        CloseReader();
        form_->findChild<QAction*>(QStringLiteral("actionCheckHistory"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->History().Checking(); }, 20000));
        // What it found is shown once the window is free.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->ReReadPending(); }));
        ASSERT_EQ(toolkit_.messages.size(), told ? 1u : 0u);
        if (told) {
            EXPECT_EQ(toolkit_.messages[0].title, "History of Games");
        }
    }

    [[nodiscard]] std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            const std::string name = entry.path().string();
            if (name.rfind(historyFile_ + ".damaged-", 0) == 0 && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                names.push_back(name);
            }
        }
        return names;
    }

    static constexpr int kGames = 2000;
    ScriptedAsker answers_;
};

TEST_F(CheckHistoryTest, ASoundHistoryIsSaidToBeSound) {
    ASSERT_TRUE(StartOnKeptGame());
    CheckHistory();
    // Good news, with the information icon.
    EXPECT_EQ(toolkit_.messages[0],
              (MessageCall{"The history of games is sound:\r\n" + historyFile_, "History of Games",
                           platform::MessageIcon::Information, ""}));
    EXPECT_TRUE(answers_.questions.empty());
}

TEST_F(CheckHistoryTest, ADamagedHistoryIsRepairedWhenTheUserSaysYes) {
    MakeDamagedHistory();
    const std::string damaged = ReadWhole(historyFile_);
    WriteSettingsForGame();
    Write(GameFile(), GameText(1));
    Start();
    // The start's one message: games are not being kept, and Check History... repairs it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toolkit_.messages.empty(); }, 10000));
    EXPECT_NE(toolkit_.messages[0].text.find("Choose History > Check History... to repair it"),
              std::string::npos)
        << toolkit_.messages[0].text;
    EXPECT_EQ(toolkit_.messages[0].icon, platform::MessageIcon::Critical);

    // No: nothing is changed.
    answers_.confirmations = {false};
    CheckHistory(false);
    ASSERT_EQ(answers_.questions.size(), 1u);
    EXPECT_EQ(answers_.questions[0].rfind(
                  "The history of games is damaged:\r\n" + historyFile_ + "\r\n", 0),
              0u)
        << answers_.questions[0];
    EXPECT_EQ(ReadWhole(historyFile_), damaged);
    EXPECT_TRUE(DamagedCopies().empty());

    // Yes: every game is in the new history, the damaged file beside it.
    answers_.confirmations = {true};
    CheckHistory();
    EXPECT_EQ(toolkit_.messages[0].text.rfind(
                  "The history of games is repaired: it keeps 2000 games and 0 joined "
                  "names.\r\nThe damaged file is kept as " +
                      historyFile_ + ".damaged-",
                  0),
              0u)
        << toolkit_.messages[0].text;
    EXPECT_EQ(toolkit_.messages[0].icon, platform::MessageIcon::Information);
    const std::vector<std::string> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadWhole(copies[0]), damaged);
    // Every game, and then the game folder's, which could not be kept while it was damaged.
    EXPECT_TRUE(KeptBecomes(kGames + 1));
    EXPECT_TRUE(Holds(GameText(1)));
    // And games are kept again.
    Replace(GameFile(), GameText(2));
    EXPECT_TRUE(KeptBecomes(kGames + 2));
}

TEST_F(CheckHistoryTest, GamesThatEndedWhileTheHistoryWasDamagedAreKeptOnceItIsRepaired) {
    // Never tried again on time here: what keeps them is the repair's own catch-up.
    options_.history.reopen = std::chrono::hours(1);
    MakeDamagedHistory();
    WriteSettingsForGame();
    const std::string died = game_ + "Ann_DIED_STATS.txt";
    Write(GameFile(), GameText(1));
    Write(died, GameText(2));
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toolkit_.messages.empty(); }, 10000));
    // Both settled, and the history could not take them.
    ASSERT_TRUE(LooksEnd(GameFile(), LookEnd::Later, GameText(1)));
    ASSERT_TRUE(LooksEnd(died, LookEnd::Later, GameText(2)));

    answers_.confirmations = {true};
    CheckHistory();
    // Both are kept without a restart, and without the window reading them again.
    EXPECT_TRUE(KeptBecomes(kGames + 2));
    EXPECT_TRUE(Holds(GameText(1)));
    EXPECT_TRUE(Holds(GameText(2)));
}

// The machine's files, through which the test sees who meets the history file while it is
// repaired: the repair stops once it has set the damaged file aside, until the test lets it
// go on; and the keeper's hold is noted at each step the repair takes.
class WatchedFiles final : public test_support::ForwardingFiles {
  public:
    WatchedFiles(const platform::LocalFileSystem& files, std::string history)
        : ForwardingFiles(files), history_(std::move(history)) {}

    // From the question on, every step of the repair notes the keeper's hold then.
    std::function<KeeperHold()> hold;
    std::atomic<bool> repairing{false};
    mutable std::atomic<bool> aside{false};   // the damaged file is set aside: the repair waits
    mutable std::atomic<bool> placed{false};  // the new history is in its place
    mutable std::atomic<bool> keeperOpenedMeanwhile{false};

    [[nodiscard]] std::vector<KeeperHold> HoldsSeen() const {
        const std::lock_guard lock(mutex_);
        return holds_;
    }

    // Lets the repair go on.
    void GoOn() const {
        {
            const std::lock_guard lock(mutex_);
            goOn_ = true;
        }
        wake_.notify_all();
    }

    [[nodiscard]] bool Exists(const std::string& name) const override {
        Note(name);
        return ForwardingFiles::Exists(name);
    }
    [[nodiscard]] bool IsFolder(const std::string& name) const override {
        // The first thing an opening of the history asks.
        if (name == history_ && QThread::currentThread()->objectName() == "GameKeeper" &&
            repairing && !placed) {
            keeperOpenedMeanwhile = true;
        }
        Note(name);
        return ForwardingFiles::IsFolder(name);
    }
    [[nodiscard]] platform::WriteOutcome MoveFile(const std::string& from,
                                                  const std::string& to) const override {
        Note(from);
        const platform::WriteOutcome moved = ForwardingFiles::MoveFile(from, to);
        if (from == history_ && Repairs()) {
            aside = true;
            std::unique_lock lock(mutex_);
            // Bounded, so a failing test still ends.
            wake_.wait_for(lock, std::chrono::seconds(20), [this] { return goOn_; });
        }
        if (to == history_ && Repairs()) placed = true;
        return moved;
    }
    [[nodiscard]] platform::WriteOutcome RemoveFile(const std::string& name) const override {
        Note(name);
        return ForwardingFiles::RemoveFile(name);
    }

  private:
    // The repair's steps: those of the check's own thread, after the question.
    [[nodiscard]] bool Repairs() const {
        return repairing && QThread::currentThread() != QCoreApplication::instance()->thread() &&
               QThread::currentThread()->objectName() != "GameKeeper";
    }
    void Note(const std::string& name) const {
        if (!Repairs() || name.rfind(history_, 0) != 0 || !hold) return;
        const std::lock_guard lock(mutex_);
        holds_.push_back(hold());
    }

    std::string history_;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable bool goOn_ = false;
    mutable std::vector<KeeperHold> holds_;
};

TEST_F(CheckHistoryTest, TheRepairRunsOnlyOnceTheKeeperLetGoAndTheKeeperWaitsForItsEnd) {
    MakeHistory();
    WatchedFiles watched(files_, historyFile_);
    windowFiles_ = &watched;
    WriteSettingsForGame();
    Write(GameFile(), GameText(1));
    Start();
    ASSERT_TRUE(KeptBecomes(kGames + 1));
    // The keeper holds the history open when it is damaged behind its back.
    ASSERT_EQ(form_->History().KeeperHolds(), KeeperHold::Open);
    test_support::DamageTheFilesTable(historyFile_);

    watched.hold = [this] { return form_->History().KeeperHolds(); };
    answers_.confirmations = {true};
    answers_.confirmed = [&] { watched.repairing = true; };
    // The repair goes on however the test ends.
    const struct GoOn {
        const WatchedFiles& files;
        ~GoOn() { files.GoOn(); }
    } goOn{watched};
    toolkit_.messages.clear();
    CloseReader();
    form_->findChild<QAction*>(QStringLiteral("actionCheckHistory"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watched.aside.load(); }, 20000));

    // A game ends between the two moves: the keeper waits for the repair to end, and makes no
    // history of its own at the path meanwhile.
    EXPECT_FALSE(std::filesystem::exists(historyFile_));
    Replace(GameFile(), GameText(2));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Looks(GameFile(), LookEnd::Later, GameText(2)) +
                   Looks(GameFile(), LookEnd::Kept, GameText(2)) >
               0;
    }));
    EXPECT_EQ(Looks(GameFile(), LookEnd::Kept, GameText(2)), 0);
    EXPECT_FALSE(std::filesystem::exists(historyFile_));
    EXPECT_EQ(form_->History().KeeperHolds(), KeeperHold::LetGo);
    // Nor do Games, Players and the story, which are not offered meanwhile, even when asked
    // for.
    for (const char* name :
         {"actionGames", "actionPlayers", "actionStory", "actionImport", "actionCheckHistory"}) {
        EXPECT_FALSE(form_->findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    }
    form_->History().ShowGames();
    form_->History().ShowPlayers();
    form_->History().ShowStoryOf(false, GameFile());
    EXPECT_FALSE(std::filesystem::exists(historyFile_));

    watched.GoOn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->History().Checking(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->ReReadPending(); }));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0].text.rfind("The history of games is repaired", 0), 0u)
        << toolkit_.messages[0].text;
    // Every step of the repair ran while the keeper had let go, and the keeper opened nothing
    // until the new history was in its place.
    const std::vector<KeeperHold> holds = watched.HoldsSeen();
    EXPECT_GE(holds.size(), 3u);
    for (const KeeperHold hold : holds) EXPECT_EQ(hold, KeeperHold::LetGo);
    EXPECT_TRUE(watched.placed);
    EXPECT_FALSE(watched.keeperOpenedMeanwhile);
    // And the game that ended meanwhile is kept in the repaired history, which is offered
    // again.
    EXPECT_TRUE(BecomesHeld(GameText(2)));
    EXPECT_TRUE(Holds(GameText(1)));
    for (const char* name :
         {"actionGames", "actionPlayers", "actionStory", "actionImport", "actionCheckHistory"}) {
        EXPECT_TRUE(form_->findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    }
}

// Every page in its place, but a kept game's figure overwritten: the check names the file, as
// --check does, and offers the repair.
TEST_F(CheckHistoryTest, AKeptGameWhoseBytesWereOverwrittenIsNamed) {
    ASSERT_TRUE(StartOnKeptGame());
    test_support::AlterKeptBytes(historyFile_, 1, "RU's Collected: 1\r\n",
                                 "RU's Collected: 9999\r\n");
    answers_.confirmations = {false};
    CheckHistory(false);
    ASSERT_EQ(answers_.questions.size(), 1u);
    EXPECT_NE(answers_.questions[0].find(
                  "the bytes of kept file 1 (Game_End_Stats.txt) differ from its digest"),
              std::string::npos)
        << answers_.questions[0];
    EXPECT_TRUE(DamagedCopies().empty());

    // Yes: the repaired history keeps it under a name that says so, and the window says which.
    answers_.confirmations = {true};
    CheckHistory();
    EXPECT_NE(toolkit_.messages[0].text.find(
                  "\r\nKept under a name that starts with \"damaged-\", as their bytes differ "
                  "from what was kept: 1 (Game_End_Stats.txt)"),
              std::string::npos)
        << toolkit_.messages[0].text;
    ASSERT_EQ(DamagedCopies().size(), 1u);
}

}  // namespace
}  // namespace tolvan::window::testing
