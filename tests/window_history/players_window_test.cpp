// The "Players" window over a real history: the totals, sorting by every column, joining
// and splitting names, and its parts with and without charts (the chart itself:
// players_chart_test.cpp).

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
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

TEST_F(PlayersWindowTest, ShowsEachNamesTotalsOverTheCountedGames) {
    const auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Players"));
    const QTableView& view = View(*window);
    EXPECT_EQ(Rows(view), kTotals);
    const QStringList headings = {"Name",           "Games",        "RU collected", "RU total",
                                  "Ships acquired", "Ships killed", "Ships lost"};
    for (int column = 0; column < PlayersModel::kColumnCount; ++column) {
        EXPECT_EQ(view.model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
    }
}

TEST_F(PlayersWindowTest, AClickOnAHeadingSortsByItsColumnAndASecondTurnsTheOrder) {
    struct Case {
        int column;
        QStringList first;   // a figure's largest first; the names turn from A-Z to Z-A
        QStringList second;  // equal figures stay in the names' order both ways
    };
    const std::vector<Case> cases = {
        {PlayersModel::kName, {"Dave", "cleo", "Bob", "Anna"}, {"Anna", "Bob", "cleo", "Dave"}},
        {PlayersModel::kGames, {"Anna", "Bob", "cleo", "Dave"}, {"Dave", "Anna", "Bob", "cleo"}},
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

TEST_F(PlayersWindowTest, SortingKeepsTheChosenNames) {
    const auto window = Open();
    QTableView& view = View(*window);
    Choose(view, {"Bob", "Dave"});
    ClickHeader(view, PlayersModel::kRuTotal);
    EXPECT_EQ(window->ChosenNames(), (QStringList{"Dave", "Bob"}));
}

TEST_F(PlayersWindowTest, JoinedNamesShowAsOneAndSplitBack) {
    const auto window = Open();
    QTableView& view = View(*window);
    Choose(view, {"Anna", "Bob"});
    asker_.answers = {QStringLiteral(" Anna ")};
    QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
    EXPECT_EQ(asker_.prompts, QStringList{"Show the 2 selected names as:"});
    EXPECT_EQ(asker_.defaults, QStringList{"Anna"});
    // Game 1 has both of them: it counts once.
    const std::vector<QStringList> joined = {
        {"Anna", "3", "2150", "3150", "19", "11", "7"},
        kTotals[2],
        kTotals[3],
    };
    EXPECT_EQ(Rows(view), joined);
    EXPECT_EQ(window->ChosenNames(), QStringList{"Anna"});
    // Kept in the history, for every other reader of it.
    const auto totals = history_->Totals();
    ASSERT_TRUE(totals.ok);
    EXPECT_EQ(totals.value.size(), 3u);

    QTest::mouseClick(&Button(*window, "split"), Qt::LeftButton);
    EXPECT_EQ(Rows(view), kTotals);
    EXPECT_EQ(history_->Totals().value.size(), 4u);

    // Splitting a name that is no join says so and changes nothing.
    Choose(view, {"cleo"});
    QTest::mouseClick(&Button(*window, "split"), Qt::LeftButton);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("message"))->text(),
              QStringLiteral("\"cleo\" is not a joined name."));
    EXPECT_EQ(Rows(view), kTotals);
}

TEST_F(PlayersWindowTest, JoinAsAnotherNameAndNoAnswerJoinsNothing) {
    const auto window = Open();
    QTableView& view = View(*window);
    struct Case {
        std::optional<QString> answer;
        std::vector<QStringList> rows;
    };
    const std::vector<Case> cases = {
        {std::nullopt, kTotals},           // Cancel
        {QStringLiteral(""), kTotals},     // an empty answer
        {QStringLiteral("   "), kTotals},  // blanks only
        {QStringLiteral("Kharak"),
         {kTotals[0], kTotals[1], {"Kharak", "2", "2100", "6500", "8", "2", "12"}}},
    };
    for (const Case& c : cases) {
        Choose(view, {"Dave", "cleo"});
        asker_.answers = {c.answer};
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        EXPECT_EQ(asker_.defaults.back(), QStringLiteral("cleo"));
        EXPECT_EQ(Rows(view), c.rows) << (c.answer ? c.answer->toStdString() : "Cancel");
    }
}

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
        if (view.selectionModel()->selectedRows().isEmpty()) {
            // Dave shows as the name of the case before: split it back first.
            Choose(view, {cases[0].shown});
        }
        asker_.answers = {c.typed};
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        const QStringList names = Column(*view.model(), 0);
        if (c.shown.isEmpty()) {
            EXPECT_EQ(
                message->text(),
                QStringLiteral("A name cannot hold line breaks or other control characters."));
            EXPECT_EQ(names, (QStringList{"Anna", "Bob", "cleo", "Dave"}));
            continue;
        }
        EXPECT_TRUE(names.contains(c.shown)) << c.shown.left(40).toStdString();
        EXPECT_FALSE(names.contains(QStringLiteral("Dave")));
        ASSERT_EQ(history_->Split(c.shown.toStdString()).value, 1);
        window->Reload();
        EXPECT_EQ(Rows(view), kTotals);
    }
}

