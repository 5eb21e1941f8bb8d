// Sharing the table: Ctrl+C and Copy Table put it on the clipboard as tab-separated text,
// Save Table as CSV writes the command line's CSV where the file dialog says.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/csv_export.h"
#include "tables/csv_writer.h"
#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

// The resource table of two_players.txt, worked by hand in tests/data/window/README.md.
const std::string kResourceText =
    "Name\tRU's Start\tRU's Collect\tRU's Spent\tRU's Given\tRU's Recv\tRU's Inject\t"
    "RU's Bounty\tRU's Generate\tRU's Current\tRU's Total\tShips cost\n"
    "Kit\t1000\t2500\t1800\t100\t0\t0\t50\t0\t1650\t1650\t3050\n"
    "Lo&Ren\t1000\t900\t2000*\t0\t100\t0\t0\t0\t0\t0\t540\n";

// The damage table as the clipboard should hold it, with tabs between cells and one line to a
// player. A heading's line break becomes a space, so "Time of\nDeath" reads "Time of Death" and
// the heading row stays on one line.
const std::string kDamageText =
    "Name\tTime of Death\tDamage vs 0\tDamage vs 1\n"
    "Kit\t0\t---\t700\n"
    "Lo&Ren\t1200\t450\t---\n";

// The same table as CSV keeps the line breaks in its headings, so those fields stand in quotes.
// "Name" and "Lo&Ren" hold no comma, quote or line break and stay bare.
const std::string kDamageCsv =
    "Name,\"Time of\nDeath\",\"Damage\nvs 0\",\"Damage\nvs 1\"\n"
    "Kit,0,---,700\n"
    "Lo&Ren,1200,450,---\n";

// The suggested name is empty here because it depends on the view; a test copies this call and
// fills it in before comparing.
const SaveCall kSaveDialog{"Save Table as CSV", "", "CSV files (*.csv)"};

// Every test starts with the two-player game open on the resource table and with an empty
// clipboard.
class ShareTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartOnGame();
        // The clipboard outlives a single test, so text copied by an earlier one could make a copy
        // that did nothing look right.
        QApplication::clipboard()->clear();
    }

    // Compares the whole text, including the trailing dots of the save entry, and gives null when
    // no action matches; a caller that triggers the result depends on the entry being there.
    [[nodiscard]] QAction* Action(const char* text) const {
        for (QAction* action : Grid()->actions()) {
            if (action->text() == QString::fromUtf8(text)) return action;
        }
        return nullptr;
    }

    [[nodiscard]] static std::string Clipboard() {
        return QApplication::clipboard()->text().toStdString();
    }

    // Lists files and folders alike, one level deep, so a change inside "game" needs its own call.
    // The names are sorted because directory_iterator promises no order and callers compare whole
    // lists.
    [[nodiscard]] std::vector<std::string> FilesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ShareTest, TheContextMenuHoldsCopyAndSave) {
    EXPECT_EQ(Grid()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* action : Grid()->actions()) texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Copy Table", "Save Table as CSV..."}));
    ASSERT_NE(Action("Copy Table"), nullptr);
    EXPECT_EQ(Action("Copy Table")->shortcut(), QKeySequence(QKeySequence::Copy));
}

// Waits for the popup menu that a right click opens, notes its entries and closes it.
void WhenPopupOpens(QStringList& entries, int turnsLeft = 2000) {
    // The look-up runs from a timer because a menu may hold its caller in an event loop of its own
    // until it closes; timers still fire there. A turn without a popup arms the next with one
    // fewer left, so the polling ends when the count runs out.
    QTimer::singleShot(1, [&entries, turnsLeft] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (const QAction* action : popup->actions()) entries << action->text();
            popup->close();
        } else if (turnsLeft > 0) {
            WhenPopupOpens(entries, turnsLeft - 1);
        }
    });
}

TEST_F(ShareTest, ARightClickAnywhereOnTheTableOpensTheMenu) {
    GridView& grid = *Grid();
    struct Place {
        const char* what;
        QWidget* widget;
    };
    // A click on the table can land on four different widgets: the cells and both headers have a
    // viewport each, and the corner is a button that the table view makes itself. findChild gives
    // null without one, which the assertion below catches.
    const Place places[] = {
        {"a cell", grid.viewport()},
        {"the header row", grid.horizontalHeader()->viewport()},
        {"the name column", grid.verticalHeader()->viewport()},
        {"the corner", grid.findChild<QAbstractButton*>()},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        ASSERT_NE(place.widget, nullptr);
        QStringList entries;
        // Armed before the click goes out, because sendEvent may not return until the menu has
        // closed.
        WhenPopupOpens(entries);
        const QPoint at(3, 3);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, place.widget->mapToGlobal(at));
        QApplication::sendEvent(place.widget, &click);
        EXPECT_TRUE(QTest::qWaitFor([&entries] { return !entries.isEmpty(); }, 2000));
        EXPECT_EQ(entries, (QStringList{"Copy Table", "Save Table as CSV..."}));
        // The popup must be gone before the next place is tried, or its wait would find this menu
        // again.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
}

TEST_F(ShareTest, CtrlCCopiesTheWholeTableNotTheCurrentCell) {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->Model().index(0, 0));  // Kit's "1000"
    // With a cell current, Qt's own Copy handling in an item view would put just "1000" on the
    // clipboard, so the comparison tells the two apart.
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), kResourceText);

    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), kDamageText);
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(ShareTest, CopyTableCopiesTheTableOnShow) {
    ASSERT_NE(Action("Copy Table"), nullptr);
    Action("Copy Table")->trigger();
    EXPECT_EQ(Clipboard(), kResourceText);
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    Action("Copy Table")->trigger();
    EXPECT_EQ(Clipboard(), kDamageText);
}

