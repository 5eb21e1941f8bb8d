// The "Games" window over a real history: its rows and texts, reading pages as the list
// scrolls, the player filter, choosing and deleting games, and reading the list again.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <fstream>

#include "support/bracketing_translator.h"
#include "window_history/games_model.h"
#include "window_history/games_window.h"
#include "window_history/history_window_support.h"
#include "window_history/players_window.h"

namespace tolvan::window::testing {
namespace {

class GamesWindowTest : public HistoryWindowTest {
  protected:
    // Three games and a died file, kept in an order other than their times'.
    void KeepFour() {
        g2_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 12, 20, 0), kAnnaAndCleo);
        g1_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 10, 22, 30), kAnnaAndBob);
        died_ = Keep("Dave_DIED_STATS.txt", Utc(2026, 1, 15, 19, 50), kDaveDied);
        // Only this file names a dead player, so Bob is missing from its survivors. It ends ten
        // minutes after the died file, which puts the two next to each other in the list.
        g3_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 15, 20, 0), kBobCleoAndDave, {"Bob"});
    }

    std::unique_ptr<GamesWindow> Open() { return OpenWindow<GamesWindow>(); }
    static QTreeView& View(GamesWindow& window) {
        auto* view = window.findChild<QTreeView*>(QStringLiteral("games"));
        EXPECT_NE(view, nullptr);
        return *view;
    }

    // The games' rows, top to bottom.
    static std::vector<std::int64_t> Ids(const QAbstractItemView& view) {
        std::vector<std::int64_t> ids;
        const QAbstractItemModel& model = *view.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            ids.push_back(model.data(model.index(row, 0), Qt::UserRole).toLongLong());
        }
        return ids;
    }

    // Replaces the filter's text the way a user would: select all, delete, then enter the new
    // text. An empty text therefore leaves the field cleared. The function returns void because
    // ASSERT_NE needs that, and a failed assertion leaves only this helper, not the calling test.
    static void TypeFilter(GamesWindow& window, const QString& text) {
        auto* filter = window.findChild<QLineEdit*>(QStringLiteral("filter"));
        ASSERT_NE(filter, nullptr);
        filter->setFocus();
        filter->selectAll();
        QTest::keyClick(filter, Qt::Key_Backspace);
        // Keys for what a keyboard types; pasted for the rest (long texts, tabs, non-ASCII).
        const bool typeable =
            text.size() <= 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() >= 0x20 && c.unicode() < 0x7f;
            });
        // Typing sends key events for each character, which would be slow for very long texts, so
        // anything over 64 characters is inserted in one go.
        if (typeable) {
            QTest::keyClicks(filter, text);
        } else {
            filter->insert(text);
        }
    }

    static void SelectRows(QAbstractItemView& view, std::initializer_list<int> rows) {
        view.clearSelection();
        for (const int row : rows) {
            view.selectionModel()->select(view.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        view.selectionModel()->setCurrentIndex(view.model()->index(*rows.begin(), 0),
                                               QItemSelectionModel::NoUpdate);
    }

    // Ids given by the history, filled in by KeepFour; they stay 0 in tests that do not call it.
    std::int64_t g1_ = 0, g2_ = 0, g3_ = 0, died_ = 0;
};

TEST_F(GamesWindowTest, ItsTextsAreTranslated) {
    // Installed before the window is made, so that texts set during construction are translated
    // too, and kept until the test ends.
    const test_support::InstalledTranslation translation;
    KeepFour();
    const auto window = Open();
    EXPECT_EQ(window->windowTitle().toStdString(), "[Games]");
    const QAbstractItemModel& model = *View(*window).model();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().toStdString(), "[Ended]");
    // The ampersand stays inside the brackets because it is part of the translated text, where it
    // marks the shortcut letter.
    for (const char* button : {"[&Open]", "[&Delete]", "[Close]"}) {
        bool found = false;
        for (const QPushButton* b : window->findChildren<QPushButton*>()) {
            found = found || b->text().toStdString() == button;
        }
        EXPECT_TRUE(found) << button;
    }
}

