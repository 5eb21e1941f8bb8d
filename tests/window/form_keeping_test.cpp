// The main window keeps every statistics file it reads in the history: once each, once it
// has settled, never while keeping is off, without delaying the first table, and without
// stopping for a history it cannot use.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#ifndef _WIN32
#include <unistd.h>
#endif
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "history/damage_support.h"
#include "platform/history_files.h"
#include "window/form_history_support.h"
#include "window/game_keeper.h"

namespace tolvan::window::testing {
namespace {

using KeepingTest = HistoryTest;

TEST_F(KeepingTest, TheHistoryIsOpenedOnlyOnceTheWindowIsOnScreen) {
    WriteSettingsForGame();
    Write(game_ + "Game_End_Stats.txt", GameText(1));
    form_ = std::make_unique<Form1>(toolkit_, files_, options_);
    // All that the window has asked for so far has run, and the keeper has not started.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(form_->History().KeeperHolds(), KeeperHold::NotStarted);
    EXPECT_FALSE(std::filesystem::exists(historyFile_));
    form_->show();
    WaitUntilQuiet();
    ExpectTable({{1, 0, "Kit"}, {1, 2, "1"}});
    EXPECT_TRUE(KeptBecomes(1));
    const std::optional<history::GameRow> kept = Newest();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "Game_End_Stats.txt");
    EXPECT_EQ(Bytes(kept->id), GameText(1));
    EXPECT_TRUE(toolkit_.log.empty());
}

// The program's own settling time: a file is kept about two seconds after its last change, not
// sooner.
TEST_F(KeepingTest, AFileIsKeptOnlyOnceItHasRestedForTheSettlingTime) {
    options_.history.settle = HistoryOptions{}.settle;
    ASSERT_EQ(options_.history.settle, std::chrono::seconds(2));
    // No timer of the keeper's comes round again during the test, and nothing changes in the
    // folder: only the look at start-up can keep the file. A bound on the wall clock instead
    // failed on a loaded machine.
    options_.history.reopen = std::chrono::hours(1);
    options_.history.retry = std::chrono::hours(1);
    WriteSettingsForGame();
    const auto written = std::chrono::steady_clock::now();
    Write(GameFile(), GameText(1));
    Start();
    ASSERT_TRUE(KeptBecomes(1));
    const auto kept = std::chrono::steady_clock::now();
    EXPECT_GE(kept - written, std::chrono::seconds(2));
}

TEST_F(KeepingTest, GamesWrittenOneAfterAnotherAreEachKeptOnce) {
    WriteSettingsForGame();
    const std::string file = game_ + "Game_End_Stats.txt";
    Write(file, GameText(1));
    Start();
    CountReReads();
    ASSERT_TRUE(KeptBecomes(1));
    for (int n = 2; n <= 4; ++n) {
        Replace(file, GameText(n));  // the game ends: the watcher re-reads the file
        EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == std::to_string(n); }));
        EXPECT_TRUE(KeptBecomes(n)) << n;
        EXPECT_TRUE(LooksEnd(file, LookEnd::Kept, GameText(n))) << n;
    }
    // The window's own re-reads of the unchanged file keep nothing more and write nothing.
    const auto wal = std::filesystem::path(historyFile_ + "-wal");
    const auto walSize = std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0;
    const auto modified = std::filesystem::last_write_time(historyFile_);
    ForgetLooks();
    for (const std::string& event : events_) RunWindowEvent(event);
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->ReReadPending(); }));
    // Each re-read handed the file to the keeper, which found it kept.
    ASSERT_TRUE(CaughtUp());
    EXPECT_GE(Looks(file, LookEnd::KeptBefore, GameText(4)), static_cast<int>(events_.size()) + 1);
    EXPECT_EQ(Looks(file, LookEnd::Kept), 0);
    EXPECT_EQ(Kept(), 4);
    EXPECT_EQ(std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0, walSize);
    EXPECT_EQ(std::filesystem::last_write_time(historyFile_), modified);
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(KeepingTest, EveryWayOfOpeningAFileKeepsIt) {
    const std::string other = SubFolder("other");
    std::filesystem::create_directories(other);
    ASSERT_TRUE(StartOnKeptGame());
    Form1& form = *form_;
    // `way` names the case in a failure, `folder` and `name` say where its file is written, and
    // `open` brings that file into the window.
    struct Case {
        const char* way;
        std::string folder;
        std::string name;
        std::function<void(const std::string& full)> open;
    };
    // The order matters: Refresh re-reads the file that the first case put on screen, so it must
    // come straight after it.
    const Case cases[] = {
        {"File and an entry", game_, "Ann_DIED_STATS.txt",
         [&](const std::string&) {
             QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
             for (int i = 0; i < List()->count(); ++i) {
                 // An entry's text is a label, padding and then ":" with the file name, so the
                 // entry is found by its end, whatever row it has.
                 if (!List()->item(i)->text().endsWith(QStringLiteral(":Ann_DIED_STATS.txt"))) {
                     continue;
                 }
                 const QRect entry = List()->visualItemRect(List()->item(i));
                 // An item view takes its mouse events in its viewport, and visualItemRect gives
                 // places within that, so the click goes there and not to the list itself.
                 QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, entry.center());
             }
         }},
        {"Refresh", game_, "Ann_DIED_STATS.txt",
         [&](const std::string&) { QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton); }},
        {"Open", other, "Kit_DIED_STATS.txt",
         [&](const std::string& full) {
             toolkit_.openAnswers = {full};
             form.findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
         }},
        {"a drop", other, "Bo_DIED_STATS.txt",
         [&](const std::string& full) { EXPECT_TRUE(DropFile(full)); }},
    };
    // Game 1 is kept already, so the four cases bring the count to 2, 3, 4 and 5. The texts are
    // games 11 to 14, each unlike the rest, since equal bytes would not add a game.
    std::int64_t kept = 1;
    int n = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const std::string full = c.folder + c.name;
        Write(full, GameText(++n));
        c.open(full);
        // True at once for Refresh, whose file is already the current one; there the count and the
        // bytes below are the real test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.GetCurrentFile() == c.name; }));
        EXPECT_TRUE(KeptBecomes(++kept));
        // Each case writes its file after the earlier ones, so the newest game by modification is
        // the one just opened.
        const std::optional<history::GameRow> newest = Newest();
        ASSERT_TRUE(newest);
        EXPECT_EQ(Bytes(newest->id), GameText(n));
        EXPECT_EQ(newest->name, c.name);
    }
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(KeepingTest, AFileNamedOnTheCommandLineIsKept) {
    const std::string other = SubFolder("other");
    std::filesystem::create_directories(other);
    Write(other + "Zed_DIED_STATS.txt", GameText(7));
    Start([&](Form1& form) { form.OpenByHand(other + "Zed_DIED_STATS.txt"); });
    // Asserted and not merely expected, because Newest() is dereferenced next and is empty when no
    // game is kept.
    ASSERT_TRUE(KeptBecomes(1));
    EXPECT_EQ(Newest()->name, "Zed_DIED_STATS.txt");
}

