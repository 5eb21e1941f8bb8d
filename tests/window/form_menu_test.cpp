// The menu bar: its menus with their access keys and shortcuts, the commands they reach, the
// preference of keeping a history, and Help > About.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>

#include "window/main_menu.h"
#include "window/preferences.h"
#include "window/window_test_support.h"
#include "window_charts/charts.h"

namespace tolvan::window::testing {
namespace {

// A name in Qt's spelling as the system spells it: '\\' between folders on Windows.
std::string NativeName(std::string name) {
#ifdef _WIN32
    std::replace(name.begin(), name.end(), '/', '\\');
#endif
    return name;
}

class MenuTest : public WindowTest {
  protected:
    [[nodiscard]] QAction* MenuAction(const char* name) const {
        auto* action = form_->findChild<QAction*>(QString::fromLatin1(name));
        if (action == nullptr) throw std::runtime_error(std::string("no action ") + name);
        return action;
    }

    // Presses the keys where the focus is, as the user would.
    void Press(const QKeySequence& keys) const {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->window(), form_.get());
        QTest::keySequence(focus, keys);
    }
};

TEST_F(MenuTest, TheMenusHoldTheirCommandsWithAccessKeysAndShortcuts) {
    StartOnGame();
    struct Entry {
        const char* text;
        QKeySequence keys;
    };
    struct Menu {
        const char* title;
        std::vector<Entry> entries;
    };
    Menu menus[] = {
        {"&File",
         {{"&Open Statistics File...", QKeySequence(QStringLiteral("Ctrl+O"))},
          {"&Import into History...", {}},
          {"&Save Table as CSV...", QKeySequence(QStringLiteral("Ctrl+S"))},
          {"&Copy Table", QKeySequence(QKeySequence::Copy)},
          {"&Quit", QKeySequence(QStringLiteral("Ctrl+Q"))}}},
        {"Hi&story",
         {{"&Games", QKeySequence(QStringLiteral("Ctrl+H"))},
          {"&Players", QKeySequence(QStringLiteral("Ctrl+Shift+H"))},
          {"S&tory of This Game", QKeySequence(QStringLiteral("Ctrl+T"))},
          {"&Chart of This Table", QKeySequence(QStringLiteral("Ctrl+G"))},
          {"&Keep a History of Games", {}},
          {"Check &History...", {}}}},
        {"&Help", {{"&About Tolvan Viewer", {}}}},
    };
    // A build without charts has no chart entry.
    std::vector<Entry>& history = menus[1].entries;
    if (!TOLVAN_TEST_CHARTS) history.erase(history.begin() + 3);
    const QList<QAction*> bar = form_->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    for (int m = 0; m < 3; ++m) {
        const Menu& expected = menus[m];
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(bar[m]->text().toStdString(), expected.title);
        ASSERT_NE(bar[m]->menu(), nullptr);
        std::vector<QAction*> entries;
        for (QAction* action : bar[m]->menu()->actions()) {
            if (!action->isSeparator()) entries.push_back(action);
        }
        ASSERT_EQ(entries.size(), expected.entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]->text().toStdString(), expected.entries[i].text);
            EXPECT_EQ(entries[i]->shortcut(), expected.entries[i].keys) << expected.entries[i].text;
        }
    }
    // Ctrl+C is Qt's copy key, which is Ctrl+C here.
    EXPECT_TRUE(QKeySequence(QKeySequence::Copy).matches(QKeySequence(QStringLiteral("Ctrl+C"))));
    QAction* keep = MenuAction("actionKeepHistory");
    EXPECT_TRUE(keep->isCheckable());
    EXPECT_TRUE(keep->isChecked());  // on until the user turns it off
    // The table's own menu offers the same two entries as the File menu.
    EXPECT_TRUE(Grid()->actions().contains(MenuAction("actionCopy")));
    EXPECT_TRUE(Grid()->actions().contains(MenuAction("actionSave")));
}

// The access key of a menu's or an entry's text: the character after a lone '&', upper-cased;
// 0 when it has none ("&&" is an ampersand of the text).
char AccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return static_cast<char>(text[i + 1].toUpper().toLatin1());
    }
    return 0;
}

TEST(AccessKey, IsTheCharacterAfterALoneAmpersand) {
    EXPECT_EQ(AccessKey(QStringLiteral("&File")), 'F');
    EXPECT_EQ(AccessKey(QStringLiteral("Hi&story")), 'S');
    EXPECT_EQ(AccessKey(QStringLiteral("A&&B &c")), 'C');
    EXPECT_EQ(AccessKey(QStringLiteral("None")), 0);
}

