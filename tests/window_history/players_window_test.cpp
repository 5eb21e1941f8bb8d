// The "Players" window over a real history: the totals, sorting by every column, joining
// and splitting names, and the chart of the chosen players.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include "window_history/figure_names.h"
#include "window_history/games_window.h"
#include "window_history/history_window_support.h"
#include "window_history/players_chart.h"
#include "window_history/players_model.h"
#include "window_history/players_window.h"

namespace tolvan::window::testing {
namespace {

// Totals worked out by hand from the games kept below (RU total = started + collected - spent):
//   Anna  2 games, collected 1200, total 1200 + 1500 = 2700, acquired 8, killed 8, lost 3
//   Bob   2 games, collected  950, total  400 +   50 =  450, acquired 11, killed 3, lost 4
//   cleo  2 games, collected 2100, total 1000 +  500 = 1500, acquired 8, killed 1, lost 12
//   Dave  1 game,  collected    0, total 5000,                acquired 0, killed 1, lost 0
// Bob died in game 3, so survived one of his two games (50.0 %); the rest survived every game.
// Dave's died file does not count.
const std::vector<QStringList> kTotals = {
    {"Anna", "2", "2", "100.0", "1200", "2700", "8", "8", "3"},
    {"Bob", "2", "1", "50.0", "950", "450", "11", "3", "4"},
    {"cleo", "2", "2", "100.0", "2100", "1500", "8", "1", "12"},
    {"Dave", "1", "1", "100.0", "0", "5000", "0", "1", "0"},
};

class PlayersWindowTest : public HistoryWindowTest {
  protected:
    void SetUp() override {
        HistoryWindowTest::SetUp();
        g1_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 10, 20, 0), kAnnaAndBob);
        g2_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 12, 20, 0), kAnnaAndCleo);
        Keep("Dave_DIED_STATS.txt", Utc(2026, 1, 15, 19, 50), kDaveDied);
        g3_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 15, 20, 0), kBobCleoAndDave, {"Bob"});
    }

    std::unique_ptr<PlayersWindow> Open() { return OpenWindow<PlayersWindow>(); }
    static QTableView& View(PlayersWindow& window) { return List(window, "players"); }

    static std::vector<QStringList> Rows(const QTableView& view) {
        std::vector<QStringList> rows;
        const QAbstractItemModel& model = *view.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column) {
                cells.push_back(Text(model, row, column));
            }
            rows.push_back(cells);
        }
        return rows;
    }

    static void Choose(QTableView& view, const QStringList& names) {
        view.clearSelection();
        const QAbstractItemModel& model = *view.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!names.contains(Text(model, row, 0))) continue;
            view.selectionModel()->select(model.index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    static void ClickHeader(QTableView& view, int column) {
        QHeaderView* header = view.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    static QChart& Chart(PlayersWindow& window) {
        auto* chart = window.findChild<PlayersChart*>(QStringLiteral("playersChart"));
        EXPECT_NE(chart, nullptr);
        return *chart->Chart();
    }

    static QPushButton& Button(PlayersWindow& window, const char* name) {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr);
        return *button;
    }

    std::int64_t g1_ = 0, g2_ = 0, g3_ = 0;
};

