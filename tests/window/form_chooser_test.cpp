// The File command and the statistics file chooser.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

const std::string kTwenty(20, ' ');

class ChooserTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteSettingsForGame();
    }

    [[nodiscard]] std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        for (int i = 0; i < List()->count(); ++i) {
            entries.push_back(List()->item(i)->text().toStdString());
        }
        return entries;
    }

    // The game folder with its statistics file and the death file `died` of a later game, and
    // the chooser on show.
    Form1& StartOnChooserWith(const std::string& died) {
        Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
        Write(game_ + died, Fixture("two_players_later.txt"));
        Form1& form = Start();
        QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
        return form;
    }

    // Clicks the entry of the chooser at `row`, as the user does.
    void ClickEntry(int row) {
        QListWidget& list = *List();
        const QRect place = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
    }
};

TEST_F(ChooserTest, ListsTheStatisticsFileAndTheDeathFilesInOrder) {
    Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
    for (const char* name : {"R&&D_DIED_STATS.txt", "Ann_DIED_STATS.txt", "X_DIED_STATS.txt",
                             "ann_died_stats.txt", "notes.txt", "Bob_DIED_STATS.log"}) {
        Write(game_ + name, Fixture("two_players.txt"));
    }
    std::filesystem::create_directory(game_ + "Cy_DIED_STATS.txt");  // a folder, not a file
    Start();
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    EXPECT_TRUE(List()->isVisible());
    EXPECT_FALSE(Grid()->isVisible());
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "  Game_End_Stats" + kTwenty + ":Game_End_Stats.txt",
                             "Ann" + kTwenty + ":Ann_DIED_STATS.txt",
                             "R&D" + kTwenty + ":R&&D_DIED_STATS.txt",
                         }));
    // A second File command lists afresh.
    Write(game_ + "Zed_DIED_STATS.txt", Fixture("two_players.txt"));
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    EXPECT_EQ(Entries().size(), 4u);
    EXPECT_EQ(Entries().back(), "Zed" + kTwenty + ":Zed_DIED_STATS.txt");
}

TEST_F(ChooserTest, TheStatisticsFileIsListedWhenTheFolderLacksIt) {
    Write(game_ + "Ann_DIED_STATS.txt", Fixture("two_players.txt"));
    Start();
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "  Game_End_Stats" + kTwenty + ":Game_End_Stats.txt",
                             "Ann" + kTwenty + ":Ann_DIED_STATS.txt",
                         }));
}

TEST_F(ChooserTest, AMissingFolderListsTheStatisticsFileAlone) {
    Write(root_ + "TolvanV.ini", "PATH: " + root_ + "no such folder/\r\n");
    Start();
    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"  Game_End_Stats" + kTwenty + ":Game_End_Stats.txt"}));
}

TEST_F(ChooserTest, ChoosingAnEntryOpensItsFileAndBringsTheTableBack) {
    Form1& form = StartOnChooserWith("R&&D_DIED_STATS.txt");
    ASSERT_EQ(Entries().size(), 2u);
    ClickEntry(1);
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\R&D_DIED_STATS.txt");
    EXPECT_EQ(form.GetCurrentFile(), "R&&D_DIED_STATS.txt");
    EXPECT_FALSE(List()->isVisible());
    EXPECT_TRUE(Grid()->isVisible());
    ExpectTable({{1, 2, "4000"}});
    // Refresh now re-reads the chosen file.
    Write(game_ + "R&&D_DIED_STATS.txt", Fixture("two_players.txt"));
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    ExpectTable({{1, 2, "2500"}});

    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    ClickEntry(0);
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt");
    EXPECT_EQ(form.GetCurrentFile(), "Game_End_Stats.txt");
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(ChooserTest, ChoosingADeletedFileReportsItAndStillBringsTheTableBack) {
    Form1& form = StartOnChooserWith("Ann_DIED_STATS.txt");
    std::filesystem::remove(game_ + "Ann_DIED_STATS.txt");
    ClickEntry(1);
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"beep", "message:Error"}));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0].text, Missing("Ann_DIED_STATS.txt"));
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Ann_DIED_STATS.txt");
    EXPECT_EQ(form.GetCurrentFile(), "Game_End_Stats.txt");
    EXPECT_FALSE(List()->isVisible());
    EXPECT_TRUE(Grid()->isVisible());
    ExpectTable({{1, 0, "Kit"}, {1, 2, "2500"}});  // the table as it was
}

// Windows keeps every file name in UTF-16, so there no name is other than UTF-8 here; nor can
// a name hold "*" there.
#ifndef _WIN32
TEST_F(ChooserTest, AFileNameThatIsNotUtf8IsStillOpened) {
    const std::string name =
        "B\xE9"
        "a_DIED_STATS.txt";  // Latin-1 bytes in the name
    Form1& form = StartOnChooserWith(name);
    ASSERT_EQ(List()->count(), 2);
    ClickEntry(1);
    EXPECT_TRUE(toolkit_.log.empty());
    EXPECT_EQ(form.GetCurrentFile(), name);
    ExpectTable({{1, 2, "4000"}});
}

TEST_F(ChooserTest, AFileNameWithTheTitleMarkOfQtShowsWholeInTheCaption) {
    Form1& form = StartOnChooserWith("A[*]_DIED_STATS.txt");
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Entries()[1], "A[*]" + kTwenty + ":A[*]_DIED_STATS.txt");
    ClickEntry(1);
    EXPECT_EQ(form.GetCurrentFile(), "A[*]_DIED_STATS.txt");
    ExpectTable({{1, 2, "4000"}});
    // The window system gets the caption as the user must see it; Qt keeps the title it was
    // given, in which "[*]" stands for its mark of a modified window.
    const auto shown = [&form] { return form.windowHandle()->title().toStdString(); };
    EXPECT_EQ(shown(), "Tolvan Viewer v1.2  \\A[*]_DIED_STATS.txt");

    for (const std::string name : {"[*][*]_DIED_STATS.txt", "x[*]y[*]z.txt", "[*[*]]*].txt"}) {
        Write(game_ + name, Fixture("two_players.txt"));
        form.OpenFile(name);
        EXPECT_EQ(shown(), "Tolvan Viewer v1.2  \\" + name);
        EXPECT_EQ(form.GetCurrentFile(), name);
    }
    EXPECT_TRUE(toolkit_.log.empty());
}
#endif

TEST_F(ChooserTest, TheKeyboardChoosesAnEntryToo) {
    Form1& form = StartOnChooserWith("Ann_DIED_STATS.txt");
    List()->setCurrentRow(1);
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(form.GetCurrentFile(), "Ann_DIED_STATS.txt");
    EXPECT_FALSE(List()->isVisible());
}

}  // namespace
}  // namespace tolvan::window::testing
