// The map selector: choosing maps, adding a map, choosing " Add Map" again.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

// Drives the map selector by keyboard against a scripted toolkit and checks the prompts raised,
// the entries listed, column 11 of the table and the settings file. The tests start on a game
// whose two ship costs are 3050 and 540; choosing a map subtracts its value from both. Replies are
// put in toolkit_.answers before the key press that raises the prompts, and a prompt without a
// reply counts as cancelled. Recorded prompts add up over a test, so a later expectation includes
// the earlier ones.
const InputCall kNamePrompt{"Enter Map Name", "Add Map", ""};
const InputCall kValuePrompt{"Enter Map Initial Ships RU value", "Add Map", ""};

class MapsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartOnGame();
    }

    // Moves the selection one entry down or up with the keyboard, as the user does.
    void Key(Qt::Key key) { QTest::keyClick(Combo(), key); }

    // Opens the list and chooses the highlighted entry again with Return.
    void ChooseCurrentAgain() {
        Combo()->showPopup();
        QAbstractItemView* popup = Combo()->view();
        // Return on the entry that is already current leaves the index as it is, so the new prompt
        // has to come from the activation, not from a change of index.
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }));
    }

    [[nodiscard]] std::vector<std::string> ComboNames() const {
        std::vector<std::string> names;
        // The leading blanks of the fixed entries are kept, so expectations have to spell them
        // out.
        for (int i = 0; i < Combo()->count(); ++i) {
            names.push_back(Combo()->itemText(i).toStdString());
        }
        return names;
    }
};

TEST_F(MapsTest, ChoosingAMapSubtractsItsValueFromTheShipCost) {
    ExpectTable({{1, 11, "3050"}, {2, 11, "540"}});  // "  None"
    Key(Qt::Key_Down);  // " Add Map", cancelled: its value 0 is subtracted
    EXPECT_EQ(toolkit_.inputs, std::vector<InputCall>{kNamePrompt});
    EXPECT_EQ(Combo()->currentIndex(), 1);
    ExpectTable({{1, 11, "3050"}});
    Key(Qt::Key_Down);                                 // "Scattered"
    // A cost may fall below zero: 540 - 1575 is shown as -1035, not cut off at 0.
    ExpectTable({{1, 11, "1475"}, {2, 11, "-1035"}});  // 3050 - 1575, 540 - 1575
    Key(Qt::Key_Down);                                 // "Talas"
    ExpectTable({{1, 11, "1390"}, {2, 11, "-1120"}});  // 3050 - 1660, 540 - 1660
    Key(Qt::Key_Home);                                 // "  None"
    ExpectTable({{1, 11, "3050"}, {2, 11, "540"}});
    // Home jumps from index 3 to 0 without choosing " Add Map" on the way, so the cancelled prompt
    // stays the only one.
    EXPECT_EQ(toolkit_.inputs.size(), 1u);
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(MapsTest, AddingAMapInsertsItSortedSelectsItSavesItAndLowersTheShipCost) {
    toolkit_.answers = {"Twin: Peaks", "1200"};
    Key(Qt::Key_Down);
    EXPECT_EQ(toolkit_.inputs, (std::vector<InputCall>{kNamePrompt, kValuePrompt}));
    // The colon typed in the name has become a semicolon, here as in the file, where a colon
    // divides the name from the value.
    EXPECT_EQ(ComboNames(), (std::vector<std::string>{"  None", " Add Map", "Scattered", "Talas",
                                                      "Twin; Peaks"}));
    EXPECT_EQ(Combo()->currentIndex(), 4);
    EXPECT_EQ(Combo()->itemData(4).toInt(), 1200);
    EXPECT_EQ(form_->Maps().Selection(), 4);
    ExpectTable({{1, 11, "1850"}, {2, 11, "-660"}});  // 3050 - 1200, 540 - 1200
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"), "PATH: " + game_ +
                                                    "\r\nMAP: Scattered: 1575\r\nMAP: Talas: "
                                                    "1660\r\nMAP: Twin; Peaks: 1200\r\n");

    // A map that sorts first among the user's maps goes in after the fixed entries.
    toolkit_.answers = {"arena", "10"};
    // From index 4, Home and one Down land on " Add Map" at 1.
    Key(Qt::Key_Home);
    Key(Qt::Key_Down);
    // "arena" stands before "Scattered", so the order ignores case: by character code, "a" (97)
    // would come after "S" (83).
    EXPECT_EQ(ComboNames(), (std::vector<std::string>{"  None", " Add Map", "arena", "Scattered",
                                                      "Talas", "Twin; Peaks"}));
    EXPECT_EQ(Combo()->currentIndex(), 2);
    ExpectTable({{1, 11, "3040"}});
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(MapsTest, APastedNameWithALineBreakIsStillThereAtTheNextStart) {
    toolkit_.answers = {"Twin\r\nPeaks", "1200"};
    Key(Qt::Key_Down);
    // The carriage return and the line feed each become a blank, hence two blanks; kept as they
    // were, they would split the MAP line in the file.
    EXPECT_EQ(Combo()->currentText().toStdString(), "Twin  Peaks");
    EXPECT_EQ(ReadWhole(root_ + "TolvanV.ini"),
              "PATH: " + game_ +
                  "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\nMAP: Twin  Peaks: 1200\r\n");

    // The old form goes first, so the new one can know the map only from the settings file.
    form_.reset();
    Start();
    EXPECT_EQ(ComboNames(), (std::vector<std::string>{"  None", " Add Map", "Scattered", "Talas",
                                                      "Twin  Peaks"}));
    EXPECT_EQ(Combo()->itemData(4).toInt(), 1200);
    EXPECT_TRUE(toolkit_.messages.empty());
}

TEST_F(MapsTest, ChoosingAddMapAgainWhileItIsSelectedAsksAgain) {
    Key(Qt::Key_Down);  // cancelled at the name
    ASSERT_EQ(Combo()->currentIndex(), 1);
    ChooseCurrentAgain();
    EXPECT_EQ(toolkit_.inputs, (std::vector<InputCall>{kNamePrompt, kNamePrompt}));
    toolkit_.answers = {"Ring", "abc"};  // a value without a number adds nothing
    ChooseCurrentAgain();
    toolkit_.answers = {"Ring", "-5"};
    ChooseCurrentAgain();
    toolkit_.answers = {"   ", "5"};  // a name of blanks ends the adding at once
    ChooseCurrentAgain();
    // Seven prompts: one for the first cancelling, one for the second, two each for "abc" and
    // "-5", which fail only at the value, and one for the blank name.
    EXPECT_EQ(toolkit_.inputs,
              (std::vector<InputCall>{kNamePrompt, kNamePrompt, kNamePrompt, kValuePrompt,
                                      kNamePrompt, kValuePrompt, kNamePrompt}));
    EXPECT_EQ(ComboNames().size(), 4u);
    EXPECT_EQ(Combo()->currentIndex(), 1);
    ExpectTable({{1, 11, "3050"}});
    // Assigning replaces the list, so the "5" left unused after the blank name cannot be taken for
    // a name.
    toolkit_.answers = {"Ring", "700"};
    ChooseCurrentAgain();
    EXPECT_EQ(Combo()->currentText().toStdString(), "Ring");
    ExpectTable({{1, 11, "2350"}});  // 3050 - 700
}

}  // namespace
}  // namespace tolvan::window::testing
