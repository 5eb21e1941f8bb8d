// The "Players" window over a real history: the totals, sorting by every column, joining
// and splitting names, the line of two players' games together, and the window's parts with
// and without charts (the chart itself: players_chart_test.cpp).

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <set>
#include <vector>

#include "window_charts/charts.h"
#include "window_history/games_window.h"
#include "window_history/players_model.h"
#include "window_history/players_window.h"
#include "window_history/players_window_support.h"

namespace tolvan::window::testing {
namespace {

// What the user sees at a place of the list: the cell (or, in the heading row, the column
// heading) of whichever view draws there.
struct Seen {
    // Both numbers stay -1 when nothing was found at the place; a heading sets the column and
    // leaves the row at -1.
    int column = -1;
    int row = -1;
    QString text;
};

// Asks the window which child widget lies topmost at a screen position, so a view laid over the
// list is told apart from the list beneath it. The widget found is a view's viewport, which is why
// the view itself is looked up as its parent. A place outside any view gives the default Seen.
Seen SeenAt(QWidget& window, QPoint global) {
    QWidget* at = window.childAt(window.mapFromGlobal(global));
    if (at == nullptr) return {};
    // A QHeaderView is itself a QAbstractItemView, so it has to be tried first; the branch for
    // cells below would otherwise take it and find no index in it.
    if (auto* heading = qobject_cast<QHeaderView*>(at->parentWidget())) {
        const int column = heading->logicalIndexAt(heading->viewport()->mapFromGlobal(global));
        return {column, -1,
                heading->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()};
    }
    auto* view = qobject_cast<QAbstractItemView*>(at->parentWidget());
    // A child of a view other than its viewport shows no cells, so it counts as nothing seen.
    if (view == nullptr || at != view->viewport()) return {};
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(global));
    // Below the last row or beside the last column the index is invalid: it yields -1, -1 and an
    // empty text, the same as the default Seen.
    return {index.column(), index.row(), index.data(Qt::DisplayRole).toString()};
}

// A new window lists the names from A to Z without regard to case: cleo stands between Bob and
// Dave, where a plain comparison of characters would put it after Dave.
TEST_F(PlayersWindowTest, ShowsEachNamesTotalsOverTheCountedGames) {
    const auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Players"));
    const QTableView& view = View(*window);
    EXPECT_EQ(Rows(view), kTotals);
    const QStringList headings = {"Name",         "Games",        "Survived", "Survival %",
                                  "Fell first",   "RU collected", "RU total", "Ships acquired",
                                  "Ships killed", "Ships lost"};
    // Stops the test on a wrong column count, before the loop indexes the headings by column.
    ASSERT_EQ(view.model()->columnCount(), headings.size());
    for (int column = 0; column < PlayersModel::kColumnCount; ++column) {
        EXPECT_EQ(view.model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
    }
}

// Two clicks on one heading are checked for each column, against the order of the names in column
// 0.
TEST_F(PlayersWindowTest, AClickOnAHeadingSortsByItsColumnAndASecondTurnsTheOrder) {
    struct Case {
        int column;
        QStringList first;   // a figure's largest first; the names turn from A-Z to Z-A
        QStringList second;  // equal figures stay in the names' order both ways
    };
    // The second order is not the first one reversed, because ties keep the order of the names.
    // Survived is 2 for Anna and cleo and 1 for Bob and Dave: largest first gives Anna, cleo, Bob,
    // Dave, and smallest first gives Bob, Dave, Anna, cleo. The name column starts out sorted from
    // A to Z, so its first click already turns it.
    const std::vector<Case> cases = {
        {PlayersModel::kName, {"Dave", "cleo", "Bob", "Anna"}, {"Anna", "Bob", "cleo", "Dave"}},
        {PlayersModel::kGames, {"Anna", "Bob", "cleo", "Dave"}, {"Dave", "Anna", "Bob", "cleo"}},
        {PlayersModel::kSurvived, {"Anna", "cleo", "Bob", "Dave"}, {"Bob", "Dave", "Anna", "cleo"}},
        {PlayersModel::kSurvivalRate,
         {"Anna", "cleo", "Dave", "Bob"},
         {"Bob", "Anna", "cleo", "Dave"}},
        {PlayersModel::kFellFirst,
         {"Bob", "Anna", "cleo", "Dave"},
         {"Anna", "cleo", "Dave", "Bob"}},
        {PlayersModel::kRuCollected,
         {"cleo", "Anna", "Bob", "Dave"},
         {"Dave", "Bob", "Anna", "cleo"}},
        {PlayersModel::kRuTotal, {"Dave", "Anna", "cleo", "Bob"}, {"Bob", "cleo", "Anna", "Dave"}},
        {PlayersModel::kShipsAcquired,
         {"Bob", "Anna", "cleo", "Dave"},
         {"Dave", "Anna", "cleo", "Bob"}},
        {PlayersModel::kShipsKilled,
         {"Anna", "Bob", "cleo", "Dave"},
         {"cleo", "Dave", "Bob", "Anna"}},
        {PlayersModel::kShipsLost,
         {"cleo", "Bob", "Anna", "Dave"},
         {"Dave", "Anna", "Bob", "cleo"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own window, so the clicks of the case before do not set the order
        // this one starts from.
        const auto window = Open();
        QTableView& view = View(*window);
        ClickHeader(view, c.column);
        EXPECT_EQ(Column(*view.model(), 0), c.first) << "column " << c.column;
        ClickHeader(view, c.column);
        EXPECT_EQ(Column(*view.model(), 0), c.second) << "column " << c.column;
        // Each row keeps its own figures whatever the order.
        for (const QStringList& row : Rows(view)) {
            EXPECT_NE(std::find(kTotals.begin(), kTotals.end(), row), kTotals.end())
                << row.join(',').toStdString();
        }
    }
}

// The chosen names are told in the order of the list, not in the order of choosing: by RU total,
// Dave with 5000 comes before Bob with 450.
TEST_F(PlayersWindowTest, SortingKeepsTheChosenNames) {
    const auto window = Open();
    QTableView& view = View(*window);
    Choose(view, {"Bob", "Dave"});
    ClickHeader(view, PlayersModel::kRuTotal);
    EXPECT_EQ(window->ChosenNames(), (QStringList{"Dave", "Bob"}));
}

// Follows one join from the question to the list, the tooltip and the stored totals, and then back
// through a split. The answer has blanks around it, and the name is shown without them.
TEST_F(PlayersWindowTest, JoinedNamesShowAsOneAndSplitBack) {
    const auto window = Open();
    QTableView& view = View(*window);
    Choose(view, {"Anna", "Bob"});
    // The answer has to be waiting before the click, since the question is asked and answered
    // while the click is handled.
    asker_.answers = {QStringLiteral(" Anna ")};
    QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
    EXPECT_EQ(asker_.prompts, QStringList{"Show the 2 selected names as:"});
    EXPECT_EQ(asker_.defaults, QStringList{"Anna"});
    // Game 1 has both of them: it counts once, and both survived it; Bob died in game 3.
    const std::vector<QStringList> joined = {
        {"Anna (2 names)", "3", "2", "66.7", "1", "2150", "3150", "19", "11", "7"},
        kTotals[2],
        kTotals[3],
    };
    // Most figures of the joined row are plain sums: collected 1200 + 950 = 2150, total 2700 + 450
    // = 3150, acquired 8 + 11 = 19, killed 8 + 3 = 11, lost 3 + 4 = 7. Games are not: 2 + 2 would
    // be 4, but the shared game 1 leaves 3. Two of those were survived, which makes 66.7 %.
    EXPECT_EQ(Rows(view), joined);
    // The joined row is selected after the join, and its name is told without the "(2 names)"
    // mark. The split further down acts on this selection.
    EXPECT_EQ(window->ChosenNames(), QStringList{"Anna"});
    EXPECT_EQ(view.model()->data(view.model()->index(0, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("Anna shows the games of Anna and Bob."));
    // Kept in the history, for every other reader of it.
    const auto totals = history_->Totals();
    // The value is read only once the call is known to have succeeded.
    ASSERT_TRUE(totals.ok);
    EXPECT_EQ(totals.value.size(), 3u);

    EXPECT_TRUE(Button(*window, "split").isEnabled());
    QTest::mouseClick(&Button(*window, "split"), Qt::LeftButton);
    EXPECT_EQ(Rows(view), kTotals);
    EXPECT_EQ(history_->Totals().value.size(), 4u);

    // A name that is no join cannot be split.
    Choose(view, {"cleo"});
    EXPECT_FALSE(Button(*window, "split").isEnabled());
    EXPECT_TRUE(Button(*window, "join").isEnabled());
    EXPECT_EQ(view.model()->data(view.model()->index(2, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("cleo"));
    EXPECT_EQ(Rows(view), kTotals);
}

// Runs all the answers in one window. The answers that join nothing come first, because after the
// real join Dave and cleo are no longer rows that could be chosen.
TEST_F(PlayersWindowTest, JoinAsAnotherNameAndNoAnswerJoinsNothing) {
    const auto window = Open();
    QTableView& view = View(*window);
    struct Case {
        std::optional<QString> answer;
        std::vector<QStringList> rows;
    };
    // For Kharak, cleo played games 2 and 3 and Dave played game 3, so together they have 2 games
    // and not 3. The total is 1500 + 5000 = 6500, and the ships killed are 1 + 1 = 2. The new row
    // takes its place by the name it shows, after Bob.
    const std::vector<Case> cases = {
        {std::nullopt, kTotals},           // Cancel
        {QStringLiteral(""), kTotals},     // an empty answer
        {QStringLiteral("   "), kTotals},  // blanks only
        {QStringLiteral("Kharak"),
         {kTotals[0],
          kTotals[1],
          {"Kharak (2 names)", "2", "2", "100.0", "0", "2100", "6500", "8", "2", "12"}}},
    };
    for (const Case& c : cases) {
        Choose(view, {"Dave", "cleo"});
        asker_.answers = {c.answer};
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        // Choose selects row by row down the list, so cleo is selected before Dave although the
        // test names Dave first.
        EXPECT_EQ(asker_.defaults.back(), QStringLiteral("cleo"));
        EXPECT_EQ(Rows(view), c.rows) << (c.answer ? c.answer->toStdString() : "Cancel");
    }
}

// An answer that names a player outside the selection who already has games needs a confirmation;
// refusing it has to leave the list as it was.
TEST_F(PlayersWindowTest, JoiningIntoANameThatHasGamesAsksFirst) {
    const auto window = Open();
    QTableView& view = View(*window);
    struct Case {
        bool yes;
        std::vector<QStringList> rows;
    };
    // Bob, cleo and Dave together: games 1, 2 and 3, each survived by one of them at least.
    const std::vector<Case> cases = {
        {false, kTotals},
        {true,
         {kTotals[0], {"Bob (3 names)", "3", "3", "100.0", "1", "3050", "6950", "19", "5", "16"}}},
    };
    for (const Case& c : cases) {
        Choose(view, {"cleo", "Dave"});
        asker_.answers = {QStringLiteral("Bob")};
        asker_.confirmations = {c.yes};
        // The asker gathers its questions over several joins, so they are emptied to leave those
        // of this click alone.
        asker_.questions.clear();
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        EXPECT_EQ(asker_.questions, QStringList{"Add cleo and Dave to Bob's games?"});
        EXPECT_EQ(Rows(view), c.rows) << c.yes;
    }
    // Joining into one of the chosen names, or into a new one, asks nothing more.
    ASSERT_EQ(history_->Split("Bob").value, 2);
    // The split went straight to the history and not through the window, so the window has to read
    // again before its rows can be chosen.
    window->Reload();
    struct Again {
        const char* shown;
        std::int64_t joined;  // cleo into Dave; both into Kharak
    };
    for (const Again& again : {Again{"Dave", 1}, Again{"Kharak", 2}}) {
        Choose(view, {"cleo", "Dave"});
        asker_.answers = {QString::fromLatin1(again.shown)};
        asker_.questions.clear();
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        EXPECT_TRUE(asker_.questions.isEmpty()) << again.shown;
        // Either join leaves three rows: Anna, Bob and the joined name.
        EXPECT_EQ(Column(*view.model(), 0).size(), 3) << again.shown;
        // Undoes the join for the next round, and stops the test if that fails, since cleo and
        // Dave would then be missing from the list.
        ASSERT_EQ(history_->Split(again.shown).value, again.joined) << again.shown;
        window->Reload();
    }
}

// The line about two players is shown for a selection of exactly two, and hidden for one or three.
TEST_F(PlayersWindowTest, TwoChosenPlayersAreToldTheirGamesTogether) {
    // Anna and Bob again, and Anna died this time.
    Keep("Game_End_Stats.txt", Utc(2026, 1, 20, 20, 0),
         {{"Anna", 0, 1, 0, 0, 0, 0}, {"Bob", 0, 2, 0, 0, 0, 0}}, {"Anna"});
    const auto window = Open();
    QTableView& view = View(*window);
    const auto* line = window->findChild<QLabel*>(QStringLiteral("together"));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible());
    struct Case {
        QStringList chosen;
        QString line;  // empty: none shown
    };
    // With the added game, Anna and Bob share two: both survived game 1, and Anna died in the new
    // one, hence 1 and 2. Bob and cleo share game 3, in which Bob died. Anna never met Dave.
    const std::vector<Case> cases = {
        {{"Anna", "Bob"}, "Anna and Bob: 2 games together; Anna survived 1, Bob 2."},
        {{"Bob", "cleo"}, "Bob and cleo: 1 game together; Bob survived 0, cleo 1."},
        {{"Anna", "Dave"}, "Anna and Dave: no games together."},
        {{"Anna"}, ""},
        {{"Anna", "Bob", "cleo"}, ""},
    };
    for (const Case& c : cases) {
        Choose(view, c.chosen);
        // The line may change some time after the selection does, so its state is waited for
        // instead of being read at once.
        ASSERT_TRUE(WaitUntil([&] {
            return c.line.isEmpty() ? !line->isVisible()
                                    : line->isVisible() && line->text() == c.line;
        })) << c.chosen.join(',').toStdString()
            << ": " << line->text().toStdString();
    }
    // Names that look like placeholders have to come through unchanged. Filling the text with one
    // QString::arg call after another would replace the "%1" or "%2" inside a name already put in.
    // The numbers are the games together, then those survived by the first and by the second.
    EXPECT_EQ(TogetherText(QStringLiteral("50%1"), QStringLiteral("%2x"), {3, 2, 1}),
              QStringLiteral("50%1 and %2x: 3 games together; 50%1 survived 2, %2x 1."));
}

// A single chosen name can be joined too, which amounts to showing it under another name. Quotes,
// SQL text, percent signs, great length and letters beyond ASCII are kept exactly; a line break, a
// tab or a NUL is refused.
TEST_F(PlayersWindowTest, OddShownNamesAreKeptAsTypedAndControlCharactersRefused) {
    const auto window = Open();
    QTableView& view = View(*window);
    const auto* message = window->findChild<QLabel*>(QStringLiteral("message"));
    struct Case {
        QString typed;
        QString shown;  // empty: refused
    };
    const std::vector<Case> cases = {
        {QStringLiteral("O'Brien \"the\" 50%_; DROP TABLE seats; --"),
         QStringLiteral("O'Brien \"the\" 50%_; DROP TABLE seats; --")},
        {QString(5000, QLatin1Char('x')), QString(5000, QLatin1Char('x'))},
        {QStringLiteral("K\u00e4rin \u6f22"), QStringLiteral("K\u00e4rin \u6f22")},
        {QStringLiteral("Two\nLines"), {}},
        {QStringLiteral("Tab\tbed"), {}},
        {QStringLiteral("Nul") + QChar(0) + QStringLiteral("led"), {}},
    };
    for (const Case& c : cases) {
        Choose(view, {"Dave"});
        asker_.answers = {c.typed};
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        const QStringList names = Column(*view.model(), 0);
        // A refused name leaves the list as it was, so there is no join to undo before the next
        // case.
        if (c.shown.isEmpty()) {
            EXPECT_EQ(
                message->text(),
                QStringLiteral("A name cannot hold line breaks or other control characters."));
            EXPECT_EQ(names, (QStringList{"Anna", "Bob", "cleo", "Dave"}));
            continue;
        }
        // A joined name is marked with how many names it shows.
        EXPECT_TRUE(names.contains(c.shown + QStringLiteral(" (1 name)")))
            << c.shown.left(40).toStdString();
        EXPECT_FALSE(names.contains(QStringLiteral("Dave")));
        // Brings Dave back under his own name, as the next case chooses him again.
        ASSERT_EQ(history_->Split(c.shown.toStdString()).value, 1);
        window->Reload();
        EXPECT_EQ(Rows(view), kTotals);
    }
}

// A game kept straight in the history does not reach an open window until Reload, and the
// selection outlasts the reading.
TEST_F(PlayersWindowTest, ReloadShowsAGameKeptMeanwhile) {
    const auto window = Open();
    QTableView& view = View(*window);
    Choose(view, {"Dave"});
    Keep("Game_End_Stats.txt", Utc(2026, 2, 1, 18, 0), {{"Dave", 10, 20, 5, 1, 1, 1}});
    EXPECT_EQ(Rows(view)[3], kTotals[3]);
    window->Reload();
    // The new game adds 10 + 20 - 5 = 25 to the RU total, which makes 5000 + 25 = 5025, and it
    // raises the ships killed from 1 to 2.
    EXPECT_EQ(Rows(view)[3],
              (QStringList{"Dave", "2", "2", "100.0", "0", "20", "5025", "1", "2", "1"}));
    EXPECT_EQ(window->ChosenNames(), QStringList{"Dave"});
}

// A join that cannot get the write lock has to end in a message, with both the list and the
// history unchanged.
TEST_F(PlayersWindowTest, AJoinWhileAnotherProgramWritesSaysSoAndJoinsNothing) {
    history::OpenOptions impatient;
    // The join gives up on the lock after 50 ms, so the click returns soon.
    impatient.busyTimeoutMs = 50;
    HistoryConnection waiting(path_, files_, impatient);
    PlayersWindow window(waiting, asker_);
    window.show();
    SQLite::Database other(path_, SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. It comes after
    // the window has opened and read its totals, and it is held until the ROLLBACK below.
    other.exec("BEGIN IMMEDIATE");
    Choose(View(window), {"Anna", "Bob"});
    asker_.answers = {QStringLiteral("Anna")};
    QTest::mouseClick(&Button(window, "join"), Qt::LeftButton);
    const auto* message = window.findChild<QLabel*>(QStringLiteral("message"));
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("The names could not be joined: ")))
        << message->text().toStdString();
    EXPECT_TRUE(message->text().contains(QStringLiteral("locked")))
        << message->text().toStdString();
    EXPECT_EQ(Rows(View(window)), kTotals);
    other.exec("ROLLBACK");
    EXPECT_EQ(history_->Totals().value.size(), 4u);
}

// A change made in one window shows in the other without a call to Reload, in both directions:
// first a game deleted in Games, then a join made in Players.
TEST_F(PlayersWindowTest, TheWindowsOfOneHistoryFollowEachOther) {
    const auto players = Open();
    GamesWindow games(*connection_, asker_);
    games.show();
    auto* list = games.findChild<QAbstractItemView*>(QStringLiteral("games"));
    ASSERT_NE(list, nullptr);

    // Game 3 goes: it was Dave's one counted game, and Bob's and cleo's second.
    list->setCurrentIndex(list->model()->index(0, 0));
    // The newest game stands in the first row, and the row carries the game's id under
    // Qt::UserRole. A different order would make the test delete the wrong game, so it stops here.
    ASSERT_EQ(list->model()->data(list->model()->index(0, 0), Qt::UserRole).toLongLong(), g3_);
    asker_.confirmations = {true};
    QTest::mouseClick(games.findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    // Without game 3, Bob loses 50 collected and 50 in total, and with them his one death: 100.0 %
    // survived and 0 times fallen first. cleo falls to 100 collected and 1000 in total. Dave
    // disappears, as his died file alone does not make a counted game.
    const std::vector<QStringList> left = {
        kTotals[0],
        {"Bob", "1", "1", "100.0", "0", "900", "400", "9", "0", "4"},
        {"cleo", "1", "1", "100.0", "0", "100", "1000", "1", "1", "9"},
    };
    EXPECT_EQ(Rows(View(*players)), left);

    // A join in Players changes what a typed name finds in Games.
    auto* filter = games.findChild<QLineEdit*>(QStringLiteral("filter"));
    filter->setText(QStringLiteral("CLEO"));
    // The filter takes effect with a delay, and it ignores case. Of the two games left, cleo
    // played in one.
    ASSERT_TRUE(WaitUntil([&] { return list->model()->rowCount() == 1; }));
    Choose(View(*players), {"Anna", "cleo"});
    asker_.answers = {QStringLiteral("Anna")};
    QTest::mouseClick(&Button(*players, "join"), Qt::LeftButton);
    // Once cleo is shown as Anna, the typed name finds no game. No wait is needed here: the list
    // has followed by the time the click returns.
    EXPECT_EQ(list->model()->rowCount(), 0);
}

// The totals can still be read, but both buttons stay disabled even for a selection that could be
// joined otherwise, and the message gives the reason.
TEST_F(PlayersWindowTest, AHistoryOpenForReadingOnlyJoinsNothing) {
    history::OpenOptions reading;
    reading.access = history::Access::ReadOnly;
    HistoryConnection readOnly(path_, files_, reading);
    PlayersWindow window(readOnly, asker_);
    window.show();
    EXPECT_EQ(Rows(View(window)), kTotals);
    Choose(View(window), {"Anna", "Bob"});
    EXPECT_FALSE(Button(window, "join").isEnabled());
    EXPECT_FALSE(Button(window, "split").isEnabled());
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("message"))
                    ->text()
                    .startsWith(QStringLiteral("Names cannot be joined: ")));
}

TEST_F(PlayersWindowTest, AnUnusableHistoryIsShownInTheWindow) {
    // The path given is that of a folder, so opening it as a database fails.
    HistoryConnection broken(dir_.path().toStdString(), files_);
    PlayersWindow window(broken, asker_);
    window.show();
    const auto* message = window.findChild<QLabel*>(QStringLiteral("message"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains(QStringLiteral("is a folder, not a database file")))
        << message->text().toStdString();
    EXPECT_EQ(View(window).model()->rowCount(), 0);
    // Sorting an empty list and reading again both have to work without a history, and the message
    // has to stay visible after them.
    ClickHeader(View(window), PlayersModel::kGames);
    window.Reload();
    EXPECT_TRUE(message->isVisible());
}

TEST_F(PlayersWindowTest, EscapeClosesAndThePlaceIsKept) {
    const QRect place(40, 70, 700, 620);  // inside the screen of 800 x 800
    {
        const auto window = Open();
        window->setGeometry(place);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    const auto again = Open();
    EXPECT_EQ(again->geometry(), place);
}

// A build without Qt Charts leaves out the chart pane, with its list of figures, its save
// button and the splitter above it; the list, its buttons, the line of two players' games
// together, the message line and Close stay, in their order.
TEST_F(PlayersWindowTest, TheChartPaneIsThereExactlyWhenTheBuildDrawsCharts) {
    // The build sets this macro, and the same test then expects each part of the chart pane to be
    // present or to be absent.
    const bool charts = TOLVAN_TEST_CHARTS;
    const auto window = Open();
    EXPECT_EQ(window->findChild<PlayersChartPane*>() != nullptr, charts);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("figure")) != nullptr, charts);
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("saveChart")) != nullptr, charts);
    EXPECT_EQ(window->findChild<QSplitter*>(QStringLiteral("splitter")) != nullptr, charts);

    QTableView& view = View(*window);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(Rows(view), kTotals);
    ASSERT_NE(window->findChild<QLabel*>(QStringLiteral("message")), nullptr);
    // The controls in the order in which the Tab key is to reach them; the chart's two controls
    // belong between Split and Close.
    std::vector<QWidget*> order = {&view, &Button(*window, "join"), &Button(*window, "split")};
    if (charts) {
        order.push_back(window->findChild<QComboBox*>(QStringLiteral("figure")));
        order.push_back(&Button(*window, "saveChart"));
    }
    order.push_back(&Button(*window, "close"));
    const std::set<QWidget*> controls(order.begin(), order.end());
    std::vector<QWidget*> chain;
    QWidget* w = &view;
    // Follows the focus chain from the list and notes the listed controls, passing over other
    // widgets such as labels and viewports. The chain is a ring, so the limit of 1000 steps ends
    // the walk when too few of the controls are found.
    for (std::size_t guard = 0; guard < 1000 && chain.size() < order.size(); ++guard) {
        if (controls.count(w) != 0) chain.push_back(w);
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(chain, order);
    for (QWidget* control : order) EXPECT_TRUE(control->isVisible());
    // Room for ten names at least, either way.
    EXPECT_GE(view.height(), 10 * view.verticalHeader()->defaultSectionSize());

    // Two players chosen: their games together are told, with or without a chart.
    Choose(view, {"Anna", "Bob"});
    const auto* together = window->findChild<QLabel*>(QStringLiteral("together"));
    ASSERT_NE(together, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return together->isVisible(); }));
    EXPECT_EQ(together->text(),
              QStringLiteral("Anna and Bob: 1 game together; Anna survived 1, Bob 1."));
    EXPECT_TRUE(Button(*window, "join").isEnabled());
}

// The names are drawn at the left edge by another view than the list's own name column. The test
// therefore looks at what lies on the screen there, through SeenAt, and sends its clicks to the
// widget found at that place.
TEST_F(PlayersWindowTest, TheNamesStayInViewWhileTheFiguresScrollSideways) {
    const auto window = Open();
    QTableView& view = View(*window);
    const QAbstractItemModel& model = *view.model();
    // Narrow, then scrolled sideways to the far right: the list's own name column is gone
    // past its left edge.
    window->resize(window->minimumSizeHint().width(), 500);
    QScrollBar& across = *view.horizontalScrollBar();
    // The scroll range follows from the new layout, which may come after the resize, so it is
    // waited for before its maximum is used.
    ASSERT_TRUE(WaitUntil([&] { return across.maximum() > 0; }));
    across.setValue(across.maximum());
    ASSERT_TRUE(WaitUntil(
        [&] { return view.visualRect(model.index(0, PlayersModel::kName)).right() < 0; }));

    // At the left edge, each row still shows its name, and the heading says so.
    const QWidget& viewport = *view.viewport();
    for (int row = 0; row < model.rowCount(); ++row) {
        // The height of the row is taken from the games column, as all cells of a row share it; x
        // = 2 is then just inside the left edge.
        const int y = view.visualRect(model.index(row, PlayersModel::kGames)).center().y();
        const Seen seen = SeenAt(*window, viewport.mapToGlobal(QPoint(2, y)));
        EXPECT_EQ(seen.column, PlayersModel::kName) << row;
        EXPECT_EQ(seen.row, row);
        EXPECT_EQ(seen.text, kTotals[static_cast<std::size_t>(row)][0]);
        // The whole name column lies inside the list, beside the figures.
        const Seen right = SeenAt(
            *window, viewport.mapToGlobal(QPoint(view.columnWidth(PlayersModel::kName) + 2, y)));
        // Just to the right of the names, a later column has to show with its own text, so the
        // names do not cover more than the width of their column.
        EXPECT_GT(right.column, PlayersModel::kName) << row;
        EXPECT_EQ(right.text, Text(model, row, right.column));
    }
    QHeaderView& heading = *view.horizontalHeader();
    const Seen title = SeenAt(
        *window, heading.viewport()->mapToGlobal(QPoint(2, heading.viewport()->height() / 2)));
    EXPECT_EQ(title.column, PlayersModel::kName);
    EXPECT_EQ(title.text, QStringLiteral("Name"));

    // A click on a name there chooses its player; one on the heading turns the order.
    const auto placeOf = [&](int row) {
        const int y = view.visualRect(model.index(row, PlayersModel::kGames)).center().y();
        return viewport.mapToGlobal(QPoint(2, y));
    };
    // QTest::mouseClick delivers to the widget it is given, whatever lies on top of it. The widget
    // at the place has to be looked up first, or the click would go to the covered list.
    QWidget* names = window->childAt(window->mapFromGlobal(placeOf(1)));
    ASSERT_NE(names, nullptr);
    QTest::mouseClick(names, Qt::LeftButton, {}, names->mapFromGlobal(placeOf(1)));
    EXPECT_EQ(window->ChosenNames(), QStringList{"Bob"});
    QWidget* titles = window->childAt(window->mapFromGlobal(
        heading.viewport()->mapToGlobal(QPoint(2, heading.viewport()->height() / 2))));
    ASSERT_NE(titles, nullptr);
    QTest::mouseClick(titles, Qt::LeftButton, {}, QPoint(2, titles->height() / 2));
    EXPECT_TRUE(WaitUntil([&] {
        return Column(model, PlayersModel::kName) == QStringList({"Dave", "cleo", "Bob", "Anna"});
    })) << Column(model, PlayersModel::kName).join(QStringLiteral(", ")).toStdString();
    // The list's own heading shows the new order too, although the click went to the heading laid
    // over it.
    EXPECT_EQ(heading.sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(window->ChosenNames(), QStringList{"Bob"});
    // From Z to A, Bob moves from row 1 to row 2, and the names at the left edge move along with
    // the list.
    EXPECT_EQ(SeenAt(*window, placeOf(2)).text, QStringLiteral("Bob"));
}

// Checks that figures far beyond 32 bits are added up and shown in full, in columns wide enough
// for them even when the window is not.
TEST_F(PlayersWindowTest, NoFigureIsEverCutShort) {
    // A thousand games of figures near the top of what a file holds, Zed in all eight seats:
    // 1000 x 8 x 2 000 000 000 collected, twice that as RU total.
    std::vector<history::FileToStore> files;
    for (int i = 0; i < 1000; ++i) {
        // One seat alone has a total of 2 000 000 000 + 2 000 000 000, already more than a signed
        // 32-bit number holds. The game's number within the seats and the time moved by 60 * i
        // make each file differ from the others.
        std::vector<Seat> seats(8, Seat{"Zed", 2000000000, 2000000000, 0, i, 0, 2000000000});
        files.push_back({"Game_End_Stats.txt", Utc(2026, 2, 1, 20, 0) + 60 * i, StatsFile(seats)});
    }
    // The games are stored before the window opens, so its first reading has them. An error here
    // would make all the checks below meaningless.
    const history::BatchOutcome kept = history_->StoreBatch(files);
    ASSERT_TRUE(kept.error.empty()) << kept.error;
    const auto window = Open();
    QTableView& view = View(*window);
    // As narrow as it goes: narrower than the list.
    window->resize(window->minimumSizeHint().width(), 500);
    int columns = 0;
    for (int column = 0; column < PlayersModel::kColumnCount; ++column) {
        columns += view.columnWidth(column);
    }
    // The list has to be narrower than its columns together; with room to spare, the widths would
    // prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return view.viewport()->width() < columns; }));
    const QAbstractItemModel& model = *view.model();
    const int zed = static_cast<int>(Column(model, 0).indexOf(QStringLiteral("Zed")));
    // indexOf gives -1 for a missing name, which must not be used as a row.
    ASSERT_GE(zed, 0);
    EXPECT_EQ(Text(model, zed, PlayersModel::kRuCollected), QStringLiteral("16000000000000"));
    EXPECT_EQ(Text(model, zed, PlayersModel::kRuTotal), QStringLiteral("32000000000000"));
    const QFontMetrics metrics(view.font());
    // The room a cell leaves its text, as the style draws it.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 0; row < model.rowCount(); ++row) {
        // Starts behind the name column: the promise holds for figures, while a name may be of any
        // length.
        for (int column = 1; column < PlayersModel::kColumnCount; ++column) {
            const QString text = Text(model, row, column);
            EXPECT_GE(view.columnWidth(column), metrics.horizontalAdvance(text) + margins)
                << text.toStdString() << " in column " << column;
        }
    }
    // The list scrolls sideways to them.
    ASSERT_TRUE(WaitUntil([&] { return view.horizontalScrollBar()->maximum() > 0; }));
    EXPECT_NE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

}  // namespace
}  // namespace tolvan::window::testing
