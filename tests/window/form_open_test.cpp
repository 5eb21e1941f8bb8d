// Opening a statistics file by hand: named on the command line, or dropped on the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

const std::string kSettings = "MAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n";

class OpenTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        other_ = SubFolder("other");
        std::filesystem::create_directories(other_);
        WriteSettingsForGame();
        Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
        // The same game later, in another folder: Kit collected 4000.
        Write(other_ + "Kit_DIED_STATS.txt", Fixture("two_players_later.txt"));
    }

    // A folder as a file opened by hand gives it: without links, ending with the separator.
    static std::string Folder(const std::string& path) {
        return std::filesystem::canonical(path).string() + kSeparator;
    }

    Form1& StartOn(const std::string& file) {
        return Start([&file](Form1& form) { form.OpenByHand(file); });
    }

    // Adds the map "Twin" of 1200 RU from the map selector.
    void AddMap() {
        toolkit_.answers = {"Twin", "1200"};
        Combo()->setCurrentIndex(1);
        emit Combo()->activated(1);
    }

    std::string other_;  // another folder with a statistics file, ending with kSeparator
};

TEST_F(OpenTest, AFileNamedOnTheCommandLineOpensWithoutMovingTheGameFolder) {
    Form1& form = StartOn(other_ + "Kit_DIED_STATS.txt");
    EXPECT_TRUE(toolkit_.log.empty());
    EXPECT_EQ(form.GetFilePath(), game_);
    EXPECT_EQ(form.GetCurrentFile(), "Kit_DIED_STATS.txt");
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Kit_DIED_STATS.txt");
    EXPECT_EQ(form.GetCView(), 0);
    ExpectTable({{1, 0, "Kit"}, {1, 2, "4000"}, {1, 10, "3150"}, {2, 0, "Lo&Ren"}});

    // The settings file keeps its folder, also when a map is added and it is written again.
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), "PATH: " + game_ + "\r\n" + kSettings);
    AddMap();
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + game_ + "\r\n" + kSettings + "MAP: Twin: 1200\r\n");
    ExpectTable({{1, 11, "1850"}});  // 3050 - 1200
    EXPECT_EQ(form.GetFilePath(), game_);

    // Refresh re-reads the file; the file chooser and the watch stay in the game folder.
    Write(other_ + "Kit_DIED_STATS.txt", Fixture("two_players.txt"));
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    ExpectTable({{1, 2, "2500"}});
    EXPECT_EQ(form.GetCurrentFile(), "Kit_DIED_STATS.txt");
    EXPECT_EQ(QDir::toNativeSeparators(form.Watcher().WatchedFile()).toStdString(),
              game_ + "Game_End_Stats.txt");
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    ASSERT_EQ(List()->count(), 1);
    EXPECT_EQ(List()->item(0)->text().toStdString(),
              "  Game_End_Stats" + std::string(20, ' ') + ":Game_End_Stats.txt");
    EXPECT_EQ(toolkit_.messages.size(), 0u);
}

TEST_F(OpenTest, AFileFromElsewhereNeverMovesTheGameFolder) {
    Write(game_ + "Ann_DIED_STATS.txt", Fixture("two_players.txt"));
    struct Case {
        const char* way;
        std::function<void(const std::string& file)> open;
    };
    const Case cases[] = {
        {"the command line", [&](const std::string& file) { StartOn(file); }},
        {"File > Open",
         [&](const std::string& file) {
             Start();
             toolkit_.openAnswers = {file};
             form_->findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
         }},
        {"a drop",
         [&](const std::string& file) {
             Start();
             EXPECT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(file))}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        toolkit_ = ScriptedToolkit();
        c.open(other_ + "Kit_DIED_STATS.txt");
        Form1& form = *form_;
        ExpectTable({{1, 2, "4000"}});
        EXPECT_EQ(form.GetFilePath(), game_);
        EXPECT_EQ(QDir::toNativeSeparators(form.Watcher().WatchedFile()).toStdString(),
                  game_ + "Game_End_Stats.txt");
        // The file chooser lists the game folder.
        QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
        ASSERT_EQ(List()->count(), 2);
        EXPECT_EQ(List()->item(1)->text().toStdString(),
                  "Ann" + std::string(20, ' ') + ":Ann_DIED_STATS.txt");
        QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);  // closes the list again
        // Setup proposes the game folder, and OK keeps it.
        toolkit_.whileInputOpen = [&] {
            toolkit_.answers = {toolkit_.inputs.back().defaultAnswer};
        };
        QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
        ASSERT_EQ(toolkit_.inputs.size(), 1u);
        EXPECT_EQ(toolkit_.inputs[0].defaultAnswer, game_);
        EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), "PATH: " + game_ + "\r\n" + kSettings);
        EXPECT_EQ(form.GetFilePath(), game_);
        EXPECT_TRUE(toolkit_.messages.empty());
        form_.reset();
    }
}

