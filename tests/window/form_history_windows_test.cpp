// History > Games and Players from the main window, a kept game chosen there shown in the
// main window, and Import into History with its progress, cancelled or not.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeZone>
#include <chrono>
#include <filesystem>

#include "history/import.h"
#include "support/local_time.h"
#include "window/form_history_support.h"
#include "window_history/games_window.h"
#include "window_history/import_dialog.h"
#include "window_history/players_window.h"
#include "window_history/story_window.h"

namespace tolvan::window::testing {
namespace {

class HistoryWindowsTest : public HistoryTest {
  protected:
    // Sends the keys to the focused widget, or to the main window when nothing has the focus. A
    // shortcut acts in the window that holds the focus, so a test must first put the focus where
    // the menu's shortcut is to be heard.
    void Press(const char* keys) const {
        QTest::keySequence(
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form_.get(),
            QKeySequence(QString::fromLatin1(keys)));
    }

    template <typename Window>
    [[nodiscard]] std::vector<Window*> Windows() const {
        // The search goes through the form's whole tree of children, so a window is counted as
        // long as the form owns it, shown or not. The list is empty before the first one is made,
        // so check its size before taking front().
        const QList<Window*> found = form_->findChildren<Window*>();
        return {found.begin(), found.end()};
    }

    // "12 games" in the Games window.
    [[nodiscard]] static std::string GamesCount(const GamesWindow& games) {
        // The text is singular for one, "1 game", and plural otherwise, so callers compare whole
        // strings.
        return games.findChild<QLabel*>(QStringLiteral("count"))->text().toStdString();
    }

    // `count` statistics files of games numbered from `first`, in a folder and a subfolder.
    void WriteGames(const std::string& folder, int first, int count) {
        // The folder's name must end with a separator, because "sub" and the file names are simply
        // appended to it.
        std::filesystem::create_directories(folder + "sub");
        for (int n = first; n < first + count; ++n) {
            // Even numbers go into the subfolder: 700 games from 100 on give 350 files there and
            // 350 beside it, so a full count proves that the import goes down into subfolders.
            const std::string sub = n % 2 == 0 ? std::string("sub") + kSeparator : "";
            Write(folder + sub + "game" + std::to_string(n) + ".txt", GameText(n));
        }
    }

    // Null when there is no import dialog, so test it before use, and ask again after the dialog
    // has been closed.
    [[nodiscard]] ImportDialog* Progress() const { return form_->History().ImportProgress(); }

    // "1 game", "2 games", as the import's dialog counts them.
    [[nodiscard]] static std::string Games(std::int64_t n) {
        return n == 1 ? "1 game" : std::to_string(n) + " games";
    }

  private:
    // Fixes the local time zone while the test runs, so that a time of day in a caption can be
    // compared with fixed text on every machine.
    test_support::LocalTimeEastOfUtc localTime_;
};

// History > Story of This Game: the story of the game on screen, whether it was read from the
// game folder or chosen in Games; a file on screen that is not kept says so.
TEST_F(HistoryWindowsTest, StoryOfThisGameTellsTheGameOnScreen) {
    ASSERT_TRUE(StartOnKeptGame());
    ViewButton(0)->setFocus();
    Press("Ctrl+T");
    ASSERT_EQ(Windows<StoryWindow>().size(), 1u);
    StoryWindow& story = *Windows<StoryWindow>().front();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&story));
    EXPECT_EQ(story.windowTitle(), "Story");
    auto* timeline = story.findChild<QAbstractItemView*>(QStringLiteral("timeline"));
    ASSERT_NE(timeline, nullptr);
    // Bo fell at 15:00, Kit lived on.
    ASSERT_EQ(timeline->model()->rowCount(), 2);
    EXPECT_EQ(timeline->model()->index(0, 0).data().toString(), "Bo");
    EXPECT_EQ(timeline->model()->index(0, 2).data().toString(), "Fell at 15:00");
    EXPECT_EQ(timeline->model()->index(1, 2).data().toString(), "Survived");
    const std::int64_t first = story.Game();

