// A game deleted in "Games" while its file is still in the game folder: the next start does not
// keep it again, and Undo Delete brings it back with its figures.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <deque>
#include <string>
#include <vector>

#include "window/form_history_support.h"
#include "window_history/asker.h"
#include "window_history/games_window.h"
#include "window_history/import_dialog.h"

namespace tolvan::window::testing {
namespace {

class DeletedGameTest : public HistoryTest {
  protected:
    void SetUp() override {
        HistoryTest::SetUp();
        yes_.otherwise = true;  // yes to the deletions
        options_.history.asker = &yes_;
    }

    // History > Games, on screen.
    GamesWindow& Games() {
        form_->findChild<QAction*>(QStringLiteral("actionGames"))->trigger();
        auto* games = form_->findChild<GamesWindow*>();
        EXPECT_NE(games, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(games));
        return *games;
    }

    // The kept games' ids, and whether one holds the bytes.
    std::vector<std::int64_t> Ids() {
        std::vector<std::int64_t> ids;
        if (history::History* reader = Reader()) {
            for (const history::GameRow& game : reader->Games({}).value) ids.push_back(game.id);
        }
        return ids;
    }
    bool Holds(const std::string& bytes) {
        for (const std::int64_t id : Ids()) {
            if (Bytes(id) == bytes) return true;
        }
        return false;
    }

    // Starts the window again on the same history and game folder, and waits until its look
    // at the folder has passed over every file there: a died file there at the start is kept,
    // then one written after that is kept too, past the settling of the first look's files.
    void Restart() {
        form_.reset();
        reader_.reset();
        const std::int64_t kept = Kept();
        Write(game_ + "Ann_DIED_STATS.txt", GameText(100 + static_cast<int>(kept)));
        Start();
        ASSERT_TRUE(KeptBecomes(kept + 1));
        Write(game_ + "Bo_DIED_STATS.txt", GameText(200 + static_cast<int>(kept)));
        ASSERT_TRUE(KeptBecomes(kept + 2));
    }

    ScriptedAsker yes_;
};

TEST_F(DeletedGameTest, AGameDeletedInGamesIsNotKeptAgainAtTheNextStart) {
    ASSERT_TRUE(StartOnKeptGame());
    const std::int64_t id = Newest()->id;
    GamesWindow& games = Games();
    auto* view = games.findChild<QAbstractItemView*>(QStringLiteral("games"));
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::mouseClick(games.findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    EXPECT_EQ(yes_.questions, std::vector<std::string>{"Delete 1 game from the history?"});
    ASSERT_TRUE(KeptBecomes(0));

    // Its file is still in the game folder, and on screen.
    Restart();
    EXPECT_FALSE(Holds(GameText(1)));
    for (const std::int64_t kept : Ids()) EXPECT_GT(kept, id);
    // A refresh reads it again, and it stays out: quietly, as nothing failed.
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    ExpectTable({{1, 0, "Kit"}, {1, 2, "1"}});
    Restart();
    EXPECT_FALSE(Holds(GameText(1)));
    EXPECT_TRUE(toolkit_.messages.empty());
}

// An import from the window is a deliberate one: it says the game was deleted earlier.
TEST_F(DeletedGameTest, AnImportFromTheWindowSaysTheGameWasDeletedEarlier) {
    ASSERT_TRUE(StartOnKeptGame());
    GamesWindow& games = Games();
    auto* view = games.findChild<QAbstractItemView*>(QStringLiteral("games"));
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::mouseClick(games.findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    ASSERT_TRUE(KeptBecomes(0));
    toolkit_.folderAnswers = {game_};
    form_->findChild<QAction*>(QStringLiteral("actionImport"))->trigger();
    ImportDialog* dialog = form_->History().ImportProgress();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Ended(); }, 20000));
    EXPECT_EQ(dialog->Counts(),
              "Seen 1 file, added 0 games; 0 kept already, 0 not statistics files, 0 "
              "unreadable.\nNot kept again: 1 file deleted from the history earlier.");
    EXPECT_EQ(Kept(), 0);
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(DeletedGameTest, UndoDeleteAfterARestartBringsTheGameBackWithItsFigures) {
    ASSERT_TRUE(StartOnKeptGame());
    const history::GameRow game = *Newest();
    GamesWindow& games = Games();
    auto* view = games.findChild<QAbstractItemView*>(QStringLiteral("games"));
    view->setCurrentIndex(view->model()->index(0, 0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_TRUE(KeptBecomes(0));
    Restart();

    GamesWindow& again = Games();
    again.findChild<QAbstractItemView*>(QStringLiteral("games"))->setFocus();
    QTest::keySequence(again.findChild<QAbstractItemView*>(QStringLiteral("games")),
                       QKeySequence::Undo);
    ASSERT_TRUE(KeptBecomes(3));
    history::History* reader = Reader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Game(game.id).value, game);
    EXPECT_EQ(Bytes(game.id), GameText(1));
    // Kit collected 1 in game 1 and Bo 300; the died files count for nothing.
    const std::vector<history::PlayerTotals> totals = Reader()->Totals().value;
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].name, "Bo");
    EXPECT_EQ(totals[0].games, 1);
    EXPECT_EQ(totals[0].figures.ruCollected, 300);
    EXPECT_EQ(totals[1].name, "Kit");
    EXPECT_EQ(totals[1].games, 1);
    EXPECT_EQ(totals[1].figures.ruCollected, 1);
    EXPECT_TRUE(toolkit_.messages.empty());
}

}  // namespace
}  // namespace tolvan::window::testing
