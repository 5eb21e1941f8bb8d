// Every text the main window shows passes through Qt's translation: with a translation
// installed, the captions, the menus, the dialogs' titles and the messages come out translated,
// and a file's name is filled into a translated message as it is.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <optional>

#include "support/bracketing_translator.h"
#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

class TranslationTest : public WindowTest {
  protected:
    void TearDown() override {
        WindowTest::TearDown();
        translation_.reset();
    }

    std::optional<test_support::InstalledTranslation> translation_{std::in_place};
};

TEST_F(TranslationTest, TheWindowsTextsAreTranslated) {
    WriteSettingsForGame();
    Start();  // the folder holds no file: the missing-file message
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0],
              (MessageCall{"[File Not Found\r\nGame_End_Stats.txt\r\nClick Setup]", "[Error]"}));
    EXPECT_EQ(Caption(), "[Tolvan Viewer v1.2  \\]Game_End_Stats.txt");
    EXPECT_EQ(ViewButton(0)->text().toStdString(), "[RU]");
    EXPECT_EQ(ViewButton(13)->text().toStdString(), "[Non-Combat]");
    EXPECT_EQ(Label(3)->text().toStdString(), "[Select Map for inital ships]");
    for (const char* button : {"CmdSetup", "CmdRefresh", "CmdFile"}) {
        EXPECT_EQ(Button(button)->text().toStdString(), std::string("[") + (button + 3) + "]");
    }
    const QList<QAction*> bar = form_->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text().toStdString(), "[&File]");
    for (QAction* menu : bar) {
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->isSeparator()) continue;
            EXPECT_TRUE(entry->text().startsWith(QLatin1Char('[')) &&
                        entry->text().endsWith(QLatin1Char(']')))
                << entry->text().toStdString();
        }
    }

    // Setup's box, the file dialogs and About.
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
    ASSERT_EQ(toolkit_.inputs.size(), 1u);
    EXPECT_EQ(toolkit_.inputs[0].title, "[Setup]");
    EXPECT_EQ(toolkit_.inputs[0].prompt.rfind("[Enter Path\r\neg. ", 0), 0u);
    form_->findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
    ASSERT_EQ(toolkit_.opens.size(), 1u);
    EXPECT_EQ(toolkit_.opens[0].title, "[Open Statistics File]");
    EXPECT_EQ(toolkit_.opens[0].filter, "[Statistics files (*.txt);;All files (*)]");
    form_->findChild<QAction*>(QStringLiteral("actionSave"))->trigger();
    ASSERT_EQ(toolkit_.saves.size(), 1u);
    EXPECT_EQ(toolkit_.saves[0].title, "[Save Table as CSV]");
    EXPECT_EQ(toolkit_.saves[0].filter, "[CSV files (*.csv)]");
    form_->findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();
    ASSERT_EQ(toolkit_.abouts.size(), 1u);
    EXPECT_EQ(toolkit_.abouts[0].title, "[About Tolvan Viewer]");
    EXPECT_EQ(toolkit_.abouts[0].text.rfind("[Tolvan Viewer 1.2.0]\r\n", 0), 0u)
        << toolkit_.abouts[0].text;
}

TEST_F(TranslationTest, AFileNameThatIsNotUtf8IsFilledInAsItIs) {
    WriteSettingsForGame();
    Start();
    // Choosing an entry for a file that is gone: the name the message names is its own bytes.
    const std::string name = "R\xe9my_DIED_STATS.txt";
    form_->OpenFile(name);
    ASSERT_EQ(toolkit_.messages.size(), 2u);
    EXPECT_EQ(toolkit_.messages[1].text, "[File Not Found\r\n" + name + "\r\nClick Setup]");
}

}  // namespace
}  // namespace tolvan::window::testing