TEST_F(KeepingTest, AHalfWrittenFileIsKeptOnlyOnceItHasSettled) {
    // Long enough that the pauses between pieces stay well inside it on a busy machine.
    const std::chrono::milliseconds settle(600);
    options_.history.settle = settle;
    ASSERT_TRUE(StartOnKeptGame());
    const std::string file = GameFile();
    // The game writes the next file in pieces, with pauses shorter than the settling time.
    const std::string whole = GameText(2);
    const std::size_t pieces = 5;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t from = whole.size() * i / pieces;
        const std::size_t to = whole.size() * (i + 1) / pieces;
        out << whole.substr(from, to - from) << std::flush;
        QTest::qWait(static_cast<int>(settle.count() / 4));
        EXPECT_EQ(Kept(), 1) << "after piece " << i + 1;
    }
    out.close();
    // Shown at once, kept once it has stayed the same for the settling time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(2, 0) == "Bo"; }));
    EXPECT_TRUE(KeptBecomes(2));
    EXPECT_EQ(Bytes(Newest()->id), whole);
    // No piece was kept, before the whole or after it.
    ASSERT_TRUE(CaughtUp());
    EXPECT_EQ(Looks(file, LookEnd::Kept), 2);  // game 1, then the whole
    EXPECT_EQ(Looks(file, LookEnd::Kept, whole), 1);
    EXPECT_EQ(Kept(), 2);
}