TEST_F(GamesWindowTest, ShowsEveryKeptFileNewestFirstInLocalTime) {
    KeepFour();
    const auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Games"));
    const QTreeView& view = View(*window);
    const QAbstractItemModel& model = *view.model();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{g3_, died_, g2_, g1_}));
    // Three hours east of UTC: 22:30 UTC on the 10th is 01:30 on the 11th.
    // Bob died in game 3, at 15:00, and the others lived on; a died file, written while its
    // game goes on, has no survivors, and the one here fits no end file kept: it stands for a
    // game in progress. Nobody fell in the other files.
    const std::vector<QStringList> rows = {
        {"2026-01-15 23:00", "game", "3", "Bob; cleo; Dave", "cleo; Dave", "15:00+", "",
         "Game_End_Stats.txt"},
        {"2026-01-15 22:50", "in progress", "2", "Bob; Dave", "", "", "", "Dave_DIED_STATS.txt"},
        {"2026-01-12 23:00", "game", "2", "Anna; cleo", "Anna; cleo", "", "", "Game_End_Stats.txt"},
        {"2026-01-11 01:30", "game", "2", "Anna; Bob", "Anna; Bob", "", "", "Game_End_Stats.txt"},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < GamesModel::kColumnCount; ++column) {
            EXPECT_EQ(Text(model, row, column), rows[static_cast<std::size_t>(row)][column])
                << "row " << row << ", column " << column;
        }
    }
    const QStringList headings = {"Ended",     "Kind",   "Players",     "Names",
                                  "Survivors", "Length", "Out of step", "File"};
    ASSERT_EQ(model.columnCount(), headings.size());
    for (int column = 0; column < GamesModel::kColumnCount; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), headings[column]);
    }
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("count"))->text(),
              QStringLiteral("4 games"));
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("message"))->isVisible());
}

TEST_F(GamesWindowTest, ReadsAPageAtFirstAndTheRestAsTheListScrolls) {
    const int count = 2 * GamesModel::kPageRows + 88;
    KeepMany(count, Utc(2025, 6, 1, 12, 0));
    const auto window = Open();
    QTreeView& view = View(*window);
    QAbstractItemModel& model = *view.model();
    EXPECT_EQ(model.rowCount(), GamesModel::kPageRows);
    EXPECT_TRUE(model.canFetchMore({}));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("count"))->text(),
              QStringLiteral("%1 games").arg(count));
    for (int i = 0; i < 10 && model.canFetchMore({}); ++i) {
        view.scrollToBottom();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(model.rowCount(), count);
    EXPECT_FALSE(model.canFetchMore({}));
    // Newest first without a gap or a repeat where the pages meet: the collected RU of game
    // i is i, and the seconds between neighbours are sixty.
    const std::vector<std::int64_t> ids = Ids(view);
    for (int row = 1; row < count; ++row) {
        const auto& above = static_cast<GamesModel&>(model).Game(row - 1);
        const auto& below = static_cast<GamesModel&>(model).Game(row);
        ASSERT_EQ(above.modified - below.modified, 60) << "row " << row;
    }
    EXPECT_EQ(static_cast<GamesModel&>(model).Game(count - 1).modified, Utc(2025, 6, 1, 12, 0));
}

TEST_F(GamesWindowTest, TypedNameNarrowsTheListWithoutRegardToCase) {
    KeepFour();
    const auto window = Open();
    QTreeView& view = View(*window);
    const auto* count = window->findChild<QLabel*>(QStringLiteral("count"));
    struct Case {
        const char* typed;
        std::vector<std::int64_t> ids;
        const char* count;
    };
    const std::vector<Case> cases = {
        {"ANNA", {g2_, g1_}, "2 games"},
        {"Cleo", {g3_, g2_}, "2 games"},
        {"  dave ", {g3_, died_}, "2 games"},  // a died file is listed too
        {"Anne", {}, "0 games"},
        {"", {g3_, died_, g2_, g1_}, "4 games"},
    };
    for (const Case& c : cases) {
        TypeFilter(*window, QString::fromUtf8(c.typed));
        EXPECT_TRUE(WaitUntil([&] { return Ids(view) == c.ids; })) << c.typed;
        EXPECT_EQ(count->text(), QString::fromUtf8(c.count)) << c.typed;
    }
    // The names shown after joining are the ones that filter.
    ASSERT_TRUE(history_->Join({"Bob"}, "Anna").ok);
    connection_->NotifyChanged();
    TypeFilter(*window, QStringLiteral("anna"));
    EXPECT_TRUE(WaitUntil([&] {
        return Ids(view) == std::vector<std::int64_t>{g3_, died_, g2_, g1_};
    }));
    TypeFilter(*window, QStringLiteral("bob"));
    EXPECT_TRUE(WaitUntil([&] { return Ids(view).empty(); }));
}

