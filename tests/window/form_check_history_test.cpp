// History > Check History...: a sound history is said to be sound; a damaged one is offered a
// repair, which keeps every game still readable, after which games are kept again.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "history/damage_support.h"
#include "window/form_history_support.h"
#include "window_history/asker.h"

namespace tolvan::window::testing {
namespace {

// Answers the repair's question as the case needs, and notes it.
class Answers final : public Asker {
  public:
    std::deque<bool> confirmations;
    std::vector<std::string> questions;

    bool Confirm(QWidget*, const QString&, const QString& question) override {
        questions.push_back(question.toStdString());
        if (confirmations.empty()) return false;
        const bool yes = confirmations.front();
        confirmations.pop_front();
        return yes;
    }
    std::optional<QString> AskText(QWidget*, const QString&, const QString&,
                                   const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(QWidget*, const QString&, const QString&,
                                        const QString&) override {
        return std::nullopt;
    }
};

class CheckHistoryTest : public HistoryTest {
  protected:
    void SetUp() override {
        HistoryTest::SetUp();
        options_.history.asker = &answers_;
    }

    // 2000 games kept, and the history then damaged in its middle.
    void MakeDamagedHistory() {
        {
            history::Answer<std::unique_ptr<history::History>> made =
                history::History::Open(historyFile_, files_);
            ASSERT_TRUE(made.ok) << made.error;
            std::vector<history::FileToStore> games;
            for (int i = 0; i < kGames; ++i) {
                games.push_back({"g" + std::to_string(i) + ".txt", i, test_support::GameText(i)});
            }
            ASSERT_EQ(made.value->StoreBatch(games).error, "");
        }
        test_support::DamageTheFilesTable(historyFile_);
    }

    // Checks; a repair refused tells nothing, the rest one message.
    void CheckHistory(bool told = true) {
        toolkit_.messages.clear();
        form_->findChild<QAction*>(QStringLiteral("actionCheckHistory"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->History().Checking(); }, 20000));
        QTest::qWait(50);
        ASSERT_EQ(toolkit_.messages.size(), told ? 1u : 0u);
        if (told) {
            EXPECT_EQ(toolkit_.messages[0].title, "History of Games");
        }
    }

    [[nodiscard]] std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            const std::string name = entry.path().string();
            if (name.rfind(historyFile_ + ".damaged-", 0) == 0 && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                names.push_back(name);
            }
        }
        return names;
    }

    static constexpr int kGames = 2000;
    Answers answers_;
};

TEST_F(CheckHistoryTest, ASoundHistoryIsSaidToBeSound) {
    ASSERT_TRUE(StartOnKeptGame());
    CheckHistory();
    // Good news, with the information icon.
    EXPECT_EQ(toolkit_.messages[0],
              (MessageCall{"The history of games is sound:\r\n" + historyFile_, "History of Games",
                           platform::MessageIcon::Information, ""}));
    EXPECT_TRUE(answers_.questions.empty());
}

TEST_F(CheckHistoryTest, ADamagedHistoryIsRepairedWhenTheUserSaysYes) {
    MakeDamagedHistory();
    const std::string damaged = ReadWhole(historyFile_);
    WriteSettingsForGame();
    Write(GameFile(), GameText(1));
    Start();
    // The start's one message: games are not being kept, and Check History... repairs it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toolkit_.messages.empty(); }, 10000));
    EXPECT_NE(toolkit_.messages[0].text.find("Choose History > Check History... to repair it"),
              std::string::npos)
        << toolkit_.messages[0].text;
    EXPECT_EQ(toolkit_.messages[0].icon, platform::MessageIcon::Critical);

    // No: nothing is changed.
    answers_.confirmations = {false};
    CheckHistory(false);
    ASSERT_EQ(answers_.questions.size(), 1u);
    EXPECT_EQ(answers_.questions[0].rfind(
                  "The history of games is damaged:\r\n" + historyFile_ + "\r\n", 0),
              0u)
        << answers_.questions[0];
    EXPECT_EQ(ReadWhole(historyFile_), damaged);
    EXPECT_TRUE(DamagedCopies().empty());

    // Yes: every game is in the new history, the damaged file beside it.
    answers_.confirmations = {true};
    CheckHistory();
    EXPECT_EQ(toolkit_.messages[0].text.rfind(
                  "The history of games is repaired: it keeps 2000 games and 0 joined "
                  "names.\r\nThe damaged file is kept as " +
                      historyFile_ + ".damaged-",
                  0),
              0u)
        << toolkit_.messages[0].text;
    EXPECT_EQ(toolkit_.messages[0].icon, platform::MessageIcon::Information);
    const std::vector<std::string> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadWhole(copies[0]), damaged);
    EXPECT_EQ(Kept(), kGames);
    // And games are kept again.
    Replace(GameFile(), GameText(2));
    EXPECT_TRUE(KeptBecomes(kGames + 1));
}

}  // namespace
}  // namespace tolvan::window::testing