TEST_F(KeepingTest, WhileKeepingIsOffNothingIsKept) {
    ASSERT_TRUE(StartOnKeptGame());
    Form1& form = *form_;
    const std::string file = GameFile();
    QAction* keep = form.findChild<QAction*>(QStringLiteral("actionKeepHistory"));
    keep->trigger();
    ASSERT_FALSE(keep->isChecked());
    ForgetLooks();
    Replace(file, GameText(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == "2"; }));
    // The keeper was handed the new game, and left it.
    EXPECT_TRUE(LooksEnd(file, LookEnd::KeepingOff));
    ASSERT_TRUE(CaughtUp());
    EXPECT_EQ(Kept(), 1);

    // Off at the next start too.
    form_.reset();
    ForgetLooks();
    Replace(file, GameText(3));
    Start();
    ExpectTable({{1, 2, "3"}});
    EXPECT_TRUE(LooksEnd(file, LookEnd::KeepingOff));
    ASSERT_TRUE(CaughtUp());
    EXPECT_EQ(Kept(), 1);

    // On again: the file on screen is kept.
    form_->findChild<QAction*>(QStringLiteral("actionKeepHistory"))->trigger();
    EXPECT_TRUE(KeptBecomes(2));
    EXPECT_EQ(Bytes(Newest()->id), GameText(3));
    EXPECT_TRUE(toolkit_.log.empty());
}

// A file above the largest a statistics file can be is neither shown (the window says why)
// nor kept.
TEST_F(KeepingTest, AFileAboveTheLimitIsNeitherShownNorKept) {
    WriteSettingsForGame();
    std::string large = "Player Name: Big\r\nRU's Collected: 7\r\n";
    large.resize(static_cast<std::size_t>(platform::kLargestBytesRead) + 1, ' ');
    Write(GameFile(), large);
    Start();
    ExpectTable({{1, 0, ""}});
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"beep", "message:Error"}));
    EXPECT_TRUE(LooksEnd(GameFile(), LookEnd::Unreadable));
    ASSERT_TRUE(CaughtUp());
    EXPECT_EQ(Kept(), 0);
    // A statistics file of its usual size is shown and kept as ever.
    Replace(GameFile(), GameText(1));
    EXPECT_TRUE(KeptBecomes(1));
    ExpectTable({{1, 0, "Kit"}});
    EXPECT_EQ(toolkit_.log.size(), 2u);
}