TEST_F(PlayersWindowTest, ShowsEachNamesTotalsOverTheCountedGames) {
    const auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Players"));
    const QTableView& view = View(*window);
    EXPECT_EQ(Rows(view), kTotals);
    const QStringList headings = {"Name",           "Games",        "Survived",
                                  "Survival %",     "RU collected", "RU total",
                                  "Ships acquired", "Ships killed", "Ships lost"};
    ASSERT_EQ(view.model()->columnCount(), headings.size());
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
        {PlayersModel::kSurvived, {"Anna", "cleo", "Bob", "Dave"}, {"Bob", "Dave", "Anna", "cleo"}},
        {PlayersModel::kSurvivalRate,
         {"Anna", "cleo", "Dave", "Bob"},
         {"Bob", "Anna", "cleo", "Dave"}},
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
    // Game 1 has both of them: it counts once, and both survived it; Bob died in game 3.
    const std::vector<QStringList> joined = {
        {"Anna (2 names)", "3", "2", "66.7", "2150", "3150", "19", "11", "7"},
        kTotals[2],
        kTotals[3],
    };
    EXPECT_EQ(Rows(view), joined);
    EXPECT_EQ(window->ChosenNames(), QStringList{"Anna"});
    EXPECT_EQ(view.model()->data(view.model()->index(0, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("Anna shows the games of Anna and Bob."));
    // Kept in the history, for every other reader of it.
    const auto totals = history_->Totals();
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
         {kTotals[0],
          kTotals[1],
          {"Kharak (2 names)", "2", "2", "100.0", "2100", "6500", "8", "2", "12"}}},
    };
    for (const Case& c : cases) {
        Choose(view, {"Dave", "cleo"});
        asker_.answers = {c.answer};
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        EXPECT_EQ(asker_.defaults.back(), QStringLiteral("cleo"));
        EXPECT_EQ(Rows(view), c.rows) << (c.answer ? c.answer->toStdString() : "Cancel");
    }
}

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
        {true, {kTotals[0], {"Bob (3 names)", "3", "3", "100.0", "3050", "6950", "19", "5", "16"}}},
    };
    for (const Case& c : cases) {
        Choose(view, {"cleo", "Dave"});
        asker_.answers = {QStringLiteral("Bob")};
        asker_.confirmations = {c.yes};
        asker_.questions.clear();
        QTest::mouseClick(&Button(*window, "join"), Qt::LeftButton);
        EXPECT_EQ(asker_.questions, QStringList{"Add cleo and Dave to Bob's games?"});
        EXPECT_EQ(Rows(view), c.rows) << c.yes;
    }
    // Joining into one of the chosen names, or into a new one, asks nothing more.
    ASSERT_EQ(history_->Split("Bob").value, 2);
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
        EXPECT_EQ(Column(*view.model(), 0).size(), 3) << again.shown;
        ASSERT_EQ(history_->Split(again.shown).value, again.joined) << again.shown;
        window->Reload();
    }
}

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
    const std::vector<Case> cases = {
        {{"Anna", "Bob"}, "Anna and Bob: 2 games together; Anna survived 1, Bob 2."},
        {{"Bob", "cleo"}, "Bob and cleo: 1 game together; Bob survived 0, cleo 1."},
        {{"Anna", "Dave"}, "Anna and Dave: no games together."},
        {{"Anna"}, ""},
        {{"Anna", "Bob", "cleo"}, ""},
    };
    for (const Case& c : cases) {
        Choose(view, c.chosen);
        ASSERT_TRUE(WaitUntil([&] {
            return c.line.isEmpty() ? !line->isVisible()
                                    : line->isVisible() && line->text() == c.line;
        })) << c.chosen.join(',').toStdString()
            << ": " << line->text().toStdString();
    }
    EXPECT_EQ(TogetherText(QStringLiteral("50%1"), QStringLiteral("%2x"), {3, 2, 1}),
              QStringLiteral("50%1 and %2x: 3 games together; 50%1 survived 2, %2x 1."));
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
        // A joined name is marked with how many names it shows.
        EXPECT_TRUE(names.contains(c.shown + QStringLiteral(" (1 name)")))
            << c.shown.left(40).toStdString();
        EXPECT_FALSE(names.contains(QStringLiteral("Dave")));
        ASSERT_EQ(history_->Split(c.shown.toStdString()).value, 1);
        window->Reload();
        EXPECT_EQ(Rows(view), kTotals);
    }
}