TEST_F(MenuTest, EveryMenuAndEveryEntryOfAMenuHasAnAccessKeyOfItsOwn) {
    StartOnGame();
    // Alt and the key open the menu; in an open menu the key alone chooses the entry.
    auto expectUnique = [](const QList<QAction*>& actions, const std::string& where) {
        std::map<char, std::string> taken;
        for (const QAction* action : actions) {
            if (action->isSeparator()) continue;
            const std::string text = action->text().toStdString();
            const char key = AccessKey(action->text());
            EXPECT_NE(key, 0) << where << ": " << text << " has no access key";
            const auto [at, added] = taken.emplace(key, text);
            EXPECT_TRUE(added) << where << ": " << text << " and " << at->second << " share "
                               << key;
        }
    };
    const QList<QAction*> bar = form_->menuBar()->actions();
    expectUnique(bar, "the menu bar");
    for (const QAction* menu : bar) {
        ASSERT_NE(menu->menu(), nullptr);
        expectUnique(menu->menu()->actions(), menu->text().toStdString());
    }
}

TEST_F(MenuTest, TheStandardCommandsTakeThePlatformsKeysAndTheDocumentedOnes) {
    StartOnGame();
    struct Case {
        const char* action;
        QKeySequence::StandardKey standard;
        const char* documented;
    };
    const Case cases[] = {
        {"actionOpen", QKeySequence::Open, "Ctrl+O"},
        {"actionSave", QKeySequence::Save, "Ctrl+S"},
        {"actionCopy", QKeySequence::Copy, "Ctrl+C"},
        {"actionQuit", QKeySequence::Quit, "Ctrl+Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const QList<QKeySequence> keys = MenuAction(c.action)->shortcuts();
        ASSERT_FALSE(keys.isEmpty());
        // The documented key is the one the menu shows.
        EXPECT_EQ(keys.front(), QKeySequence(QString::fromLatin1(c.documented)));
        for (const QKeySequence& standard : QKeySequence::keyBindings(c.standard)) {
            EXPECT_TRUE(keys.contains(standard)) << standard.toString().toStdString();
        }
        EXPECT_EQ(keys.count(keys.front()), 1);
    }
}

TEST(WithDocumentedKey, TheDocumentedKeyComesFirstOnceWhateverThePlatformGives) {
    const QKeySequence ctrlC(QStringLiteral("Ctrl+C"));
    const QKeySequence ctrlIns(QStringLiteral("Ctrl+Ins"));
    const QKeySequence f16(QStringLiteral("F16"));
    const QKeySequence ctrlQ(QStringLiteral("Ctrl+Q"));
    struct Case {
        const char* platform;
        QList<QKeySequence> standard;
        QKeySequence documented;
        QList<QKeySequence> keys;
    };
    const Case cases[] = {
        {"no standard key (Quit on Windows)", {}, ctrlQ, {ctrlQ}},
        {"the same key", {ctrlQ}, ctrlQ, {ctrlQ}},
        {"more keys, the documented first", {ctrlC, ctrlIns, f16}, ctrlC, {ctrlC, ctrlIns, f16}},
        {"more keys, the documented later", {ctrlIns, ctrlC}, ctrlC, {ctrlC, ctrlIns}},
        {"other keys only", {ctrlIns}, ctrlC, {ctrlC, ctrlIns}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithDocumentedKey(c.standard, c.documented), c.keys) << c.platform;
    }
}

TEST_F(MenuTest, ShortcutsReachTheirCommandsFromAnyControl) {
    WriteSettingsForGame();
    Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
    const std::string other = SubFolder("other");
    std::filesystem::create_directories(other);
    Write(other + "Kit_DIED_STATS.txt", Fixture("two_players_later.txt"));
    Form1& form = Start();
    ViewButton(1)->setFocus();  // not the table

    // Ctrl+O: a file dialog in the statistics folder; the file chosen opens as one named on
    // the command line.
    toolkit_.openAnswers = {other + "Kit_DIED_STATS.txt"};
    Press(QKeySequence(QStringLiteral("Ctrl+O")));
    ASSERT_EQ(toolkit_.opens.size(), 1u);
    EXPECT_EQ(toolkit_.opens[0],
              (test_support::OpenCall{"Open Statistics File", game_,
                                      "Statistics files (*.txt);;All files (*)"}));
    EXPECT_EQ(form.GetCurrentFile(), "Kit_DIED_STATS.txt");
    // Shown from its folder; the game folder stays.
    EXPECT_EQ(form.GetFilePath(), game_);
    EXPECT_EQ(Caption(), "Tolvan Viewer v1.2  \\Kit_DIED_STATS.txt");
    ExpectTable({{1, 2, "4000"}});
    // Cancelled: nothing changes.
    Press(QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(toolkit_.opens.size(), 2u);
    EXPECT_EQ(form.GetCurrentFile(), "Kit_DIED_STATS.txt");

    // Ctrl+C copies the whole table wherever the focus is.
    QApplication::clipboard()->clear();
    ViewButton(3)->setFocus();
    Press(QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(QApplication::clipboard()->text().left(18), QStringLiteral("Name\tRU's Start\tRU"));

    // Ctrl+S offers to save the table.
    Press(QKeySequence(QStringLiteral("Ctrl+S")));
    ASSERT_EQ(toolkit_.saves.size(), 1u);
    // Beside the file on screen.
    EXPECT_EQ(toolkit_.saves[0].suggestedName,
              std::filesystem::canonical(other).string() + kSeparator + "Kit_DIED_STATS-ru.csv");

    // Ctrl+G opens the chart of the table; in a build without charts it does nothing.
    Press(QKeySequence(QStringLiteral("Ctrl+G")));
    if (TOLVAN_TEST_CHARTS) {
        ASSERT_NE(form.Chart(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.Chart()));
        EXPECT_EQ(form.Chart()->windowTitle(), "Chart");
        form.Chart()->close();
        form.activateWindow();
    } else {
        EXPECT_EQ(form.Chart(), nullptr);
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_TRUE(window == &form || !window->isVisible())
                << window->windowTitle().toStdString();
        }
    }
    WaitUntilQuiet();

    EXPECT_EQ(toolkit_.log,
              (std::vector<std::string>{"open:Open Statistics File", "open:Open Statistics File",
                                        "save:Save Table as CSV"}));
    // Ctrl+Q closes the window, which ends the program.
    ViewButton(0)->setFocus();
    Press(QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MenuTest, AboutTellsTheVersionTheLicenceAndWhereTheFilesAre) {
    StartOnGame();
    MenuAction("actionAbout")->trigger();
    ASSERT_EQ(toolkit_.abouts.size(), 1u);
    EXPECT_EQ(toolkit_.abouts[0].title, "About Tolvan Viewer");
    const std::string& text = toolkit_.abouts[0].text;
    const std::string settings = (std::filesystem::current_path() / "TolvanV.ini").string();
    for (const std::string& part : {
             std::string("Tolvan Viewer 1.2.0\r\n"),  // the project's version
             std::string("GNU General Public License"),
             std::string("either version 3 of the License, or (at your option) any later version"),
             "\r\nSettings file: " + settings + "\r\n",
             // The tests keep the preferences in a file, named with the system's separators.
             "\r\nWindow preferences: " + NativeName(QSettings().fileName().toStdString()),
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
    }
    EXPECT_EQ(toolkit_.log, std::vector<std::string>{"about:About Tolvan Viewer"});
}

TEST(ShownPreferencesPlace, IsTheOrganisationsRegistryKeyOrTheFile) {
    struct Case {
        const char* storeName;
        const char* application;
        const char* shown;
    };
    const Case cases[] = {
        {"\\HKEY_CURRENT_USER\\Software\\Tolvan Viewer\\Tolvan Viewer", "Tolvan Viewer",
         "HKEY_CURRENT_USER\\Software\\Tolvan Viewer"},
        {"\\HKEY_CURRENT_USER\\Software\\Tolvan Viewer tests\\window", "window",
         "HKEY_CURRENT_USER\\Software\\Tolvan Viewer tests"},
        {"\\HKEY_CURRENT_USER\\Software\\Tolvan Viewer", "",
         "HKEY_CURRENT_USER\\Software\\Tolvan Viewer"},
        // A file is named with the system's separators.
        {"/home/kit/.config/Tolvan Viewer/Tolvan Viewer.conf", "Tolvan Viewer",
#ifdef _WIN32
         "\\home\\kit\\.config\\Tolvan Viewer\\Tolvan Viewer.conf"},
#else
         "/home/kit/.config/Tolvan Viewer/Tolvan Viewer.conf"},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ShownPreferencesPlace(QString::fromUtf8(c.storeName), QString::fromUtf8(c.application))
                .toStdString(),
            c.shown);
    }
}

TEST_F(MenuTest, WithoutAHistoryItsEntriesAreThereButUnavailable) {
    StartOnGame();
    for (const char* name : {"actionImport", "actionGames", "actionPlayers", "actionStory",
                             "actionKeepHistory", "actionCheckHistory"}) {
        EXPECT_FALSE(MenuAction(name)->isEnabled()) << name;
    }
    if (TOLVAN_TEST_CHARTS) {
        EXPECT_TRUE(MenuAction("actionChart")->isEnabled());
    }
    MenuAction("actionAbout")->trigger();
    ASSERT_EQ(toolkit_.abouts.size(), 1u);
    EXPECT_NE(toolkit_.abouts[0].text.find("\r\nHistory of games: none; games are not kept\r\n"),
              std::string::npos)
        << toolkit_.abouts[0].text;
}

TEST_F(MenuTest, KeepingAHistoryIsAPreferenceOfTheSettingsStore) {
    options_.history.file = root_ + "history.sqlite";
    StartOnGame();
    if (!form_->History().Enabled()) GTEST_SKIP() << "this build keeps no history";
    QAction* keep = MenuAction("actionKeepHistory");
    ASSERT_TRUE(keep->isChecked());
    keep->trigger();
    EXPECT_FALSE(keep->isChecked());
    EXPECT_EQ(QSettings().value(QStringLiteral("history/keep")), QVariant(false));
    // Never in the settings file, whose format is fixed.
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + game_ + "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");

    // The next start keeps it off.
    form_.reset();
    Start();
    EXPECT_FALSE(MenuAction("actionKeepHistory")->isChecked());
    MenuAction("actionKeepHistory")->trigger();
    EXPECT_EQ(QSettings().value(QStringLiteral("history/keep")), QVariant(true));
}

}  // namespace
}  // namespace tolvan::window::testing