TEST_F(OpenTest, AGameThatEndsWhileAFileFromElsewhereIsShownComesOnScreen) {
    Write(other_ + "Kit_DIED_STATS.txt", Fixture("two_players.txt"));
    Form1& form = StartOn(other_ + "Kit_DIED_STATS.txt");
    ExpectTable({{1, 2, "2500"}});
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);  // the damage table stays on show
    // Window events re-read the file from elsewhere.
    CountReReads();
    RunWindowEvent("activated");
    EXPECT_EQ(form.GetCurrentFile(), "Kit_DIED_STATS.txt");
    // The game writes the game folder's statistics file: it is shown.
    Replace(game_ + "Game_End_Stats.txt", Fixture("two_players_later.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.GetCurrentFile() == "Game_End_Stats.txt"; }));
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt");
    EXPECT_EQ(form.GetCView(), 1);
    QTest::mouseClick(ViewButton(0), Qt::LeftButton);
    ExpectTable({{1, 2, "4000"}});
    // Refresh reads the game folder's file from now on.
    Write(other_ + "Kit_DIED_STATS.txt", Fixture("two_players_later.txt"));
    Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    ExpectTable({{1, 2, "2500"}});
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(OpenTest, SetupAfterwardsStoresTheFolderTypedThere) {
    StartOn(other_ + "Kit_DIED_STATS.txt");
    toolkit_.answers = {other_};
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
    ASSERT_EQ(toolkit_.inputs.size(), 1u);
    EXPECT_EQ(toolkit_.inputs[0].defaultAnswer, game_);
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), "PATH: " + other_ + "\r\n" + kSettings);
    AddMap();
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + other_ + "\r\n" + kSettings + "MAP: Twin: 1200\r\n");
}

TEST_F(OpenTest, ARelativeNameIsTakenFromTheWorkingDirectory) {
    const std::string working = std::filesystem::current_path().string() + kSeparator;
    Write(working + "Kit_DIED_STATS.txt", Fixture("two_players.txt"));
    Form1& form = StartOn("other/Kit_DIED_STATS.txt");
    EXPECT_EQ(form.GetFilePath(), game_);
    EXPECT_EQ(form.GetCurrentFile(), "Kit_DIED_STATS.txt");
    ExpectTable({{1, 2, "4000"}});
    // Refresh reads it again from there, not from the working directory.
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    ExpectTable({{1, 2, "4000"}});
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(OpenTest, AMissingFileNamedOnTheCommandLineGetsTheMissingFileMessage) {
    Form1& form = StartOn(other_ + "Nobody_DIED_STATS.txt");
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"beep", "message:Error"}));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0], (MessageCall{Missing("Nobody_DIED_STATS.txt"), "Error"}));
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Nobody_DIED_STATS.txt");
    EXPECT_EQ(form.GetFilePath(), game_);
    EXPECT_EQ(form.GetCView(), -1);
    EXPECT_EQ(form.Table().Rows(), 2);  // the empty table of start-up
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), "PATH: " + game_ + "\r\n" + kSettings);
    // Re-reads of the window's own do not raise it again; Refresh does.
    QSignalSpy reReads(&form, &Form1::reReadFinished);
    form.hide();
    form.show();
    WaitUntilQuiet();
    EXPECT_GT(reReads.count(), 0);
    EXPECT_EQ(toolkit_.messages.size(), 1u);
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    EXPECT_EQ(toolkit_.messages.size(), 2u);
}

