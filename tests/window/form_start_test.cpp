// Start-up, opening the statistics file, the view buttons, Refresh and Setup.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "settings/settings_file.h"
#include "window/window_test_support.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tolvan::window::testing {
namespace {

// Starts the real window on settings and statistics files on disk, drives it with clicks and keys,
// and compares table cells, settings file bytes and the toolkit's record of beeps, messages and
// prompts. Files must be in place before the window is made and shown, because start-up reads
// them. Setup only changes the folder, in memory and in TolvanV.ini; a later Refresh or file
// choice reads from it. The helper here is shared by tests that first put an unreadable settings
// file in place.
class StartTest : public WindowTest {
  protected:
    // Starts on a settings file that exists but cannot be read, then runs Setup and Add Map:
    // each says that the file is not replaced, and the changes hold for this run.
    void SetupAndAddMapOnAnUnreadSettingsFile() {
        // The file lies in game_, but start-up cannot learn that folder from settings it cannot
        // read. It looks in the first-run folder instead, hence the second message below; the file
        // is found only after Setup names game_.
        Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
        Start();
        // The indexing below needs both messages. A failed ASSERT leaves only this helper, so the
        // calling test still goes on to its own checks of the file.
        ASSERT_EQ(toolkit_.messages.size(), 2u);
        // A reference into the messages, so it must not be used after they are cleared below.
        const std::string& readFailure = toolkit_.messages[0].text;
        // A search limited to position 0 can match only at the start, so the result 0 means
        // "begins with".
        EXPECT_EQ(readFailure.rfind("The settings file TolvanV.ini could not be read.\r\n", 0), 0u)
            << readFailure;
        EXPECT_TRUE(readFailure.ends_with("\r\nIt has not been changed.")) << readFailure;
        EXPECT_EQ(toolkit_.messages[1].text, Missing("Game_End_Stats.txt"));  // first-run folder
        // Emptied so that the whole-list comparisons below hold only what Setup and Add Map cause.
        toolkit_.messages.clear();
        toolkit_.log.clear();

        const std::string settings = (std::filesystem::current_path() / "TolvanV.ini").string();
        const MessageCall refused{"The settings could not be saved to " + settings +
                                      ".\r\nIt could not be read at start-up, so it "
                                      "is not replaced.\r\nThe changes stay in use until the "
                                      "program ends.",
                                  "Error"};
        toolkit_.answers = {game_};
        QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
        EXPECT_EQ(toolkit_.messages, std::vector<MessageCall>{refused});
        EXPECT_EQ(form_->GetFilePath(), game_);
        // Setup has stored the folder without reading from it; this click brings in the figures.
        QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
        ExpectTable({{1, 0, "Kit"}, {1, 11, "3050"}});

        // Add Map prompts twice, for the name and then for the cost, and the answers are used in
        // that order.
        toolkit_.answers = {"Gauntlet", "900"};
        Combo()->setCurrentIndex(1);  // " Add Map"
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test has to emit it itself.
        emit Combo()->activated(1);
        // The same refusal a second time: each attempt to save is reported, not just the first.
        EXPECT_EQ(toolkit_.messages, (std::vector<MessageCall>{refused, refused}));
        // The new map is also selected at once, and its cost comes off the table without a
        // Refresh.
        EXPECT_EQ(Combo()->currentText().toStdString(), "Gauntlet");
        ExpectTable({{1, 11, "2150"}});  // 3050 - 900
        // No "beep" stands before these messages, unlike the report of a missing statistics file.
        EXPECT_EQ(toolkit_.log,
                  (std::vector<std::string>{"input:Setup", "message:Error", "input:Add Map",
                                            "input:Add Map", "message:Error"}));
    }
};

// Making the window already reads the folder and the maps from the settings. The statistics file
// is left alone until the window is shown: it is missing here, and yet nothing is reported.
TEST_F(StartTest, BeforeItIsShownTheWindowHasItsFirstCaptionAndTheMapList) {
    WriteSettingsForGame();
    form_ = std::make_unique<Form1>(toolkit_, files_);
    EXPECT_EQ(Caption(), "Tolvan Viewer   v1.1");
    // -1 stands for no view; the view buttons give 0 to 13.
    EXPECT_EQ(form_->GetCView(), -1);
    EXPECT_EQ(form_->GetCurrentFile(), "");
    EXPECT_EQ(form_->GetFilePath(), game_);
    EXPECT_TRUE(List()->isHidden());
    ASSERT_EQ(Combo()->count(), 4);
    // The leading spaces belong to the texts. The first two entries are fixed and carry 0; the
    // maps of the settings file follow in file order, each with its cost as item data.
    const char* names[] = {"  None", " Add Map", "Scattered", "Talas"};
    const int values[] = {0, 0, 1575, 1660};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Combo()->itemText(i).toStdString(), names[i]);
        EXPECT_EQ(Combo()->itemData(i).toInt(), values[i]);
    }
    EXPECT_EQ(Combo()->currentIndex(), 0);
    EXPECT_FALSE(Combo()->isEditable());
    // The empty resource table of start-up: the header row and one player row.
    EXPECT_EQ(form_->Table().Rows(), 2);
    EXPECT_EQ(form_->Table().Cols(), 12);
    EXPECT_TRUE(toolkit_.log.empty());
}