TEST_F(GamesWindowTest, PartOfANameFindsItsGamesWithoutRegardToCaseInAnyScript) {
    const std::int64_t bo =
        Keep("Game_End_Stats.txt", Utc(2026, 3, 1, 20, 0),
             {{"B\u00f6 J\u00f6nsson", 0, 1, 0, 0, 0, 0}, {"Anna", 0, 2, 0, 0, 0, 0}});
    const std::int64_t borje =
        Keep("Game_End_Stats.txt", Utc(2026, 3, 2, 20, 0),
             {{"B\u00d6RJE", 0, 3, 0, 0, 0, 0}, {"\u00c5sa", 0, 4, 0, 0, 0, 0}});
    const std::int64_t greek = Keep("Game_End_Stats.txt", Utc(2026, 3, 3, 20, 0),
                                    {{"\u039d\u03af\u03ba\u03b7", 0, 5, 0, 0, 0, 0}});
    const auto window = Open();
    QTreeView& view = View(*window);
    const auto* count = window->findChild<QLabel*>(QStringLiteral("count"));
    struct Case {
        const char* typed;
        std::vector<std::int64_t> ids;  // newest first
    };
    const std::vector<Case> cases = {
        {"b\u00f6", {borje, bo}},        // part of "B\u00f6 J\u00f6nsson" and of "B\u00d6RJE"
        {"B\u00d6 J\u00d6NSSON", {bo}},  // every letter without regard to case
        {"j\u00d6nS", {bo}},
        {"bo\u0308", {borje, bo}},  // o and a combining diaeresis, as some keyboards write it
        {"\u00e5SA", {borje}},
        {"\u03bd\u038a\u039a", {greek}},        // Greek capitals, the accent kept
        {"\u039d\u0390", {}},                   // another accent
        {"\u03bd\u03af\u03ba\u03b7", {greek}},  // the Greek name in small letters
        {"nna", {bo}},
        {"n", {bo}},  // Anna and J\u00f6nsson; the Greek capital N is another letter
        {"bo", {}},   // "o" is not "\u00f6"
    };
    for (const Case& c : cases) {
        TypeFilter(*window, QString::fromUtf8(c.typed));
        EXPECT_TRUE(WaitUntil([&] { return Ids(view) == c.ids; })) << c.typed;
        const QString games = c.ids.size() == 1 ? QStringLiteral("1 game")
                                                : QStringLiteral("%1 games").arg(c.ids.size());
        EXPECT_EQ(count->text(), games) << c.typed;
    }
}

TEST_F(GamesWindowTest, EscapeClosesTheNameCompletionsBeforeTheWindow) {
    KeepFour();
    const auto window = Open();
    auto* filter = window->findChild<QLineEdit*>(QStringLiteral("filter"));
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->completer(), nullptr);
    filter->setFocus();
    // "an" is the beginning of Anna, so the completer has a name to offer and opens its popup.
    QTest::keyClicks(filter, QStringLiteral("an"));
    QWidget* popup = filter->completer()->popup();
    ASSERT_TRUE(WaitUntil([&] { return popup->isVisible(); }));
    // Two Escapes are needed: the first is used up by the popup and leaves the window open, the
    // second closes the window.
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(popup->isVisible());
    // A popup left open would go on taking the application's keys and clicks after its window is
    // gone.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(GamesWindowTest, TypedTextThatIsNoNameMatchesNothing) {
    KeepFour();
    const auto window = Open();
    QTreeView& view = View(*window);
    const QStringList typed = {
        QStringLiteral("%"),
        QStringLiteral("_nna"),
        QStringLiteral("Ann%"),
        QStringLiteral("anna'; DROP TABLE files; --"),
        QStringLiteral("an\tna"),
        QString(100000, QLatin1Char('a')),
        QStringLiteral("\u00c4nna \u6f22"),
    };
    for (const QString& text : typed) {
        TypeFilter(*window, text);
        EXPECT_TRUE(WaitUntil([&] { return view.model()->rowCount() == 0; }))
            << text.left(40).toStdString();
        EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("message"))->isVisible());
    }
    TypeFilter(*window, {});
    EXPECT_TRUE(WaitUntil([&] { return view.model()->rowCount() == 4; }));
}