    // A game chosen in Games is the one on screen then.
    Write(GameFile(), GameText(2).replace(GameText(2).find("Bo"), 2, "Zed"));
    ASSERT_TRUE(KeptBecomes(2));
    form_->findChild<QAction*>(QStringLiteral("actionGames"))->trigger();
    GamesWindow& games = *Windows<GamesWindow>().front();
    auto* list = games.findChild<QAbstractItemView*>(QStringLiteral("games"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 2; }));
    list->setCurrentIndex(list->model()->index(1, 0));
    const std::int64_t older = list->model()->index(1, 0).data(Qt::UserRole).toLongLong();
    EXPECT_EQ(older, first);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->ShowsKeptGame(); }));
    story.ShowGame(0);
    form_->findChild<QAction*>(QStringLiteral("actionStory"))->trigger();
    EXPECT_EQ(Windows<StoryWindow>().size(), 1u);
    EXPECT_EQ(story.Game(), older);
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(HistoryWindowsTest, GamesAndPlayersOpenOnceAndFollowTheGamesKept) {
    ASSERT_TRUE(StartOnKeptGame());
    const std::string file = GameFile();
    ViewButton(0)->setFocus();
    Press("Ctrl+H");
    ASSERT_EQ(Windows<GamesWindow>().size(), 1u);
    GamesWindow& games = *Windows<GamesWindow>().front();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&games));
    EXPECT_EQ(games.windowTitle(), "Games");
    EXPECT_EQ(GamesCount(games), "1 game");

    // The Games window has the focus now; without this step the next shortcut would go there and
    // not to the main window's menu.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    ViewButton(0)->setFocus();
    Press("Ctrl+Shift+H");
    ASSERT_EQ(Windows<PlayersWindow>().size(), 1u);
    PlayersWindow& players = *Windows<PlayersWindow>().front();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&players));
    EXPECT_EQ(players.windowTitle(), "Players");
    // The model is fetched once and asked again after the next game, so the test also relies on
    // the window refreshing this model and not putting another in its place.
    auto* totals = players.findChild<QTableView*>(QStringLiteral("players"))->model();
    EXPECT_EQ(totals->rowCount(), 2);  // Bo and Kit

    // A game kept by the main window shows in both.
    Write(file, GameText(2).replace(GameText(2).find("Bo"), 2, "Zed"));
    // Game 2 has Zed in place of Bo, so the totals grow from two players to three: Bo, Kit and
    // Zed.
    EXPECT_TRUE(KeptBecomes(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return GamesCount(games) == "2 games"; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return totals->rowCount() == 3; }));

    // Asked for again, each is raised, not made twice.
    form_->findChild<QAction*>(QStringLiteral("actionGames"))->trigger();
    form_->findChild<QAction*>(QStringLiteral("actionPlayers"))->trigger();
    EXPECT_EQ(Windows<GamesWindow>().size(), 1u);
    EXPECT_EQ(Windows<PlayersWindow>().size(), 1u);
    EXPECT_TRUE(games.isVisible());
    EXPECT_TRUE(players.isVisible());
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(HistoryWindowsTest, AGameChosenInGamesShowsInTheMainWindow) {
    // A game of an evening long ago, kept by an import.
    const std::string folder = SubFolder("old");
    std::filesystem::create_directories(folder);
    Write(folder + "Kit_DIED_STATS.txt", GameText(42));
    const QDateTime ended(QDate(2024, 5, 4), QTime(18, 14), QTimeZone::utc());
    std::filesystem::last_write_time(
        folder + "Kit_DIED_STATS.txt",
        std::filesystem::file_time_type::clock::now() +
            std::chrono::seconds(ended.toSecsSinceEpoch() -
                                 QDateTime::currentDateTimeUtc().toSecsSinceEpoch()));
    ASSERT_TRUE(StartOnKeptGame());
    Form1& form = *form_;
    toolkit_.folderAnswers = {folder};
    form.findChild<QAction*>(QStringLiteral("actionImport"))->trigger();
    ASSERT_TRUE(KeptBecomes(2));

    form.findChild<QAction*>(QStringLiteral("actionGames"))->trigger();
    GamesWindow& games = *Windows<GamesWindow>().front();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&games));
    auto* view = games.findChild<QAbstractItemView*>(QStringLiteral("games"));
    // The game of today, and beneath it the old died file, which seats the same names.
    const QModelIndex game = view->model()->index(0, 0);
    ASSERT_EQ(view->model()->rowCount(), 1);
    ASSERT_EQ(view->model()->rowCount(game), 1);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0, game));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.ShowsKeptGame(); }));
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Kit_DIED_STATS.txt  (2024-05-04 21:14)");
    ExpectTable({{1, 0, "Kit"}, {1, 2, "42"}, {2, 0, "Bo"}});
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // The window's own re-reads leave it; the file comes back with Refresh.
    WaitUntilQuiet();
    EXPECT_TRUE(form.ShowsKeptGame());
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    ExpectTable({{1, 2, "1"}});
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(HistoryWindowsTest, AnImportShowsItsProgressAndACancelledOneKeepsWhatItStored) {
    // More than two batches, so that the cancel lands between them.
    const int total = static_cast<int>(2 * history::ImportBatching{}.files) + 100;
    const std::string folder = SubFolder("import");
    WriteGames(folder, 100, total);
    ASSERT_TRUE(StartOnKeptGame());
    Form1& form = *form_;
    form.findChild<QAction*>(QStringLiteral("actionGames"))->trigger();
    GamesWindow& games = *Windows<GamesWindow>().front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&games));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QAction* import = form.findChild<QAction*>(QStringLiteral("actionImport"));
    {
        // Another program holds the history while the import's first batch waits for it, so
        // the cancel comes while the import runs.
        SQLite::Database other(historyFile_, SQLite::OPEN_READWRITE);
        other.exec("BEGIN IMMEDIATE");
        toolkit_.folderAnswers = {folder};
        import->trigger();
        EXPECT_EQ(toolkit_.folders,
                  (std::vector<test_support::FolderCall>{{"Import into History", game_}}));
        ASSERT_NE(Progress(), nullptr);
        ImportDialog& dialog = *Progress();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "Import into History");
        EXPECT_FALSE(dialog.isModal());
        EXPECT_FALSE(import->isEnabled());  // one import at a time
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialog.Counts() != QStringLiteral("Seen 0 files, added 0 games"); }));
        // The window is in use meanwhile.
        QTest::mouseClick(ViewButton(1), Qt::LeftButton);
        EXPECT_EQ(form.GetCView(), 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ImportButton")),
                          Qt::LeftButton);
        other.exec("COMMIT");
    }
    ImportDialog& dialog = *Progress();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Ended(); }, 20000));
    const std::string counts = dialog.Counts().toStdString();
    EXPECT_NE(counts.find("Cancelled; the games added until then are kept."), std::string::npos)
        << counts;
    const std::int64_t kept = Kept();
    EXPECT_GT(kept, 1);
    EXPECT_LT(kept, 1 + total);
    EXPECT_NE(counts.find("added " + Games(kept - 1)), std::string::npos) << counts;
    // The Games window shows what it kept.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return GamesCount(games) == std::to_string(kept) + " games"; }));
    EXPECT_TRUE(import->isEnabled());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ImportButton")),
                      Qt::LeftButton);  // Close
    EXPECT_TRUE(QTest::qWaitFor([&] { return Progress() == nullptr; }));

    // Again, to its end: the rest is added, what was kept is found kept.
    toolkit_.folderAnswers = {folder};
    import->trigger();
    ASSERT_NE(Progress(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Progress()->Ended(); }, 20000));
    EXPECT_EQ(Progress()->Counts().toStdString(),
              "Seen " + std::to_string(total) + " files, added " + Games(1 + total - kept) + "; " +
                  std::to_string(kept - 1) +
                  " kept already, 0 not statistics files, 0 unreadable.");
    EXPECT_EQ(Kept(), 1 + total);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return GamesCount(games) == std::to_string(1 + total) + " games"; }));
    EXPECT_TRUE(toolkit_.messages.empty());
}