// The default settings are written although no statistics file is found, so the two outcomes are
// independent of each other.
TEST_F(StartTest, FirstRunWithoutSettingsOrStatisticsFileBeepsReportsAndWritesDefaults) {
    Form1& form = Start();
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"beep", "message:Error"}));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0], (MessageCall{Missing("Game_End_Stats.txt"), "Error"}));
    // The caption names the file that was looked for, even though it could not be opened.
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt");
    const std::string firstRunFolder = FirstRunFolder();
    EXPECT_EQ(form.GetFilePath(), firstRunFolder);
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + firstRunFolder + "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");
    // With nothing read there is still no view, and the table keeps its start-up shape of a header
    // row and one blank player row.
    EXPECT_EQ(form.GetCView(), -1);
    EXPECT_EQ(form.Table().Rows(), 2);
    ExpectTable({{0, 0, "Name"}, {1, 0, ""}, {0, 1, "RU's\nStart"}});
}

TEST_F(StartTest, OpensTheStatisticsFileOnTheResourceTable) {
    Form1& form = StartOnGame();
    EXPECT_TRUE(toolkit_.log.empty());
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Game_End_Stats.txt");
    EXPECT_EQ(form.GetCurrentFile(), "Game_End_Stats.txt");
    EXPECT_EQ(form.GetCView(), 0);
    EXPECT_EQ(form.Table().Rows(), 3);
    EXPECT_EQ(form.Table().Cols(), 12);
    // Each entry is row, column, text, with the headings in row 0 and the names in column 0. The
    // name with "&" has to come through unchanged, although Qt treats that character as a shortcut
    // mark in some texts.
    ExpectTable({
        {0, 0, "Name"},
        {0, 1, "RU's\nStart"},
        {0, 10, "RU's\nTotal"},
        {0, 11, "Ships\ncost"},
        {1, 0, "Kit"},
        {2, 0, "Lo&Ren"},
        {1, 1, "1000"},
        {1, 2, "2500"},
        {1, 3, "1800"},
        {1, 4, "100"},
        {1, 7, "50"},
        {1, 9, "1650"},
        {2, 3, "2000*"},
        {2, 5, "100"},
        {1, 10, "1650"},  // 1000+2500+50-1800-100
        {2, 10, "0"},     // 1000+900+100-2000
        {1, 11, "3050"},  // 2 destroyers x 1350 + 10 scouts x 35
        {2, 11, "540"},   // 4 light corvettes x 135
    });
    // Sizes from the table in twips at 96 dpi: the header row 400 (27 pixels); the name column
    // "Lo&Ren" 600 + 100 (47 pixels); column 1 "Start" 500 + 100 (40 pixels).
    EXPECT_EQ(Grid()->horizontalHeader()->height(), 27);
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, rounded to the nearest: 400 / 15 = 26.7 gives 27,
    // and 700 / 15 = 46.7 gives 47.
    EXPECT_EQ(Grid()->verticalHeader()->width(), 47);
    // Row 0 and column 0 of the table are drawn as the grid's headers, so section 0 is table
    // column 1 here and table row 1 below.
    EXPECT_EQ(Grid()->horizontalHeader()->sectionSize(0), 40);
    EXPECT_EQ(Grid()->verticalHeader()->sectionSize(0), 16);  // 240 twips
}