TEST_F(GamesWindowTest, EnterDoubleClickAndOpenChooseTheGame) {
    KeepFour();
    const auto window = Open();
    QTreeView& view = View(*window);
    QSignalSpy chosen(window.get(), &GamesWindow::gameChosen);

    view.setFocus();
    view.setCurrentIndex(view.model()->index(2, 0));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Enter);
    const QRect cell = view.visualRect(view.model()->index(1, 2));
    // A double click: the first click, then the second one of the pair.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    view.setCurrentIndex(view.model()->index(0, 0));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("open")), Qt::LeftButton);

    ASSERT_EQ(chosen.count(), 4);
    EXPECT_EQ(chosen[0][0].toLongLong(), g2_);
    EXPECT_EQ(chosen[1][0].toLongLong(), g1_);
    EXPECT_EQ(chosen[2][0].toLongLong(), died_);
    EXPECT_EQ(chosen[3][0].toLongLong(), g3_);
}

TEST_F(GamesWindowTest, DeleteAsksHowManyAndDeletesOnlyOnYes) {
    KeepFour();
    const auto window = Open();
    QTreeView& view = View(*window);
    QSignalSpy changed(connection_.get(), &HistoryConnection::changed);

    // No: nothing is deleted.
    SelectRows(view, {0, 2});
    view.setFocus();
    asker_.confirmations = {false};
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(asker_.questions, QStringList{"Delete 2 games from the history?"});
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{g3_, died_, g2_, g1_}));
    EXPECT_EQ(history_->CountGames("").value, 4);

    // Yes, with the key: both are gone from the list and from the history.
    asker_.confirmations = {true};
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{died_, g1_}));
    EXPECT_EQ(history_->CountGames("").value, 2);
    EXPECT_FALSE(history_->GameBytes(g3_).value.has_value());
    EXPECT_FALSE(history_->GameBytes(g2_).value.has_value());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("count"))->text(),
              QStringLiteral("2 games"));
    EXPECT_EQ(changed.count(), 1);

    // Yes, with the button, for the one game chosen.
    SelectRows(view, {1});
    asker_.confirmations = {true};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    EXPECT_EQ(asker_.questions.back(), QStringLiteral("Delete 1 game from the history?"));
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{died_}));
    EXPECT_EQ(history_->CountGames("").value, 1);
}

// A game whose died files are kept: they show beneath it, folded; deleting it asks whether
// they go too, and No keeps them, standing alone; the out-of-step line of a game shows in its
// row.
TEST_F(GamesWindowTest, DeletingAGameAsksWhetherItsDiedFilesGoToo) {
    const history::StoreOutcome end = history_->Store(
        {"Game_End_Stats.txt", Utc(2026, 1, 15, 20, 0),
         "RAND SYNC ERR: Frame 812\r\n" + StatsFile(kBobCleoAndDave, {"Bob", "Dave"})});
    const std::int64_t died =
        Keep("Dave_DIED_STATS.txt", Utc(2026, 1, 15, 19, 50), kBobCleoAndDave, {"Dave"});
    ASSERT_EQ(history_->Game(died).value->game, end.id);
    const auto window = Open();
    QTreeView& view = View(*window);
    const QAbstractItemModel& model = *view.model();
    ASSERT_EQ(Ids(view), (std::vector<std::int64_t>{end.id}));
    EXPECT_EQ(Text(model, 0, GamesModel::kOutOfStep), QStringLiteral("RAND SYNC ERR: Frame 812"));
    EXPECT_EQ(Text(model, 0, GamesModel::kLength), QStringLiteral("15:00+"));
    const QModelIndex game = model.index(0, 0);
    EXPECT_FALSE(view.isExpanded(game));
    ASSERT_EQ(model.rowCount(game), 1);
    EXPECT_EQ(model.index(0, 0, game).data(Qt::UserRole).toLongLong(), died);
    EXPECT_EQ(model.index(0, GamesModel::kKind, game).data().toString(), QStringLiteral("died"));
    EXPECT_EQ(model.index(0, GamesModel::kOutOfStep, game).data().toString(), QString());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("count"))->text(),
              QStringLiteral("1 game"));

    SelectRows(view, {0});
    view.setFocus();
    asker_.confirmations = {true, false};
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(asker_.questions,
              (QStringList{"Delete 1 game from the history?", "Delete its died file too?"}));
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{died}));
    EXPECT_EQ(history_->Game(died).value->game, 0);
    EXPECT_EQ(Text(model, 0, GamesModel::kKind), QStringLiteral("in progress"));

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("undoDelete")),
                      Qt::LeftButton);
    ASSERT_EQ(Ids(view), (std::vector<std::int64_t>{end.id}));
    ASSERT_EQ(model.rowCount(model.index(0, 0)), 1);
    EXPECT_EQ(history_->Game(died).value->game, end.id);
    SelectRows(view, {0});
    view.setFocus();
    asker_.confirmations = {true, true};
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(asker_.questions.back(), QStringLiteral("Delete its died file too?"));
    EXPECT_TRUE(Ids(view).empty());
    EXPECT_EQ(history_->CountGames("").value, 0);
    // A died file chosen with its game is not asked about.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("undoDelete")),
                      Qt::LeftButton);
    view.clearSelection();
    view.expand(model.index(0, 0));
    for (const QModelIndex& row : {model.index(0, 0), model.index(0, 0, model.index(0, 0))}) {
        view.selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    view.setFocus();
    asker_.questions.clear();
    asker_.confirmations = {true};
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(asker_.questions, QStringList{"Delete 2 games from the history?"});
    EXPECT_TRUE(Ids(view).empty());
}