TEST_F(KeepingTest, AHistoryThatCannotBeUsedGivesOneMessageAndTheTablesStillShow) {
    struct Case {
        const char* what;
        std::function<void()> make;  // makes the history file what it is
        const char* why;             // in the message
        // A damaged history: SQLite's words, in the message's details alone.
        const char* details = nullptr;
    };
    // A damaged history is the player's to repair with Check History...: the message says
    // so, in the words of the window, not of the command line.
    const char* const repair =
        " is damaged.\r\nChoose History > Check History... to repair it.\r\nEvery game that "
        "can still be read is kept.";
    const Case cases[] = {
        {"damaged", [&] { Write(historyFile_, std::string(5000, 'x')); }, repair,
         "is not a database"},
        {"damaged in its middle",
         [&] {
             {
                 history::Answer<std::unique_ptr<history::History>> made =
                     history::History::Open(historyFile_, files_);
                 ASSERT_TRUE(made.ok) << made.error;
                 std::vector<history::FileToStore> games;
                 for (int i = 0; i < 2000; ++i) {
                     games.push_back(
                         {"g" + std::to_string(i) + ".txt", i, test_support::GameText(i)});
                 }
                 ASSERT_EQ(made.value->StoreBatch(games).error, "");
             }
             test_support::DamageTheFilesTable(historyFile_);
         },
         repair, "*** in database main ***"},
        {"a folder", [&] { std::filesystem::create_directories(historyFile_); }, "is a folder"},
        {"newer layout",
         [&] {
             {
                 history::Answer<std::unique_ptr<history::History>> made =
                     history::History::Open(historyFile_, files_);
                 ASSERT_TRUE(made.ok) << made.error;
             }
             SQLite::Database db(historyFile_, SQLite::OPEN_READWRITE);
             db.exec("PRAGMA user_version = 99");
         },
         "newer version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root_ + "history.sqlite");
        std::filesystem::remove(historyFile_ + "-wal");
        std::filesystem::remove(historyFile_ + "-shm");
        c.make();
        const bool isFile = std::filesystem::is_regular_file(historyFile_);
        const std::string before = isFile ? ReadWhole(historyFile_) : std::string();
        toolkit_.messages.clear();
        toolkit_.log.clear();
        ForgetLooks();
        WriteSettingsForGame();
        const std::string file = game_ + "Game_End_Stats.txt";
        Write(file, GameText(1));
        Start();
        ExpectTable({{1, 0, "Kit"}, {1, 2, "1"}});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !toolkit_.messages.empty(); }, 10000));
        // The next games are shown as ever, and no second message comes, however often the
        // history is tried again.
        Replace(file, GameText(2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == "2"; }));
        EXPECT_TRUE(LooksEnd(file, LookEnd::Later, GameText(2), 3));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->ReReadPending(); }));
        ASSERT_EQ(toolkit_.messages.size(), 1u);
        EXPECT_EQ(toolkit_.messages[0].title, "History of Games");
        EXPECT_EQ(toolkit_.messages[0].text.rfind(
                      "Games are not being kept in the history of games.\r\n" + historyFile_, 0),
                  0u)
            << toolkit_.messages[0].text;
        const MessageCall& told = toolkit_.messages[0];
        EXPECT_NE(told.text.find(c.why), std::string::npos) << told.text;
        EXPECT_EQ(told.icon, platform::MessageIcon::Critical);
        if (c.details != nullptr) {
            EXPECT_EQ(told.text, "Games are not being kept in the history of games.\r\n" +
                                     historyFile_ + c.why);
            EXPECT_NE(told.details.find(c.details), std::string::npos) << told.details;
            EXPECT_EQ(told.text.find(c.details), std::string::npos) << told.text;
            EXPECT_EQ((told.text + told.details).find("--repair"), std::string::npos);
        } else {
            EXPECT_EQ(told.details, "");
        }
        // Never deleted, emptied or replaced.
        if (isFile) {
            EXPECT_EQ(ReadWhole(historyFile_), before);
        }
        EXPECT_EQ(std::filesystem::is_directory(historyFile_), !isFile);
        form_.reset();
    }
}

// A game that ends while the history cannot be opened is kept once it can, with no word from
// the player: the history is tried again on a timer while a file waits for it.
TEST_F(KeepingTest, AGameThatEndsWhileTheHistoryCannotBeOpenedIsKeptOnceItCan) {
    struct Case {
        const char* what;
        std::string history;
        std::function<void()> spoil;  // makes the history one that cannot be opened
        std::function<void()> mend;   // as another program, or the player, would
    };
    const std::string blocker = root_ + "blocker";
    const std::string junk = root_ + "junk.sqlite";
    const Case cases[] = {
        {"its folder cannot be made", blocker + kSeparator + "history.sqlite",
         [&] { Write(blocker, "a file where the folder should be"); },
         [&] { std::filesystem::remove(blocker); }},
        {"it is no database, and a sound one is put in its place", junk,
         [&] { Write(junk, std::string(5000, 'x')); },
         [&] {
             const std::string sound = root_ + "sound.sqlite";
             {
                 history::Answer<std::unique_ptr<history::History>> made =
                     history::History::Open(sound, files_);
                 ASSERT_TRUE(made.ok) << made.error;
                 ASSERT_EQ(made.value->Store({"old.txt", 5, GameText(50)}).result,
                           history::StoreResult::Added);
             }
             std::filesystem::rename(sound, junk);
         }},
    };
    WriteSettingsForGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        historyFile_ = c.history;
        options_.history.file = c.history;
        toolkit_.messages.clear();
        ForgetLooks();
        c.spoil();
        Write(GameFile(), GameText(1));
        Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !toolkit_.messages.empty(); }, 10000));
        // The next game ends and settles while the history still cannot be opened.
        Replace(GameFile(), GameText(2));
        ASSERT_TRUE(LooksEnd(GameFile(), LookEnd::Later, GameText(2)));
        EXPECT_EQ(Kept(), -1);
        c.mend();
        EXPECT_TRUE(BecomesHeld(GameText(2)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->ReReadPending(); }));
        EXPECT_EQ(toolkit_.messages.size(), 1u);
        form_.reset();
    }
    EXPECT_TRUE(Holds(GameText(50)));
}