TEST_F(PlayersWindowTest, ReloadShowsAGameKeptMeanwhile) {
    const auto window = Open();
    QTableView& view = View(*window);
    Choose(view, {"Dave"});
    Keep("Game_End_Stats.txt", Utc(2026, 2, 1, 18, 0), {{"Dave", 10, 20, 5, 1, 1, 1}});
    EXPECT_EQ(Rows(view)[3], kTotals[3]);
    window->Reload();
    EXPECT_EQ(Rows(view)[3], (QStringList{"Dave", "2", "20", "5025", "1", "2", "1"}));
    EXPECT_EQ(window->ChosenNames(), QStringList{"Dave"});
}

TEST_F(PlayersWindowTest, AJoinWhileAnotherProgramWritesSaysSoAndJoinsNothing) {
    history::OpenOptions impatient;
    impatient.busyTimeoutMs = 50;
    HistoryConnection waiting(path_, files_, impatient);
    PlayersWindow window(waiting, asker_);
    window.show();
    SQLite::Database other(path_, SQLite::OPEN_READWRITE);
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

TEST_F(PlayersWindowTest, TheWindowsOfOneHistoryFollowEachOther) {
    const auto players = Open();
    GamesWindow games(*connection_, asker_);
    games.show();
    auto* list = games.findChild<QTableView*>(QStringLiteral("games"));
    ASSERT_NE(list, nullptr);

    // Game 3 goes: it was Dave's one counted game, and Bob's and cleo's second.
    list->setCurrentIndex(list->model()->index(0, 0));
    ASSERT_EQ(list->model()->data(list->model()->index(0, 0), Qt::UserRole).toLongLong(), g3_);
    asker_.confirmations = {true};
    QTest::mouseClick(games.findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
    const std::vector<QStringList> left = {
        kTotals[0],
        {"Bob", "1", "900", "400", "9", "0", "4"},
        {"cleo", "1", "100", "1000", "1", "1", "9"},
    };
    EXPECT_EQ(Rows(View(*players)), left);

    // A join in Players changes what a typed name finds in Games.
    auto* filter = games.findChild<QLineEdit*>(QStringLiteral("filter"));
    filter->setText(QStringLiteral("CLEO"));
    ASSERT_TRUE(WaitUntil([&] { return list->model()->rowCount() == 1; }));
    Choose(View(*players), {"Anna", "cleo"});
    asker_.answers = {QStringLiteral("Anna")};
    QTest::mouseClick(&Button(*players, "join"), Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 0);
}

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
    HistoryConnection broken(dir_.path().toStdString(), files_);
    PlayersWindow window(broken, asker_);
    window.show();
    const auto* message = window.findChild<QLabel*>(QStringLiteral("message"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains(QStringLiteral("is a folder, not a database file")))
        << message->text().toStdString();
    EXPECT_EQ(View(window).model()->rowCount(), 0);
    ClickHeader(View(window), PlayersModel::kGames);
    window.Reload();
    EXPECT_TRUE(message->isVisible());
}

TEST_F(PlayersWindowTest, EscapeClosesAndThePlaceIsKept) {
    const QRect place(140, 70, 700, 620);
    {
        const auto window = Open();
        window->setGeometry(place);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    const auto again = Open();
    EXPECT_EQ(again->geometry(), place);
}

// A build without Qt Charts leaves out the chart pane, with its list of figures and the
// splitter above it; the list, its buttons, the message line and Close stay, in their order.
TEST_F(PlayersWindowTest, TheChartPaneIsThereExactlyWhenTheBuildDrawsCharts) {
    const bool charts = TOLVAN_TEST_CHARTS;
    const auto window = Open();
    EXPECT_EQ(window->findChild<PlayersChartPane*>() != nullptr, charts);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("figure")) != nullptr, charts);
    EXPECT_EQ(window->findChild<QSplitter*>(QStringLiteral("splitter")) != nullptr, charts);

    QTableView& view = View(*window);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(Rows(view), kTotals);
    auto* message = window->findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_NE(message, nullptr);
    std::vector<QWidget*> order = {&view, &Button(*window, "join"), &Button(*window, "split")};
    if (charts) order.push_back(window->findChild<QComboBox*>(QStringLiteral("figure")));
    order.push_back(&Button(*window, "close"));
    const std::set<QWidget*> controls(order.begin(), order.end());
    std::vector<QWidget*> chain;
    QWidget* w = &view;
    for (std::size_t guard = 0; guard < 1000 && chain.size() < order.size(); ++guard) {
        if (controls.count(w) != 0) chain.push_back(w);
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(chain, order);
    for (QWidget* control : order) EXPECT_TRUE(control->isVisible());
    // Room for ten names at least, either way.
    EXPECT_GE(view.height(), 10 * view.verticalHeader()->defaultSectionSize());

    // Choosing names still enables joining, with or without a chart to draw.
    Choose(view, {"Anna", "Bob"});
    QCoreApplication::processEvents();
    EXPECT_TRUE(Button(*window, "join").isEnabled());
    EXPECT_TRUE(Button(*window, "split").isEnabled());
}

}  // namespace
}  // namespace tolvan::window::testing