TEST_F(PlayersWindowTest, TheChartShowsTheChosenPlayersGameByGame) {
    const auto window = Open();
    QTableView& view = View(*window);
    QChart& chart = Chart(*window);
    EXPECT_TRUE(chart.series().isEmpty());

    Choose(view, {"Anna", "cleo"});
    ASSERT_TRUE(WaitUntil([&] { return chart.series().size() == 2; }));
    const auto points = [&](int i) {
        return static_cast<QLineSeries*>(chart.series()[i])->points();
    };
    struct Case {
        history::Figure figure;
        QList<QPointF> anna;
        QList<QPointF> cleo;
    };
    // Each player's games are numbered in the player's own order: Anna played games 1 and 2,
    // cleo games 2 and 3, and each has a first and a second game.
    const std::vector<Case> cases = {
        {history::Figure::RuCollected, {{1, 500}, {2, 700}}, {{1, 100}, {2, 2000}}},
        {history::Figure::RuTotal, {{1, 1200}, {2, 1500}}, {{1, 1000}, {2, 500}}},
        {history::Figure::ShipsAcquired, {{1, 5}, {2, 3}}, {{1, 1}, {2, 7}}},
        {history::Figure::ShipsKilled, {{1, 2}, {2, 6}}, {{1, 1}, {2, 0}}},
        {history::Figure::ShipsLost, {{1, 1}, {2, 2}}, {{1, 9}, {2, 3}}},
    };
    auto* figures = window->findChild<QComboBox*>(QStringLiteral("figure"));
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->currentText(), QStringLiteral("RU collected"));
    for (const Case& c : cases) {
        figures->setCurrentIndex(figures->findText(FigureName(c.figure)));
        ASSERT_EQ(chart.series().size(), 2);
        EXPECT_EQ(chart.series()[0]->name(), QStringLiteral("Anna"));
        EXPECT_EQ(chart.series()[1]->name(), QStringLiteral("cleo"));
        EXPECT_EQ(points(0), c.anna) << FigureName(c.figure).toStdString();
        EXPECT_EQ(points(1), c.cleo) << FigureName(c.figure).toStdString();
        EXPECT_TRUE(chart.title().startsWith(FigureName(c.figure)));
    }
    // The game axis counts games: whole numbers only, half a game either side.
    const auto* games = qobject_cast<QValueAxis*>(chart.axes(Qt::Horizontal).value(0));
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->min(), 0.5);
    EXPECT_EQ(games->max(), 2.5);
    EXPECT_EQ(games->tickInterval(), 1.0);

    // The chart follows the choice.
    Choose(view, {"Dave"});
    ASSERT_TRUE(WaitUntil([&] {
        return chart.series().size() == 1 && chart.series()[0]->name() == QStringLiteral("Dave");
    }));
    EXPECT_EQ(points(0), (QList<QPointF>{{1, 0}}));
    // Figures of 0 alone: an axis of 0 and 1, one whole step, not 0, 0.2, 0.4 ...
    const auto* values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->min(), 0.0);
    EXPECT_EQ(values->max(), 1.0);
    EXPECT_EQ(values->tickInterval(), 1.0);
    EXPECT_EQ(values->labelFormat(), QStringLiteral("%.0f"));
    view.clearSelection();
    ASSERT_TRUE(WaitUntil([&] { return chart.series().isEmpty(); }));
}

TEST_F(PlayersWindowTest, APointsTooltipGivesTheGamesDateFileAndFigure) {
    Keep("Game_End_Stats (copy).txt", Utc(2026, 1, 20, 21, 30), {{"Anna", 0, 33, 0, 0, 4, 0}});
    const auto window = Open();
    Choose(View(*window), {"Anna"});
    QChart& chart = Chart(*window);
    ASSERT_TRUE(WaitUntil([&] { return chart.series().size() == 1; }));
    auto* chartPart = window->findChild<PlayersChart*>(QStringLiteral("playersChart"));
    // Local time is three hours east of UTC.
    struct Case {
        history::Figure figure;
        int game;
        QString text;
    };
    const std::vector<Case> cases = {
        {history::Figure::RuCollected, 1,
         "Anna, game 1\n2026-01-10 23:00, Game_End_Stats.txt\nRU collected: 500"},
        {history::Figure::RuCollected, 2,
         "Anna, game 2\n2026-01-12 23:00, Game_End_Stats.txt\nRU collected: 700"},
        {history::Figure::ShipsKilled, 3,
         "Anna, game 3\n2026-01-21 00:30, Game_End_Stats (copy).txt\nShips killed: 4"},
        {history::Figure::ShipsKilled, 4, ""},
        {history::Figure::ShipsKilled, 0, ""},
    };
    for (const Case& c : cases) {
        chartPart->SetFigure(c.figure);
        EXPECT_EQ(chartPart->PointText(0, c.game), c.text) << c.game;
    }
    // Hovering over a point shows it.
    auto* line = qobject_cast<QXYSeries*>(chart.series().value(0));
    ASSERT_NE(line, nullptr);
    emit line->hovered(QPointF(2.1, 5), true);
    EXPECT_EQ(
        QToolTip::text(),
        QStringLiteral("Anna, game 2\n2026-01-12 23:00, Game_End_Stats.txt\nShips killed: 6"));
    emit line->hovered(QPointF(2.1, 5), false);
}