// Retried often enough that a file the history could not take is kept before the next game
// may overwrite it, a quarter of a minute later.
TEST(KeeperTimingTest, AFileThatCouldNotBeKeptIsTriedAgainWellWithinAQuarterOfAMinute) {
    const HistoryOptions options;
    EXPECT_LE(options.settle + options.reopen, std::chrono::seconds(10));
    const KeeperTiming timing;
    EXPECT_EQ(timing.reopen, options.reopen);
    EXPECT_EQ(timing.settle, options.settle);
}

// Windows has no folder without the right to write in it (a read-only folder takes new files).
#ifndef _WIN32
TEST_F(KeepingTest, AHistoryInAFolderThatCannotBeWrittenGivesOneMessage) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const std::string locked = SubFolder("locked");
    std::filesystem::create_directories(locked);
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    historyFile_ = locked + "history.sqlite";
    options_.history.file = historyFile_;
    WriteSettingsForGame();
    Write(game_ + "Game_End_Stats.txt", GameText(1));
    Start();
    ExpectTable({{1, 0, "Kit"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toolkit_.messages.empty(); }, 10000));
    EXPECT_TRUE(LooksEnd(game_ + "Game_End_Stats.txt", LookEnd::Later, GameText(1), 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->ReReadPending(); }));
    EXPECT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(historyFile_));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}
#endif

TEST_F(KeepingTest, AStoreThatMeetsALockIsTriedAgainQuietly) {
    ASSERT_TRUE(StartOnKeptGame());
    const std::string file = GameFile();
    {
        // Another program writes to the history for longer than the store waits.
        SQLite::Database other(historyFile_, SQLite::OPEN_READWRITE);
        other.exec("BEGIN IMMEDIATE");
        Replace(file, GameText(2));
        // The store meets the lock, and is tried again.
        EXPECT_TRUE(LooksEnd(file, LookEnd::Locked, GameText(2), 3));
        EXPECT_EQ(Kept(), 1);
        other.exec("COMMIT");
    }
    EXPECT_TRUE(KeptBecomes(2));
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(KeepingTest, ALockThatLastsIsReportedOnceAndTheFileKeptWhenItEnds) {
    options_.history.lockReported = std::chrono::milliseconds(800);
    ASSERT_TRUE(StartOnKeptGame());
    const std::string file = GameFile();
    {
        SQLite::Database other(historyFile_, SQLite::OPEN_READWRITE);
        other.exec("BEGIN IMMEDIATE");
        Replace(file, GameText(2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !toolkit_.messages.empty(); }, 10000));
        // Still tried again after the message.
        const int told = Looks(file, LookEnd::Locked, GameText(2));
        EXPECT_TRUE(LooksEnd(file, LookEnd::Locked, GameText(2), told + 2));
        other.exec("COMMIT");
    }
    EXPECT_TRUE(KeptBecomes(2));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_NE(toolkit_.messages[0].text.find("is locked by another program"), std::string::npos)
        << toolkit_.messages[0].text;
}