// A died file belongs to a game and is no game of its own: the dialog counts the two apart.
TEST_F(HistoryWindowsTest, AnImportCountsGamesAndDiedFilesApart) {
    struct Case {
        std::vector<std::string> died;  // died files beside the two games
        const char* counts;
    };
    const Case cases[] = {
        {{}, "Seen 3 files, added 2 games; 0 kept already, 1 not a statistics file, 0 unreadable."},
        {{"Kit_DIED_STATS.txt"},
         "Seen 4 files, added 2 games and 1 died file; 0 kept already, 1 not a statistics file, 0 "
         "unreadable."},
        {{"Kit_DIED_STATS.txt", "Bo_DIED_STATS.txt"},
         "Seen 5 files, added 2 games and 2 died files; 0 kept already, 1 not a statistics file, "
         "0 unreadable."},
    };
    ASSERT_TRUE(StartOnKeptGame());
    QAction* import = form_->findChild<QAction*>(QStringLiteral("actionImport"));
    int n = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        const std::string folder = SubFolder("import" + std::to_string(n));
        std::filesystem::create_directories(folder);
        Write(folder + "game_a.txt", GameText(n++));
        Write(folder + "game_b.txt", GameText(n++));
        for (const std::string& died : c.died) Write(folder + died, GameText(n++));
        Write(folder + "notes.txt", "no game here\r\n");
        toolkit_.folderAnswers = {folder};
        import->trigger();
        ASSERT_NE(Progress(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Progress()->Ended(); }, 20000));
        EXPECT_EQ(Progress()->Counts().toStdString(), c.counts);
        QTest::mouseClick(Progress()->findChild<QPushButton*>(QStringLiteral("ImportButton")),
                          Qt::LeftButton);  // Close
        ASSERT_TRUE(QTest::qWaitFor([&] { return Progress() == nullptr; }));
    }
}

// No folder answer is scripted, which stands for a cancelled dialog; the log must hold the
// question and nothing after it.
TEST_F(HistoryWindowsTest, ACancelledFolderDialogImportsNothing) {
    StartOnGame();
    form_->findChild<QAction*>(QStringLiteral("actionImport"))->trigger();
    EXPECT_EQ(toolkit_.log, std::vector<std::string>{"folder:Import into History"});
    EXPECT_EQ(Progress(), nullptr);
}

TEST_F(HistoryWindowsTest, AboutNamesTheHistoryFile) {
    StartOnGame();
    form_->findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();
    ASSERT_EQ(toolkit_.abouts.size(), 1u);
    EXPECT_NE(toolkit_.abouts[0].text.find("\r\nHistory of games: " + historyFile_ + "\r\n"),
              std::string::npos)
        << toolkit_.abouts[0].text;
}

}  // namespace
}  // namespace tolvan::window::testing