// A file of a game of four after some falls, its times of death by seat (0: alive); the end
// file holds figures of its own.
std::string FourPlayers(const std::vector<int>& deaths, bool end) {
    const char* const names[] = {"Ann", "Bo", "Cy", "Dee"};
    std::string text = "Homeworld Player Death Statistics\r\nNumber Of Players: 4\r\n\r\n";
    for (std::size_t seat = 0; seat < 4; ++seat) {
        text += std::string("Player Name: ") + names[seat] + "\r\nRace: R1\r\n";
        if (deaths[seat] != 0) text += "Time Of Death: " + std::to_string(deaths[seat]) + "\r\n";
        text += "RU's Collected: " + std::to_string(end ? 900 : 100 + seat) + "\r\n";
        text += "________\r\n\r\n";
    }
    return text;
}

// One row per game: the end file, its died files folded beneath it in the order of their
// falls whatever the order they were kept in; a died file of no kept game on a row of its own,
// a game in progress. The count and the filter go by games; a died file beneath its game is
// opened as any row is.
TEST_F(GamesWindowTest, EachGameIsOneRowWithItsDiedFilesBeneathIt) {
    const std::int64_t start = Utc(2026, 2, 1, 20, 0);
    const auto keep = [&](const char* name, int at, const std::vector<int>& deaths, bool end) {
        const history::StoreOutcome stored =
            history_->Store({name, start + at, FourPlayers(deaths, end)});
        EXPECT_EQ(stored.result, history::StoreResult::Added) << stored.error;
        return stored.id;
    };
    // Cy falls at 5:00 and Ann at 12:34; the end at 20:00. Ann's file is kept first.
    const std::int64_t ann = keep("Ann_DIED_STATS.txt", 754, {754, 0, 300, 0}, false);
    const std::int64_t end = keep("Game_End_Stats.txt", 1200, {754, 0, 300, 0}, true);
    const std::int64_t cy = keep("Cy_DIED_STATS.txt", 300, {0, 0, 300, 0}, false);
    const std::int64_t other =
        Keep("Game_End_Stats.txt", Utc(2026, 2, 2, 20, 0), {{"Zed", 1, 2, 3, 4, 5, 6}});
    const std::int64_t lone =
        Keep("Dave_DIED_STATS.txt", Utc(2026, 2, 3, 20, 0), kDaveDied, {"Dave"});

    const auto window = Open();
    QTreeView& view = View(*window);
    const QAbstractItemModel& model = *view.model();
    const auto* count = window->findChild<QLabel*>(QStringLiteral("count"));
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{lone, other, end}));
    EXPECT_EQ(count->text(), QStringLiteral("3 games"));
    EXPECT_EQ(Text(model, 0, GamesModel::kKind), QStringLiteral("in progress"));
    EXPECT_EQ(Text(model, 1, GamesModel::kKind), QStringLiteral("game"));
    EXPECT_EQ(Text(model, 2, GamesModel::kLength), QStringLiteral("12:34+"));
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 0);
    const QModelIndex game = model.index(2, 0);
    ASSERT_EQ(model.rowCount(game), 2);
    EXPECT_FALSE(view.isExpanded(game));
    // Beneath the game, the falls in order: Cy's at 5:00, then Ann's.
    const std::vector<QStringList> falls = {
        {"2026-02-01 23:05", "died", "4", "Ann; Bo; Cy; Dee", "", "5:00+", "", "Cy_DIED_STATS.txt"},
        {"2026-02-01 23:12", "died", "4", "Ann; Bo; Cy; Dee", "", "12:34+", "",
         "Ann_DIED_STATS.txt"},
    };
    for (int row = 0; row < 2; ++row) {
        const QModelIndex fall = model.index(row, 0, game);
        EXPECT_EQ(fall.parent(), game);
        EXPECT_EQ(fall.data(Qt::UserRole).toLongLong(), row == 0 ? cy : ann);
        for (int column = 0; column < GamesModel::kColumnCount; ++column) {
            EXPECT_EQ(model.index(row, column, game).data().toString(),
                      falls[static_cast<std::size_t>(row)][column])
                << "fall " << row << ", column " << column;
        }
        EXPECT_EQ(model.rowCount(fall), 0);
    }
    // The lone died file says in its tip why it stands alone.
    EXPECT_TRUE(model.index(0, GamesModel::kKind)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("in progress")));

    // Unfolded by the right arrow, the died file chosen by Enter opens it.
    QSignalSpy chosen(window.get(), &GamesWindow::gameChosen);
    view.setFocus();
    view.setCurrentIndex(game);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_TRUE(view.isExpanded(game));
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toLongLong(), cy);

    // The filter: a player of the game of four lists it once.
    TypeFilter(*window, QStringLiteral("cy"));
    EXPECT_TRUE(WaitUntil([&] { return Ids(view) == std::vector<std::int64_t>{end}; }));
    EXPECT_EQ(count->text(), QStringLiteral("1 game"));
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    TypeFilter(*window, QStringLiteral("bob"));
    EXPECT_TRUE(WaitUntil([&] { return Ids(view) == std::vector<std::int64_t>{lone}; }));

    // A died file deleted beneath its game leaves the game; deleted on its own, no question of
    // died files comes.
    TypeFilter(*window, {});
    ASSERT_TRUE(WaitUntil([&] { return Ids(view).size() == 3; }));
    view.setFocus();
    view.expand(model.index(2, 0));
    view.clearSelection();
    view.setCurrentIndex(model.index(1, 0, model.index(2, 0)));
    asker_.confirmations = {true};
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(asker_.questions, QStringList{"Delete 1 game from the history?"});
    EXPECT_FALSE(history_->GameBytes(ann).value.has_value());
    ASSERT_EQ(model.rowCount(model.index(2, 0)), 1);
    EXPECT_EQ(model.index(0, 0, model.index(2, 0)).data(Qt::UserRole).toLongLong(), cy);
    EXPECT_EQ(count->text(), QStringLiteral("3 games"));
}