TEST_F(PlayersWindowTest, OverManyGamesThePointsAreSmallAndTheLineIsTheRunningAverage) {
    // Anna collects 0, 1, 2, ... in games 3, 4, 5, ... of hers (two games are hers already).
    KeepMany(60, Utc(2026, 3, 1, 12, 0));
    const auto window = Open();
    Choose(View(*window), {"Anna"});
    QChart& chart = Chart(*window);
    ASSERT_TRUE(WaitUntil([&] { return chart.series().size() == 2; }));
    auto* dots = qobject_cast<QScatterSeries*>(chart.series()[0]);
    auto* mean = qobject_cast<QLineSeries*>(chart.series()[1]);
    ASSERT_NE(dots, nullptr);
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(dots->count(), 62);  // two games of the fixture, then the sixty
    EXPECT_EQ(dots->at(0), QPointF(1, 500));
    EXPECT_EQ(dots->at(2), QPointF(3, 0));
    EXPECT_EQ(dots->at(61), QPointF(62, 59));
    EXPECT_LE(dots->markerSize(), 8.0);
    // The mean of games 1 to 10: (500 + 700 + 0 + 1 + ... + 7) / 10; of games 53 to 62:
    // (50 + ... + 59) / 10.
    ASSERT_EQ(mean->count(), 53);
    EXPECT_EQ(mean->at(0), QPointF(10, (500 + 700 + 28) / 10.0));
    EXPECT_EQ(mean->at(52), QPointF(62, 54.5));
    EXPECT_EQ(mean->pen().color(), dots->color());
    EXPECT_TRUE(chart.title().contains(QStringLiteral("average of the last 10")))
        << chart.title().toStdString();
    const auto* games = qobject_cast<QValueAxis*>(chart.axes(Qt::Horizontal).value(0));
    EXPECT_EQ(games->max(), 62.5);
    // Steps of 1, 2 or 5 times a power of ten, whole games.
    const double step = games->tickInterval();
    EXPECT_TRUE(step == 5 || step == 10 || step == 20 || step == 50) << step;
}

TEST_F(PlayersWindowTest, TheChartIsSavedAsAPictureOfItsOwnSize) {
    const auto window = Open();
    Choose(View(*window), {"Anna", "Bob"});
    auto* chartPart = window->findChild<PlayersChart*>(QStringLiteral("playersChart"));
    ASSERT_TRUE(WaitUntil([&] { return chartPart->Chart()->series().size() == 2; }));
    const QString first = dir_.filePath(QStringLiteral("chart.png"));
    const QString second = dir_.filePath(QStringLiteral("from the menu.png"));
    asker_.saveNames = {first, std::nullopt, second};
    QTest::mouseClick(&Button(*window, "saveChart"), Qt::LeftButton);
    QTest::mouseClick(&Button(*window, "saveChart"), Qt::LeftButton);  // Cancel
    auto* action = chartPart->View()->findChild<QAction*>(QStringLiteral("saveChartAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(chartPart->View()->actions().contains(action));
    EXPECT_EQ(chartPart->View()->contextMenuPolicy(), Qt::ActionsContextMenu);
    action->trigger();
    EXPECT_EQ(asker_.saveTitles, QStringList(3, QStringLiteral("Save Chart as Image")));
    const QSize expected = chartPart->View()->size() * chartPart->View()->devicePixelRatioF();
    for (const QString& file : {first, second}) {
        const QImage image(file, "PNG");
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_EQ(image.size(), expected);
    }
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("message"))->isVisible());

    // A place that cannot be written says so.
    asker_.saveNames = {dir_.filePath(QStringLiteral("no such folder/chart.png"))};
    QTest::mouseClick(&Button(*window, "saveChart"), Qt::LeftButton);
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("message"))
                    ->text()
                    .startsWith(QStringLiteral("The chart could not be saved as ")));
}