TEST_F(ShareTest, SavedTableIsTheCsvOfTheCommandLine) {
    struct SaveCase {
        int view;
        int map;  // the selector entry: 0 "  None", 3 "Talas"
        const char* suggested;
        std::optional<std::string> mapName;
    };
    // The first four cases run with no map; the last repeats view 0 with Talas, whose 1660 comes
    // off the ship costs. It stays last because the checks after the loop read the file it leaves
    // in saved.csv.
    const SaveCase cases[] = {
        {0, 0, "Game_End_Stats-ru.csv", std::nullopt},
        {1, 0, "Game_End_Stats-damage.csv", std::nullopt},
        {4, 0, "Game_End_Stats-acquired-fighters.csv", std::nullopt},
        {12, 0, "Game_End_Stats-lost-fighters.csv", std::nullopt},
        {0, 3, "Game_End_Stats-ru.csv", "Talas"},
    };
    QAction* save = Action("Save Table as CSV...");
    ASSERT_NE(save, nullptr);
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.suggested);
        Combo()->setCurrentIndex(c.map);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it.
        emit Combo()->activated(c.map);
        QTest::mouseClick(ViewButton(c.view), Qt::LeftButton);
        const std::string target = root_ + "saved.csv";
        toolkit_.saves.clear();
        toolkit_.saveAnswers = {target};
        save->trigger();
        SaveCall expected = kSaveDialog;
        expected.suggestedName = game_ + c.suggested;
        EXPECT_EQ(toolkit_.saves, std::vector<SaveCall>{expected});

        app::CommandLine command;
        command.action = app::Action::ExportCsv;
        command.view = c.view;
        command.file = game_ + "Game_End_Stats.txt";
        command.mapName = c.mapName;
        // The export starts again from the statistics file while the window saves the table it
        // holds, so equal bytes mean that both routes agree.
        const app::ExportOutcome exported = app::ExportCsv(command, files_);
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(ReadWhole(target), exported.out);
        EXPECT_EQ(ReadWhole(target), tables::WriteCsv(form_->Table()));
    }
    // The last one with Talas selected: 3050 - 1660 and 540 - 1660.
    const std::string talas = ReadWhole(root_ + "saved.csv");
    EXPECT_NE(talas.find("\nKit,1000,2500,1800,100,0,0,50,0,1650,1650,1390\n"), std::string::npos)
        << talas;
    EXPECT_NE(talas.find("\nLo&Ren,1000,900,2000*,0,100,0,0,0,0,0,-1120\n"), std::string::npos);
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(ShareTest, SavedDamageTableByHand) {
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    Write(root_ + "old.csv", "an older table that is replaced\n");
    toolkit_.saveAnswers = {root_ + "old.csv"};
    Action("Save Table as CSV...")->trigger();
    EXPECT_EQ(ReadWhole(root_ + "old.csv"), kDamageCsv);
    // Nothing is left beside it: the temporary file was renamed over the old one.
    EXPECT_EQ(FilesIn(root_), (std::vector<std::string>{"TolvanV.ini", "game", "home", "old.csv"}));
}

TEST_F(ShareTest, CancelledSaveWritesNothing) {
    const std::vector<std::string> before = FilesIn(root_);
    Action("Save Table as CSV...")->trigger();  // no answer ready: Cancel
    // A cancelled dialog is no error: the log holds the dialog alone and no message.
    EXPECT_EQ(toolkit_.log, std::vector<std::string>{"save:Save Table as CSV"});
    EXPECT_EQ(FilesIn(root_), before);
    EXPECT_EQ(FilesIn(game_), std::vector<std::string>{"Game_End_Stats.txt"});
}

TEST_F(ShareTest, FailedSaveSaysWhyAndLeavesNothing) {
    const std::string folder = root_ + "game";
    // Three ways to fail: the parent folder is missing, the target is itself a folder, and the
    // name holds a zero byte. The explicit length 12 keeps that byte and what follows; without it
    // the string would end after "nul".
    const std::string cases[] = {
        root_ + "no such folder/table.csv",
        folder,  // a folder stands there
        std::string("nul\0byte.csv", 12),
    };
    for (const std::string& target : cases) {
        SCOPED_TRACE(target);
        toolkit_.log.clear();
        toolkit_.messages.clear();
        const std::vector<std::string> before = FilesIn(root_);
        toolkit_.saveAnswers = {target};
        Action("Save Table as CSV...")->trigger();
        EXPECT_EQ(toolkit_.log,
                  (std::vector<std::string>{"save:Save Table as CSV", "message:Error"}));
        ASSERT_EQ(toolkit_.messages.size(), 1u);
        const std::string& text = toolkit_.messages[0].text;
        // The message gives the target in full and then a reason. rfind from position 0 can match
        // only at the start, and the size check asks for some reason without fixing its words.
        const std::string start = "The table could not be saved as\r\n" + target + "\r\n";
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_GT(text.size(), start.size()) << "no reason given";
        EXPECT_EQ(FilesIn(root_), before);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(FilesIn(game_), std::vector<std::string>{"Game_End_Stats.txt"});
}

}  // namespace
}  // namespace tolvan::window::testing