TEST_F(StartTest, EachViewButtonShowsItsTableAndTheMapSelectorOnlyWithTheResourceTable) {
    Form1& form = StartOnGame();
    // The window starts on view 0. Counting down makes each click a real change and ends with the
    // return to view 0, where the map selector has to come back.
    for (int view = 13; view >= 0; --view) {
        QTest::mouseClick(ViewButton(view), Qt::LeftButton);
        EXPECT_EQ(form.GetCView(), view);
        EXPECT_EQ(Combo()->isVisible(), view == 0) << view;
        EXPECT_EQ(Label(3)->isVisible(), view == 0) << view;
    }
    struct ViewCase {
        int view;
        int cols;
        std::initializer_list<CellCase> cells;
    };
    // View 1 has a column per player after the name and the time of death, with "---" where
    // players meet themselves: 2 + 2 = 4. The other views listed show only the ship types that
    // occur, so view 6 is left with the names alone.
    const ViewCase views[] = {
        {1,
         4,
         {{0, 1, "Time of\nDeath"},
          {0, 2, "Damage\nvs 0"},
          {0, 3, "Damage\nvs 1"},
          {1, 1, "0"},
          {1, 2, "---"},
          {1, 3, "700"},
          {2, 1, "1200"},
          {2, 2, "450"},
          {2, 3, "---"}}},
        {2, 2, {{0, 1, "DESTROYER"}, {1, 1, "2"}, {2, 1, "0"}}},
        {3, 2, {{0, 1, "LIGHT\nCORV"}, {1, 1, "0"}, {2, 1, "4"}}},
        {4, 2, {{0, 1, "SCOUT"}, {1, 1, "10"}, {2, 1, "0"}}},
        {6, 1, {{0, 0, "Name"}, {2, 0, "Lo&Ren"}}},  // nobody killed a capital ship
        {8, 2, {{0, 1, "SCOUT"}, {1, 1, "3"}, {2, 1, "0"}}},
        {12, 2, {{0, 1, "SCOUT"}, {1, 1, "1"}, {2, 1, "3"}}},
    };
    for (const ViewCase& v : views) {
        QTest::mouseClick(ViewButton(v.view), Qt::LeftButton);
        EXPECT_EQ(form.Table().Cols(), v.cols) << "view " << v.view;
        // The model leaves out the name column, which the vertical header shows.
        EXPECT_EQ(Grid()->Model().columnCount(), v.cols - 1) << "view " << v.view;
        ExpectTable(v.cells);
    }
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(StartTest, RefreshReReadsTheFileAndKeepsTheViewOnShow) {
    WriteSettingsForGame();
    const std::string file = game_ + "Game_End_Stats.txt";
    Write(file, Fixture("two_players.txt"));
    Form1& form = Start();
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    Write(file, Fixture("two_players_later.txt"));
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    EXPECT_EQ(form.GetCView(), 1);
    // The record is indexed by column and then player, the reverse of the cells: Resources[2][1]
    // is the figure shown at row 1, column 2.
    EXPECT_EQ(form.Record().Resources[2][1], 4000);  // read by Refresh, before any other event
    // These cells are the same for both fixtures, so they prove that view 1 was kept; the new
    // figures show in the resource table below.
    ExpectTable({{0, 1, "Time of\nDeath"}, {1, 3, "700"}, {2, 1, "1200"}});
    QTest::mouseClick(ViewButton(0), Qt::LeftButton);
    ExpectTable({{1, 2, "4000"}, {1, 10, "3150"}});  // 1000+4000+50-1800-100
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(StartTest, ReReadingTheSameTableKeepsItsScrollPlaceAndCurrentCell) {
    Form1& form = StartOnGame();
    form.resize(120, 200);  // too narrow for the resource table's twelve columns
    QScrollBar& across = *Grid()->horizontalScrollBar();
    // The scroll range follows the new size only once Qt has handled the resize, so the test waits
    // for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return across.maximum() > 0; }));
    // Model indexes leave out the headers: (1, 3) is the second player in table column 4.
    Grid()->setCurrentIndex(Grid()->Model().index(1, 3));
    // Set after the current cell, because making a cell current can itself scroll the view to it.
    across.setValue(across.maximum());
    const int scrolled = across.value();
    ASSERT_GT(scrolled, 0);
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    // Asking the view for a place runs the layout it has put off, as its next paint would.
    (void)Grid()->indexAt(QPoint(1, 1));
    EXPECT_EQ(across.value(), scrolled);
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    EXPECT_EQ(Grid()->currentIndex().column(), 3);
    // Another table starts at its beginning.
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    (void)Grid()->indexAt(QPoint(1, 1));
    EXPECT_EQ(across.value(), 0);
}

TEST_F(StartTest, SetupStoresTheFolderAsTypedAndItsFilesAreFoundWithoutTheLastSeparator) {
    Form1& form = StartOnGame();
    const std::string typed = root_ + "other";  // no separator at the end
    std::filesystem::create_directories(typed);
    // The later figures go into this folder so that 4000 or 2500 in the table tells which file was
    // read.
    Write(typed + kSeparator + "Game_End_Stats.txt", Fixture("two_players_later.txt"));
    Write(typed + kSeparator + "Ann_DIED_STATS.txt", Fixture("two_players.txt"));
    toolkit_.answers = {typed};
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
    ASSERT_EQ(toolkit_.inputs.size(), 1u);
    // The third value is the text the box offers at first, which is the folder in use.
    EXPECT_EQ(toolkit_.inputs[0],
              (InputCall{"Enter Path\r\neg. " + FirstRunFolder(), "Setup", game_}));
    // The separator is appended in memory, as start-up does; the file keeps the folder as typed.
    EXPECT_EQ(form.GetFilePath(), typed + kSeparator);
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + typed + "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");
    ExpectTable({{1, 0, "Kit"}, {1, 2, "2500"}});  // Setup itself reads nothing

    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    EXPECT_EQ(form.GetCurrentFile(), "Game_End_Stats.txt");
    ExpectTable({{1, 0, "Kit"}, {1, 2, "4000"}});

    QTest::mouseClick(Button("CmdFile"), Qt::LeftButton);
    ASSERT_EQ(List()->count(), 2);
    // Row 1 is Ann_DIED_STATS.txt: Game_End_Stats.txt comes first although it sorts later by name.
    List()->setCurrentRow(1);
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(form.GetCurrentFile(), "Ann_DIED_STATS.txt");
    ExpectTable({{1, 2, "2500"}});
    EXPECT_EQ(toolkit_.log, std::vector<std::string>{"input:Setup"});
}

TEST_F(StartTest, SetupWithPastedLineBreaksWritesTheFolderOnOneLine) {
    StartOnGame();
    // Two lines pasted, the second one looking like a line of the settings file.
    toolkit_.answers = {root_ + "elsewhere\r\nPATH: " + game_};
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
    // "\r" and "\n" each become one space, hence the two spaces. A line break kept in the file
    // would turn the rest into a PATH line of its own.
    const std::string oneLine = root_ + "elsewhere  PATH: " + game_;
    // The text already ends with the separator of game_, so none is added.
    EXPECT_EQ(form_->GetFilePath(), oneLine);
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + oneLine + "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(StartTest, SetupTakesTheQuotesOfCopyAsPathOffOnWindowsOnly) {
    StartOnGame();
    const std::string typed = root_ + "other";
    toolkit_.answers = {"\"" + typed + "\""};
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
#ifdef _WIN32
    const std::string stored = typed;  // Windows file names cannot hold '"'
#else
    const std::string stored = "\"" + typed + "\"";  // a quote is a character of a name here
#endif
    // The separator goes after the closing quote where quotes are kept, since they are then part
    // of the folder's name.
    EXPECT_EQ(form_->GetFilePath(), stored + kSeparator);
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + stored + "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(StartTest, SetupCancelledChangesNothing) {
    WriteSettingsForGame();
    // Taken before the start, so a rewrite during start-up would be noticed as well as one by the
    // cancelled Setup.
    const std::string settings = ReadWhole(root_ + "TolvanV.ini");
    Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
    Form1& form = Start();
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);  // no answer ready: Cancel
    EXPECT_EQ(toolkit_.inputs.size(), 1u);
    EXPECT_EQ(form.GetFilePath(), game_);
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), settings);
}