// Undo Delete (its button, or Ctrl+Z) brings back the games of the last deletion, then those of
// the one before, even in a window opened after the deletion: the history keeps them.
TEST_F(GamesWindowTest, UndoDeleteBringsTheLastDeletionBackFirst) {
    KeepFour();
    const std::vector<history::PlayerTotals> totals = history_->Totals().value;
    auto window = Open();
    QTreeView& view = View(*window);
    auto* undo = window->findChild<QPushButton*>(QStringLiteral("undoDelete"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Delete"));
    EXPECT_FALSE(undo->isEnabled());  // nothing deleted yet
    view.setFocus();
    QTest::keySequence(&view, QKeySequence::Undo);
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{g3_, died_, g2_, g1_}));

    asker_.confirmations = {true, true};
    SelectRows(view, {0, 2});
    QTest::keyClick(&view, Qt::Key_Delete);
    SelectRows(view, {0});
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{g1_}));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Brings back the game deleted last"));

    // Ctrl+Z in the list: the died file, deleted last, is back.
    QSignalSpy changed(connection_.get(), &HistoryConnection::changed);
    QTest::keySequence(&view, QKeySequence::Undo);
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{died_, g1_}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Brings back the 2 games deleted last"));

    // A window opened afresh still offers the deletion before.
    window.reset();
    window = Open();
    undo = window->findChild<QPushButton*>(QStringLiteral("undoDelete"));
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Ids(View(*window)), (std::vector<std::int64_t>{g3_, died_, g2_, g1_}));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("count"))->text(),
              QStringLiteral("4 games"));
    EXPECT_FALSE(undo->isEnabled());
    // With their figures: the totals are those before the deletions.
    EXPECT_EQ(history_->Totals().value, totals);
}

TEST_F(GamesWindowTest, DeletingRowsOfAnUnreadPageKeepsTheListWhole) {
    const int count = GamesModel::kPageRows + 10;
    KeepMany(count, Utc(2025, 6, 1, 12, 0));
    const auto window = Open();
    QTreeView& view = View(*window);
    ASSERT_EQ(view.model()->rowCount(), GamesModel::kPageRows);
    // The whole first page goes; the rest comes in without a gap.
    view.selectAll();
    asker_.confirmations = {true};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    EXPECT_EQ(asker_.questions.back(),
              QStringLiteral("Delete %1 games from the history?").arg(GamesModel::kPageRows));
    ASSERT_TRUE(WaitUntil([&] { return view.model()->rowCount() == 10; }));
    const auto& model = static_cast<const GamesModel&>(*view.model());
    EXPECT_EQ(model.Game(0).modified, Utc(2025, 6, 1, 12, 9));
    EXPECT_EQ(model.Game(9).modified, Utc(2025, 6, 1, 12, 0));
}