TEST_F(PlayersWindowTest, ReloadShowsAGameKeptMeanwhile) {
    const auto window = Open();
    QTableView& view = View(*window);
    Choose(view, {"Dave"});
    Keep("Game_End_Stats.txt", Utc(2026, 2, 1, 18, 0), {{"Dave", 10, 20, 5, 1, 1, 1}});
    EXPECT_EQ(Rows(view)[3], kTotals[3]);
    window->Reload();
    EXPECT_EQ(Rows(view)[3], (QStringList{"Dave", "2", "2", "100.0", "20", "5025", "1", "2", "1"}));
    EXPECT_EQ(window->ChosenNames(), QStringList{"Dave"});
    EXPECT_EQ(static_cast<QLineSeries*>(Chart(*window).series()[0])->count(), 2);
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
        {"Bob", "1", "1", "100.0", "900", "400", "9", "0", "4"},
        {"cleo", "1", "1", "100.0", "100", "1000", "1", "1", "9"},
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

// Drags the splitter's handle up or down by `by` pixels, as the user does.
void DragSplitter(QSplitter& splitter, int by) {
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle + QPoint(0, by / 2));
    QTest::mouseMove(handle, middle + QPoint(0, by));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(0, by));
}

TEST_F(PlayersWindowTest, EscapeClosesAndThePlaceIsKept) {
    const QRect place(40, 70, 700, 620);  // inside the screen of 800 x 800
    QList<int> sizes;
    {
        const auto window = Open();
        window->setGeometry(place);
        auto* splitter = window->findChild<QSplitter*>(QStringLiteral("splitter"));
        ASSERT_NE(splitter, nullptr);
        splitter->setSizes({150, 350});
        const QList<int> before = splitter->sizes();
        DragSplitter(*splitter, 60);
        sizes = splitter->sizes();
        EXPECT_NE(sizes, before);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    const auto again = Open();
    EXPECT_EQ(again->geometry(), place);
    EXPECT_EQ(again->findChild<QSplitter*>(QStringLiteral("splitter"))->sizes(), sizes);
}

TEST_F(PlayersWindowTest, TheListHasTheRoomUntilPlayersAreChosen) {
    const auto window = Open();
    auto* splitter = window->findChild<QSplitter*>(QStringLiteral("splitter"));
    ASSERT_NE(splitter, nullptr);
    const QList<int> first = splitter->sizes();
    ASSERT_EQ(first.size(), 2);
    // The chart pane shows its figure list and a few lines, no more.
    EXPECT_GT(first[0], 2 * first[1]) << first[0] << " " << first[1];
    EXPECT_LE(first[1], 9 * window->fontMetrics().lineSpacing());

    Choose(View(*window), {"Anna"});
    ASSERT_TRUE(WaitUntil([&] { return splitter->sizes()[1] > first[1]; }));
    const QList<int> chosen = splitter->sizes();
    EXPECT_GE(chosen[1], chosen[0]) << chosen[0] << " " << chosen[1];
    // Ten names stay in view above it.
    const QTableView& view = View(*window);
    EXPECT_GE(view.viewport()->height(), 4 * view.verticalHeader()->defaultSectionSize());

    // Closed without the splitter moved by hand: the next window starts as the first did.
    window->close();
    const auto again = Open();
    EXPECT_EQ(again->findChild<QSplitter*>(QStringLiteral("splitter"))->sizes(), first);
}

TEST_F(PlayersWindowTest, NoFigureIsEverCutShort) {
    // A thousand games of figures near the top of what a file holds, Zed in all eight seats:
    // 1000 x 8 x 2 000 000 000 collected, twice that as RU total.
    std::vector<history::FileToStore> files;
    for (int i = 0; i < 1000; ++i) {
        std::vector<Seat> seats(8, Seat{"Zed", 2000000000, 2000000000, 0, i, 0, 2000000000});
        files.push_back({"Game_End_Stats.txt", Utc(2026, 2, 1, 20, 0) + 60 * i, StatsFile(seats)});
    }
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
    ASSERT_TRUE(WaitUntil([&] { return view.viewport()->width() < columns; }));
    const QAbstractItemModel& model = *view.model();
    const int zed = static_cast<int>(Column(model, 0).indexOf(QStringLiteral("Zed")));
    ASSERT_GE(zed, 0);
    EXPECT_EQ(Text(model, zed, PlayersModel::kRuCollected), QStringLiteral("16000000000000"));
    EXPECT_EQ(Text(model, zed, PlayersModel::kRuTotal), QStringLiteral("32000000000000"));
    const QFontMetrics metrics(view.font());
    // The room a cell leaves its text, as the style draws it.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 0; row < model.rowCount(); ++row) {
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