// UTF-8 text as UTF-16 of the given byte order, byte order mark first, as Notepad saves it.
std::string Utf16WithMark(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : QString::fromStdString(text).toStdU16String()) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        // U+00E4 becomes 00 E4 in big-endian order and E4 00 in little-endian. The braces build a
        // string of exactly two characters, so a zero byte is kept.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST_F(StartTest, ASettingsFileSavedAsUtf16KeepsItsFolderAndMapsThroughASetup) {
    // Both byte orders run in one test, so each turn writes both files anew and clears the
    // messages of the turn before.
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16 BE" : "UTF-16 LE");
        // The hex escape ends at "r", which is no hex digit, so the bytes C3 A4 stand for one
        // letter.
        const std::string maps = "MAP: K\xC3\xA4rnan: 1200\r\nMAP: Talas: 1660\r\n";
        Write(root_ + "TolvanV.ini", Utf16WithMark("PATH: " + game_ + "\r\n" + maps, bigEndian));
        Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
        toolkit_.messages.clear();
        Form1& form = Start();
        EXPECT_EQ(form.GetFilePath(), game_);
        ASSERT_EQ(Combo()->count(), 4);
        EXPECT_EQ(Combo()->itemText(2).toStdString(), "K\xC3\xA4rnan");
        EXPECT_EQ(Combo()->itemData(2).toInt(), 1200);
        EXPECT_EQ(Combo()->itemText(3).toStdString(), "Talas");
        ExpectTable({{1, 0, "Kit"}, {1, 2, "2500"}});

        // Setup writes the file anew, as UTF-8, with the maps.
        toolkit_.answers = {game_};
        QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
        // The exact comparison also shows that no byte order mark is written in front of "PATH".
        EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), "PATH: " + game_ + "\r\n" + maps);
        EXPECT_TRUE(toolkit_.messages.empty());
        // The window goes before the next turn rewrites the files it was started on.
        form_.reset();
    }
}