TEST_F(GamesWindowTest, ReloadShowsAGameKeptMeanwhile) {
    KeepFour();
    const auto window = Open();
    QTreeView& view = View(*window);
    const std::int64_t later =
        Keep("Game_End_Stats.txt", Utc(2026, 2, 1, 18, 0), {{"Eve", 1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(view.model()->rowCount(), 4);
    window->Reload();
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{later, g3_, died_, g2_, g1_}));
    EXPECT_EQ(Text(*view.model(), 0, GamesModel::kNames), QStringLiteral("Eve"));

    // A change told through the connection reads the list again as well, keeping the name.
    TypeFilter(*window, QStringLiteral("eve"));
    ASSERT_TRUE(WaitUntil([&] { return Ids(view) == std::vector<std::int64_t>{later}; }));
    const std::int64_t latest =
        Keep("Game_End_Stats.txt", Utc(2026, 2, 2, 18, 0), {{"EVE", 1, 2, 3, 4, 5, 7}});
    connection_->NotifyChanged();
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{latest, later}));
}

TEST_F(GamesWindowTest, AHiddenWindowReadsTheChangeWhenShown) {
    KeepFour();
    const auto window = Open();
    window->hide();
    const std::int64_t later =
        Keep("Game_End_Stats.txt", Utc(2026, 2, 1, 18, 0), {{"Eve", 1, 2, 3, 4, 5, 6}});
    connection_->NotifyChanged();
    QTreeView& view = View(*window);
    EXPECT_EQ(view.model()->rowCount(), 4);
    window->show();
    EXPECT_EQ(Ids(view).front(), later);
}

TEST_F(GamesWindowTest, AnUnusableHistoryIsShownInTheWindow) {
    struct Case {
        const char* what;
        std::function<std::string(const QString& dir)> make;  // gives the history's path
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const QString& dir) { return dir.toStdString(); },
         "is a folder, not a database file"},
        {"not a database",
         [](const QString& dir) {
             const std::string path = dir.toStdString() + "/noise.sqlite";
             // An SQLite database begins with a fixed header text, which a file filled with 0x7f
             // bytes lacks.
             std::ofstream(path, std::ios::binary) << std::string(4096, '\x7f') << "\x00\xff";
             return path;
         },
         "is not a database"},
    };
    for (const Case& c : cases) {
        // Each case has a connection of its own on the unusable path. It is declared before the
        // window that uses it, so the window is destroyed first.
        HistoryConnection broken(c.make(dir_.path()), files_);
        GamesWindow window(broken, asker_);
        window.show();
        const auto* message = window.findChild<QLabel*>(QStringLiteral("message"));
        EXPECT_TRUE(message->isVisible()) << c.what;
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("The history cannot be read: ")))
            << message->text().toStdString();
        EXPECT_TRUE(message->text().contains(QString::fromUtf8(c.says)))
            << message->text().toStdString();
        EXPECT_EQ(View(window).model()->rowCount(), 0) << c.what;
        // With no readable history there is nothing to delete, so the button is disabled.
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("delete"))->isEnabled());
        // Typing and reading again stay calm.
        TypeFilter(window, QStringLiteral("anna"));
        window.Reload();
        EXPECT_TRUE(message->isVisible()) << c.what;
    }
}

TEST_F(GamesWindowTest, ADeletionWhileAnotherProgramWritesSaysSoAndKeepsTheGames) {
    KeepFour();
    history::OpenOptions impatient;
    impatient.busyTimeoutMs = 50;
    HistoryConnection waiting(path_, files_, impatient);
    GamesWindow window(waiting, asker_);
    window.show();
    QTreeView& view = View(window);
    SQLite::Database other(path_, SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    view.setCurrentIndex(view.model()->index(1, 0));
    asker_.confirmations = {true};
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    const auto* message = window.findChild<QLabel*>(QStringLiteral("message"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("The games could not be deleted: ")))
        << message->text().toStdString();
    EXPECT_TRUE(message->text().contains(QStringLiteral("locked")))
        << message->text().toStdString();
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{g3_, died_, g2_, g1_}));
    other.exec("ROLLBACK");
    // Once the other program is done, the same deletion goes through and the message goes.
    asker_.confirmations = {true};
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    EXPECT_EQ(Ids(view), (std::vector<std::int64_t>{g3_, g2_, g1_}));
    EXPECT_FALSE(message->isVisible());
}