TEST_F(OpenTest, AFileThatIsNoStatisticsFileShowsAnEmptyTable) {
    int n = 0;
    for (const std::string& bytes : NoStatisticsFiles()) {
        SCOPED_TRACE(n);
        const std::string name = "not_stats_" + std::to_string(n++) + ".txt";
        Write(other_ + name, bytes);
        toolkit_.log.clear();
        Form1& form = StartOn(other_ + name);
        EXPECT_TRUE(toolkit_.log.empty());
        EXPECT_EQ(form.GetCurrentFile(), name);
        EXPECT_EQ(form.GetCView(), 0);
        EXPECT_EQ(form.Record().PlayerCount, 0);  // no player line; the one row is the table's
        EXPECT_EQ(form.Table().Rows(), 2);
        EXPECT_EQ(form.Table().Cols(), 12);
        ExpectTable({{0, 1, "RU's\nStart"}, {1, 0, ""}, {1, 10, "0"}});
        form_.reset();
    }
}

TEST_F(OpenTest, ADroppedFileOpensLikeOneNamedOnTheCommandLine) {
    Form1& form = Start();
    EXPECT_TRUE(form.acceptDrops());
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);      // the damage table
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);  // the chooser is on show
    ASSERT_TRUE(List()->isVisible());

    EXPECT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(other_ + "Kit_DIED_STATS.txt"))}));
    EXPECT_EQ(form.GetFilePath(), game_);
    EXPECT_EQ(form.GetCurrentFile(), "Kit_DIED_STATS.txt");
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Kit_DIED_STATS.txt");
    EXPECT_TRUE(List()->isHidden());
    EXPECT_TRUE(Grid()->isVisible());
    EXPECT_EQ(form.GetCView(), 1);  // the table on show stays
    ExpectTable({{0, 1, "Time of\nDeath"}, {2, 1, "1200"}});
    QTest::mouseClick(ViewButton(0), Qt::LeftButton);
    ExpectTable({{1, 2, "4000"}});
    EXPECT_TRUE(toolkit_.log.empty());
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), "PATH: " + game_ + "\r\n" + kSettings);

    // Dropping the first file back shows it from the game folder.
    EXPECT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(game_ + "Game_End_Stats.txt"))}));
    EXPECT_EQ(form.GetFilePath(), Folder(game_));
    ExpectTable({{1, 2, "2500"}});
}

TEST_F(OpenTest, ADroppedFileThatIsGoneGetsTheMissingFileMessage) {
    Form1& form = Start();
    EXPECT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(other_ + "Gone.txt"))}));
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"beep", "message:Error"}));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0].text, Missing("Gone.txt"));
    EXPECT_EQ(form.GetFilePath(), game_);
    ExpectTable({{1, 0, "Kit"}, {1, 2, "2500"}});  // the table keeps its state
}

TEST_F(OpenTest, DragsWithoutALocalFileAreRefused) {
    Form1& form = Start();
    EXPECT_FALSE(Drop({QUrl(QStringLiteral("https://example.org/Game_End_Stats.txt"))}));
    EXPECT_FALSE(Drop({}, QString::fromStdString(other_ + "Kit_DIED_STATS.txt")));
    EXPECT_EQ(form.GetFilePath(), game_);
    EXPECT_EQ(form.GetCurrentFile(), "Game_End_Stats.txt");
    ExpectTable({{1, 2, "2500"}});
    EXPECT_TRUE(toolkit_.log.empty());
}

}  // namespace
}  // namespace tolvan::window::testing