// Both windows get the same options and so write to one history file, each from a game folder of
// its own.
TEST_F(KeepingTest, TwoCopiesKeepingAtOnceLoseNothing) {
    WriteSettingsForGame();
    const std::string other = SubFolder("other");
    std::filesystem::create_directories(other);
    Write(game_ + "Game_End_Stats.txt", GameText(1));
    Write(other + "Game_End_Stats.txt", GameText(2));
    Start();
    // The second copy runs in a working directory of its own, whose settings file names the
    // other folder as its game folder.
    const std::string secondWork = SubFolder("second");
    std::filesystem::create_directories(secondWork);
    Write(secondWork + "TolvanV.ini", "PATH: " + other + "\r\n");
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(secondWork)));
    // A toolkit of its own keeps the second window's messages apart. It is declared before the
    // form that uses it, so it is destroyed after it.
    ScriptedToolkit secondToolkit;
    Form1 second(secondToolkit, files_, options_);
    // The working directory belongs to the whole process, so it is put back as soon as the second
    // form is made, before the first window runs again.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    ASSERT_TRUE(KeptBecomes(2));
    // Each round writes two games, the odd one in the first folder and the even one in the other,
    // so n + 1 is also the total: 4 after games 3 and 4, and 12 at the end. Written together, they
    // settle together, and the two stores compete for the file.
    for (int n = 3; n <= 12; n += 2) {
        Replace(game_ + "Game_End_Stats.txt", GameText(n));
        Replace(other + "Game_End_Stats.txt", GameText(n + 1));
        EXPECT_TRUE(KeptBecomes(n + 1)) << n;
    }
    EXPECT_TRUE(toolkit_.messages.empty());
    EXPECT_TRUE(secondToolkit.messages.empty());
}

}  // namespace
}  // namespace tolvan::window::testing