#ifndef _WIN32
TEST_F(StartTest, ASettingsFileWithoutReadPermissionIsNeverReplaced) {
    // Permission bits do not stop root, so the settings would be read and the case would not
    // arise.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string ini = root_ + "TolvanV.ini";
    WriteSettingsForGame();
    // Read while that is still permitted, for the comparison at the end.
    const std::string before = ReadWhole(ini);
    std::filesystem::permissions(ini, std::filesystem::perms::none);
    SetupAndAddMapOnAnUnreadSettingsFile();
    // Read permission has to come back before the contents can be compared.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadWhole(ini), before);
}
#endif

#ifdef __linux__
TEST_F(StartTest, ASettingsFileThatFailsToReadIsNeverReplaced) {
    // Reading this process's memory from its start fails for root too.
    const std::string ini = root_ + "TolvanV.ini";
    std::filesystem::create_symlink("/proc/self/mem", ini);
    SetupAndAddMapOnAnUnreadSettingsFile();
    // A save that put a new file in this place would leave a regular file instead of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(std::filesystem::read_symlink(ini), "/proc/self/mem");
}
#endif

TEST_F(StartTest, ASettingsFileThatCannotBeWrittenIsReportedOnce) {
    Form1& form = StartOnGame();
    // A folder where the settings file should be: the save must fail, the old file is gone.
    std::filesystem::remove(root_ + "TolvanV.ini");
    // Made only after a normal start, so the settings were read and saving is allowed; it is the
    // write itself that fails, unlike the refusal after an unread file.
    std::filesystem::create_directory(root_ + "TolvanV.ini");
    toolkit_.answers = {game_};
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"input:Setup", "message:Error"}));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_NE(toolkit_.messages[0].text.find("TolvanV.ini"), std::string::npos)
        << toolkit_.messages[0].text;
    EXPECT_EQ(form.GetFilePath(), game_);  // kept in memory
}

TEST_F(StartTest, ASettingsFileThatCannotBeMadeAtStartSaysWhereAndWhatToDo) {
    // A folder where the settings file should be: the first run cannot write it.
    std::filesystem::create_directory(root_ + "TolvanV.ini");
    Start();
    // The number of messages is left open, because the missing statistics file can be reported
    // too; the settings failure has to come first.
    ASSERT_FALSE(toolkit_.messages.empty());
    const MessageCall& failed = toolkit_.messages[0];
    EXPECT_EQ(failed.title, "Error");
    const std::string settings = (std::filesystem::current_path() / "TolvanV.ini").string();
    EXPECT_EQ(failed.text.rfind("The settings could not be saved to " + settings + ".\r\n", 0), 0u)
        << failed.text;
    // The line breaks at both ends make sure that this advice stands on a line of its own.
    EXPECT_NE(failed.text.find("\r\nTolvanV.ini is kept in the folder the program is started "
                               "from: move the program to a folder you can write to, or start "
                               "it from one.\r\n"),
              std::string::npos)
        << failed.text;
    EXPECT_TRUE(failed.text.ends_with("\r\nThe changes stay in use until the program ends."))
        << failed.text;
}

}  // namespace
}  // namespace tolvan::window::testing