TEST_F(GamesWindowTest, AHistoryOpenForReadingOnlyListsButDoesNotDelete) {
    KeepFour();
    history::OpenOptions reading;
    reading.access = history::Access::ReadOnly;
    HistoryConnection readOnly(path_, files_, reading);
    GamesWindow window(readOnly, asker_);
    window.show();
    QTreeView& view = View(window);
    EXPECT_EQ(view.model()->rowCount(), 4);
    const auto* message = window.findChild<QLabel*>(QStringLiteral("message"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("Games cannot be deleted: ")))
        << message->text().toStdString();
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("delete"))->isEnabled());
    view.setFocus();
    view.setCurrentIndex(view.model()->index(0, 0));
    QTest::keyClick(&view, Qt::Key_Delete);  // not even asked, as nothing could be deleted
    EXPECT_TRUE(asker_.questions.isEmpty());
    EXPECT_EQ(history_->CountGames("").value, 4);
    // Nor is a deletion made elsewhere undone through it.
    ASSERT_EQ(history_->DeleteGames({g1_}).value, 1);
    window.Reload();
    EXPECT_EQ(view.model()->rowCount(), 3);
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("undoDelete"))->isEnabled());
    QTest::keySequence(&view, QKeySequence::Undo);
    EXPECT_EQ(history_->CountGames("").value, 3);
}

TEST_F(GamesWindowTest, EscapeClosesAndThePlaceIsKept) {
    const QRect place(120, 90, 640, 410);
    {
        const auto window = Open();
        window->setGeometry(place);
        // The key goes where a player's key goes: to the list, which has the focus.
        QWidget* focused = window->focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QStringLiteral("games"));
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    const auto again = Open();
    EXPECT_EQ(again->size(), place.size());
    EXPECT_EQ(again->geometry().topLeft(), place.topLeft());
}

TEST_F(GamesWindowTest, ControlsAreReachedByKeys) {
    const auto window = Open();
    const auto* filter = window->findChild<QLineEdit*>(QStringLiteral("filter"));
    QLabel* label = nullptr;
    for (QLabel* candidate : window->findChildren<QLabel*>()) {
        if (candidate->buddy() == filter) label = candidate;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("&Player:"));
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("open"))->text(),
              QStringLiteral("&Open"));
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("delete"))->text(),
              QStringLiteral("&Delete"));
    // The list has the keys first; Tab goes on to the buttons, Shift+Tab back to the name.
    QTreeView& view = View(*window);
    EXPECT_TRUE(WaitUntil([&] { return view.hasFocus(); }));
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("open"))->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(filter->hasFocus());
}

// The name completer lists the players in the Players window's order, which is that of
// --players: letters folded to lower case, so "_x" comes before "Zed" ('_' < 'z').
TEST_F(GamesWindowTest, TheCompleterListsThePlayersInTheOneOrderOfNames) {
    // The names are spread over two games and kept out of order, so the expected order cannot come
    // from the files.
    Keep("Game_End_Stats.txt", Utc(2026, 1, 10, 22, 30),
         {{"Zed", 0, 0, 0, 0, 0, 0}, {"_x", 0, 0, 0, 0, 0, 0}, {"ann", 0, 0, 0, 0, 0, 0}});
    Keep("Game_End_Stats.txt", Utc(2026, 1, 11, 22, 30),
         {{"Bob", 0, 0, 0, 0, 0, 0}, {"Ann", 0, 0, 0, 0, 0, 0}});
    // Compared byte by byte, the names would run Ann, Bob, Zed, _x, ann. Folding brings "Ann" and
    // "ann" together, and between these two the capital comes first. They remain two players.
    const QStringList order = {"_x", "Ann", "ann", "Bob", "Zed"};
    const auto games = Open();
    auto* filter = games->findChild<QLineEdit*>(QStringLiteral("filter"));
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->completer(), nullptr);
    // This reads the completer's whole source model, so nothing needs to be typed for all the
    // names to be there.
    EXPECT_EQ(Column(*filter->completer()->model(), 0), order);
    const auto players = OpenWindow<PlayersWindow>();
    EXPECT_EQ(Column(*List(*players, "players").model(), 0), order);
}

}  // namespace
}  // namespace tolvan::window::testing