namespace tolvan::window::testing {
namespace {

// The keeper watches the game folder itself, whatever the window shows.
using FolderKeepingTest = HistoryTest;

// What the window shows while the games of the game folder end.
enum class OnScreen { DiedFileFromFile, CommandLine, FileOpen, Dropped, KeptGame };

void PrintTo(OnScreen onScreen, std::ostream* os) {
    static const char* const names[] = {"a died file from File", "a file named on the command line",
                                        "a file opened with File > Open", "a dropped file",
                                        "a kept game"};
    *os << names[static_cast<int>(onScreen)];
}

class GamesEndingTest : public FolderKeepingTest, public ::testing::WithParamInterface<OnScreen> {
  protected:
    // Starts the window and puts the other file on screen.
    void StartShowing(OnScreen onScreen, const std::string& other) {
        switch (onScreen) {
            case OnScreen::DiedFileFromFile:
                Start();
                form_->OpenFile("Ann_DIED_STATS.txt");
                return;
            case OnScreen::CommandLine:
                Start([&](Form1& form) { form.OpenByHand(other + "Zed_DIED_STATS.txt"); });
                return;
            case OnScreen::FileOpen:
                Start();
                toolkit_.openAnswers = {other + "Zed_DIED_STATS.txt"};
                form_->findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
                return;
            case OnScreen::Dropped:
                Start();
                EXPECT_TRUE(DropFile(other + "Zed_DIED_STATS.txt"));
                return;
            case OnScreen::KeptGame:
                Start();
                form_->ShowKeptGame(GameText(92), "Game_End_Stats.txt", 1'700'000'000);
                return;
        }
    }
};

TEST_P(GamesEndingTest, GamesThatEndWhileAnotherFileIsOnScreenAreKept) {
    const std::string other = SubFolder("other");
    std::filesystem::create_directories(other);
    Write(game_ + "Ann_DIED_STATS.txt", GameText(90));
    Write(other + "Zed_DIED_STATS.txt", GameText(91));
    WriteSettingsForGame();
    int n = 0;
    Write(GameFile(), GameText(++n));
    StartShowing(GetParam(), other);
    ASSERT_TRUE(BecomesHeld(GameText(n)));
    // Two games end one after the other: both are kept.
    for (int games = 0; games < 2; ++games) {
        Replace(GameFile(), GameText(++n));
        EXPECT_TRUE(BecomesHeld(GameText(n))) << n;
    }
    EXPECT_TRUE(toolkit_.messages.empty());
}

std::string OnScreenName(const ::testing::TestParamInfo<OnScreen>& param) {
    static const char* const names[] = {"DiedFileFromFile", "FileNamedOnTheCommandLine",
                                        "FileOpened", "FileDropped", "KeptGame"};
    return names[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(FolderKeepingTest, GamesEndingTest,
                         ::testing::Values(OnScreen::DiedFileFromFile, OnScreen::CommandLine,
                                           OnScreen::FileOpen, OnScreen::Dropped,
                                           OnScreen::KeptGame),
                         OnScreenName);

TEST_F(FolderKeepingTest, FilesThatSettledWhileTheProgramWasClosedAreKeptAtStart) {
    WriteSettingsForGame();
    const std::string other = SubFolder("other");
    std::filesystem::create_directories(other);
    Write(GameFile(), GameText(1));
    Write(game_ + "Ann_DIED_STATS.txt", GameText(2));
    Write(game_ + "X_DIED_STATS.txt", GameText(3));
    Write(game_ + "notes.txt", GameText(4));  // no statistics file's name: left alone
    Write(other + "Zed_DIED_STATS.txt", GameText(5));
    // The window shows a file from elsewhere, and never reads the game folder's.
    Start([&](Form1& form) { form.OpenByHand(other + "Zed_DIED_STATS.txt"); });
    EXPECT_TRUE(KeptBecomes(4));
    ASSERT_TRUE(CaughtUp());
    EXPECT_EQ(Kept(), 4);
    EXPECT_EQ(LooksAt(game_ + "notes.txt"), 0);
    for (int n : {1, 2, 3, 5}) EXPECT_TRUE(Holds(GameText(n))) << n;
    EXPECT_EQ(form_->GetCurrentFile(), "Zed_DIED_STATS.txt");
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(FolderKeepingTest, TheFolderSetupNamesIsKeptFromThenOn) {
    ASSERT_TRUE(StartOnKeptGame());
    const std::string other = SubFolder("other");
    std::filesystem::create_directories(other);
    Write(other + "Game_End_Stats.txt", GameText(2));
    Write(other + "Bo_DIED_STATS.txt", GameText(3));
    toolkit_.answers = {other};
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
    // Kept without a Refresh: the window has not read them.
    EXPECT_TRUE(KeptBecomes(3));
    Replace(other + "Game_End_Stats.txt", GameText(4));
    EXPECT_TRUE(KeptBecomes(4));
    // The old folder is no game folder any more: a game that ends there is not kept, while
    // one that ends in the new folder just after it is.
    ForgetLooks();
    Replace(GameFile(), GameText(5));
    Replace(other + "Game_End_Stats.txt", GameText(6));
    EXPECT_TRUE(BecomesHeld(GameText(6)));
    ASSERT_TRUE(CaughtUp());
    EXPECT_EQ(LooksAt(GameFile()), 0);
    EXPECT_EQ(Kept(), 5);
    EXPECT_FALSE(Holds(GameText(5)));
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(FolderKeepingTest, AGameFolderMadeAfterTheStartIsKeptOnceItIsThere) {
    const std::string later = root_ + "later/";
    Write(root_ + "TolvanV.ini", "PATH: " + later + "\r\n");
    Start();  // the folder is not there yet: the missing-file message
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    // The keeper has looked at the folder, and found none.
    ASSERT_TRUE(KeptBecomes(0));
    ASSERT_TRUE(CaughtUp());
    std::filesystem::create_directories(later);
    Write(later + "Ann_DIED_STATS.txt", GameText(1));
    EXPECT_TRUE(KeptBecomes(1));
    EXPECT_TRUE(Holds(GameText(1)));
}

TEST_F(FolderKeepingTest, KeepingTurnedOnAgainKeepsWhatSettledMeanwhile) {
    ASSERT_TRUE(StartOnKeptGame());
    QAction* keep = form_->findChild<QAction*>(QStringLiteral("actionKeepHistory"));
    keep->trigger();
    ASSERT_FALSE(keep->isChecked());
    Write(game_ + "Ann_DIED_STATS.txt", GameText(2));
    // The keeper saw it come, and left it.
    EXPECT_TRUE(LooksEnd(game_ + "Ann_DIED_STATS.txt", LookEnd::KeepingOff));
    EXPECT_EQ(Kept(), 1);
    keep->trigger();
    EXPECT_TRUE(KeptBecomes(2));
    EXPECT_TRUE(Holds(GameText(2)));
}

}  // namespace
}  // namespace tolvan::window::testing
