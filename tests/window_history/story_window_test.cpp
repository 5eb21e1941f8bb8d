// The "Story" window over a real history: the hand-written game of four in tests/data/story
// (its README works its figures out by hand), whole and with a died file missing; its tables
// copied and saved as CSV, its chart's falls and image; and Games opening it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "window_charts/charts.h"
#include "window_history/games_window.h"
#include "window_history/grid_table.h"
#include "window_history/history_window_support.h"
#include "window_history/story_window.h"
#if TOLVAN_TEST_CHARTS
#include "window_charts/story_chart.h"
#endif

namespace tolvan::window::testing {
namespace {

std::string StoryFile(const char* name) {
    std::ifstream in(std::string(TOLVAN_TEST_DATA_DIR) + "/story/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The grid's cells below its header row, row by row.
std::vector<QStringList> Rows(const GridTable& table) {
    std::vector<QStringList> rows;
    const tables::TableGrid& grid = table.Grid();
    for (int row = 1; row < grid.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.Cols(); ++col) {
            cells.push_back(QString::fromStdString(grid.Text(row, col)));
        }
        rows.push_back(cells);
    }
    return rows;
}

class StoryWindowTest : public HistoryWindowTest {
  protected:
    // The game's files as the game wrote them: Cy's fall at 12:30, Ann's at 20:45, the end a
    // minute later; the end file kept first.
    void KeepGame(bool withCy = true) {
        const std::int64_t start = Utc(2026, 3, 7, 20, 0);
        end_ = Store("Game_End_Stats.txt", start + 1305);
        ann_ = Store("Ann_DIED_STATS.txt", start + 1245);
        if (withCy) cy_ = Store("Cy_DIED_STATS.txt", start + 750);
    }

    std::int64_t Store(const char* name, std::int64_t modified) {
        const history::StoreOutcome stored = history_->Store({name, modified, StoryFile(name)});
        EXPECT_EQ(stored.result, history::StoreResult::Added) << name << ": " << stored.error;
        return stored.id;
    }

    std::unique_ptr<StoryWindow> OpenStory(std::int64_t id) {
        auto window = std::make_unique<StoryWindow>(*connection_, asker_);
        window->ShowGame(id);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static GridTable& Timeline(StoryWindow& window) {
        auto* table = window.findChild<GridTable*>(QStringLiteral("timeline"));
        EXPECT_NE(table, nullptr);
        return *table;
    }

    static QTabWidget& Snapshots(StoryWindow& window) {
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("snapshots"));
        EXPECT_NE(tabs, nullptr);
        return *tabs;
    }

    static GridTable* Holdings(QTabWidget& tabs, int tab) {
        return tabs.widget(tab)->findChild<GridTable*>(QStringLiteral("holdings"));
    }

    std::int64_t end_ = 0, ann_ = 0, cy_ = 0;
};

// Worked by hand in tests/data/story/README.md: the fallen in the order of their falls with
// who dealt them the most damage since the snapshot before, then those who lived on.
TEST_F(StoryWindowTest, TheTimelineAndWhatEveryoneHeldAtEachFall) {
    KeepGame();
    // Any file of the game tells its story.
    for (const std::int64_t id : {end_, cy_, ann_}) {
        const auto window = OpenStory(id);
        EXPECT_EQ(Rows(Timeline(*window)),
                  (std::vector<QStringList>{{"Cy", "Kushan", "Fell at 12:30", "Bo"},
                                            {"Ann", "Kushan", "Fell at 20:45", "Dee"},
                                            {"Bo", "Taiidan", "Survived", ""},
                                            {"Dee", "Taiidan", "Survived", ""}}))
            << id;
        QTabWidget& tabs = Snapshots(*window);
        ASSERT_EQ(tabs.count(), 3) << id;
        EXPECT_EQ(tabs.tabText(0), QStringLiteral("Cy fell 12:30"));
        EXPECT_EQ(tabs.tabText(1), QStringLiteral("Ann fell 20:45"));
        EXPECT_TRUE(tabs.tabText(2).startsWith(QStringLiteral("End 20:45"))) << id;
    }
    const auto window = OpenStory(end_);
    QTabWidget& tabs = Snapshots(*window);
    // At the first fall no snapshot comes before: no changes.
    const GridTable* first = Holdings(tabs, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Grid().Cols(), 6);
    EXPECT_EQ(Rows(*first), (std::vector<QStringList>{{"Ann", "1200", "0", "3", "8", "5"},
                                                      {"Bo", "800", "1", "0", "5", "4"},
                                                      {"Cy", "50", "0", "0", "0", "0"},
                                                      {"Dee", "2000", "2", "0", "0", "6"}}));
    // At Ann's fall, the change since Cy's beside each figure.
    const GridTable* second = Holdings(tabs, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(QString::fromStdString(second->Grid().Text(0, 7)),
              QString::fromStdString(second->Grid().Text(0, 2)) + QStringLiteral(" change"));
    EXPECT_EQ(Rows(*second),
              (std::vector<QStringList>{
                  {"Ann", "100", "0", "0", "0", "0", "-1100", "0", "-3", "-8", "-5"},
                  {"Bo", "1500", "1", "4", "3", "4", "+700", "0", "+4", "-2", "0"},
                  {"Cy", "50", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                  {"Dee", "2600", "1", "0", "6", "6", "+600", "-1", "0", "+6", "0"}}));
    const GridTable* last = Holdings(tabs, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Rows(*last), (std::vector<QStringList>{
                               {"Ann", "100", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                               {"Bo", "3100", "2", "3", "3", "4", "+1600", "+1", "-1", "0", "0"},
                               {"Cy", "50", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                               {"Dee", "2250", "1", "0", "2", "5", "-350", "0", "0", "-4", "-1"}}));
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("message"))->isVisible());
}

// A name with an ampersand shows as it is on its tab, not as a shortcut key: the samples'
// R&D fell first, and no kept file holds that snapshot.
TEST_F(StoryWindowTest, ANameWithAnAmpersandShowsWholeOnItsTab) {
    const auto sample = [](const char* name) {
        std::ifstream in(std::string(TOLVAN_SAMPLES_DIR) + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const std::int64_t start = Utc(2026, 3, 7, 20, 0);
    ASSERT_EQ(
        history_->Store({"Ann_DIED_STATS.txt", start + 2514, sample("Ann_DIED_STATS.txt")}).result,
        history::StoreResult::Added);
    const history::StoreOutcome end =
        history_->Store({"Game_End_Stats.txt", start + 2600, sample("Game_End_Stats.txt")});
    ASSERT_EQ(end.result, history::StoreResult::Added);
    const auto window = OpenStory(end.id);
    QTabWidget& tabs = Snapshots(*window);
    ASSERT_GE(tabs.count(), 1);
    // A tab's text takes "&&" for one "&" it shows.
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("R&&D fell 33:00 (missing)"));
}

// Cy's died file was overwritten before it was kept: its fall is said in its place, and the
// end's changes are since Ann's fall.
TEST_F(StoryWindowTest, AMissingSnapshotIsSaidInItsPlace) {
    KeepGame(false);
    const auto window = OpenStory(end_);
    QTabWidget& tabs = Snapshots(*window);
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Cy fell 12:30 (missing)"));
    EXPECT_EQ(Holdings(tabs, 0), nullptr);
    const auto* missing = tabs.widget(0)->findChild<QLabel*>(QStringLiteral("missing"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->text().contains(QStringLiteral("no kept file holds this snapshot")))
        << missing->text().toStdString();
    // Ann's fall has no snapshot with figures before it.
    ASSERT_NE(Holdings(tabs, 1), nullptr);
    EXPECT_EQ(Holdings(tabs, 1)->Grid().Cols(), 6);
    EXPECT_EQ(Rows(Timeline(*window))[0], (QStringList{"Cy", "Kushan", "Fell at 12:30", ""}));
#if TOLVAN_TEST_CHARTS
    auto* chart = dynamic_cast<StoryChart*>(window->Chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->FallTexts(), (QStringList{"Cy 12:30 (no file)", "Ann 20:45"}));
#endif
}

// Each table copies as tab-separated text and saves as CSV, as the main window's do; the
// chart saves as a PNG picture.
TEST_F(StoryWindowTest, TablesCopyAndSaveAsCsvAndTheChartAsAnImage) {
    KeepGame();
    const auto window = OpenStory(end_);
    GridTable& timeline = Timeline(*window);
    timeline.setFocus();
    QTest::keySequence(&timeline, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Player\tRace\tFate\tMost damage from\nCy\tKushan\tFell at "
                             "12:30\tBo\nAnn\tKushan\tFell at 20:45\tDee\nBo\tTaiidan\tSurvived\t\n"
                             "Dee\tTaiidan\tSurvived\t\n"));

    const QString csv = dir_.filePath(QStringLiteral("timeline.csv"));
    asker_.saveNames = {csv};
    timeline.SaveAction()->trigger();
    ASSERT_EQ(asker_.saveTitles.size(), 1);
    QFile saved(csv);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(),
              QByteArray("Player,Race,Fate,Most damage from\nCy,Kushan,Fell at 12:30,Bo\n"
                         "Ann,Kushan,Fell at 20:45,Dee\nBo,Taiidan,Survived,\n"
                         "Dee,Taiidan,Survived,\n"));
    // A table of a snapshot, through its context menu's entry.
    GridTable* end = Holdings(Snapshots(*window), 2);
    ASSERT_NE(end, nullptr);
    const QString endCsv = dir_.filePath(QStringLiteral("end.csv"));
    asker_.saveNames = {endCsv};
    bool offered = false;
    for (QAction* action : end->actions()) {
        if (action->text() == QStringLiteral("&Save Table as CSV...")) {
            offered = true;
            action->trigger();
        }
    }
    ASSERT_TRUE(offered);
    QFile endSaved(endCsv);
    ASSERT_TRUE(endSaved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(endSaved.readAll().contains("\nBo,3100,2,3,3,4,+1600,+1,-1,0,0\n"));
    // A folder that cannot be written: the window says so.
    asker_.saveNames = {dir_.filePath(QStringLiteral("no/such/folder/t.csv"))};
    timeline.SaveAction()->trigger();
    const auto* message = window->findChild<QLabel*>(QStringLiteral("message"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("The table could not be saved as")))
        << message->text().toStdString();

    if (!ChartsDrawn()) {
        EXPECT_EQ(window->Chart(), nullptr);
        return;
    }
    StoryChartPane* chart = window->Chart();
    ASSERT_NE(chart, nullptr);
    const QString png = dir_.filePath(QStringLiteral("story.png"));
    asker_.saveNames = {png};
    emit chart->saveImageRequested();
    QFile image(png);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_TRUE(image.read(8).startsWith("\x89PNG"));
#if TOLVAN_TEST_CHARTS
    auto* drawn = dynamic_cast<StoryChart*>(chart);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->FallTexts(), (QStringList{"Cy 12:30", "Ann 20:45"}));
#endif
}

// A kept file that is gone, and a file that is no statistics of a game, give a calm window.
TEST_F(StoryWindowTest, AGameNoLongerKeptSaysSo) {
    KeepGame();
    ASSERT_EQ(history_->DeleteGames({end_, ann_, cy_}).value, 3);
    const auto window = OpenStory(end_);
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("heading"))
                    ->text()
                    .contains(QStringLiteral("no longer kept")));
    EXPECT_EQ(Snapshots(*window).count(), 0);
    for (const std::int64_t id : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{1} << 60}) {
        window->ShowGame(id);
        EXPECT_EQ(Snapshots(*window).count(), 0) << id;
    }
}

// Games opens the story of the chosen row from its Story button and its row's menu, while
// Enter and a double click still open the game in the main window.
TEST_F(StoryWindowTest, GamesOpensTheStoryOfTheChosenRow) {
    KeepGame();
    GamesWindow games(*connection_, asker_);
    games.show();
    auto* view = games.findChild<QAbstractItemView*>(QStringLiteral("games"));
    ASSERT_NE(view, nullptr);
    QSignalSpy story(&games, &GamesWindow::storyChosen);
    QSignalSpy chosen(&games, &GamesWindow::gameChosen);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::mouseClick(games.findChild<QPushButton*>(QStringLiteral("story")), Qt::LeftButton);
    QAction* fromMenu = nullptr;
    for (QAction* action : view->actions()) {
        if (action->objectName() == QStringLiteral("storyAction")) fromMenu = action;
    }
    ASSERT_NE(fromMenu, nullptr);
    EXPECT_EQ(fromMenu->text(), QStringLiteral("S&tory"));
    view->setCurrentIndex(view->model()->index(1, 0, view->model()->index(0, 0)));
    fromMenu->trigger();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(story.count(), 2);
    EXPECT_EQ(story[0][0].toLongLong(), end_);
    EXPECT_EQ(story[1][0].toLongLong(), ann_);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toLongLong(), end_);
}

}  // namespace
}  // namespace tolvan::window::testing
