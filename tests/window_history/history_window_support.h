#pragma once

// What the tests of the history windows share: a real history database in a temporary
// folder, statistics files written line by line as the game writes them, an asker that
// answers as each case needs, and a settings store of the tests' own.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/history.h"
#include "platform/local_file_system.h"
#include "support/local_time.h"
#include "window_history/asker.h"
#include "window_history/history_connection.h"

namespace tolvan::window::testing {

// Runs the event loop until `done` holds or five seconds have passed; true when it held.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

using test_support::Utc;

// One player's block of a statistics file; ships are scouts only.
struct Seat {
    std::string name;
    int started = 0;
    int collected = 0;
    int spent = 0;
    int acquired = 0;
    int killed = 0;
    int lost = 0;
};

// The file as the game writes it, with CR LF line ends. The game writes a time of death for
// the players who died, those named in `dead`.
inline std::string StatsFile(const std::vector<Seat>& seats,
                             const std::vector<std::string>& dead = {}) {
    std::string text = "Homeworld Player Death Statistics\r\nGame Type: Multiplayer Skirmish\r\n";
    text += "Number Of Players: " + std::to_string(seats.size()) + "\r\n\r\n";
    for (const Seat& seat : seats) {
        text += "Player Name: " + seat.name + "\r\n";
        if (std::find(dead.begin(), dead.end(), seat.name) != dead.end()) {
            text += "Time Of Death: 900\r\n";
        }
        text += "RU's Started: " + std::to_string(seat.started) + "\r\n";
        text += "RU's Collected: " + std::to_string(seat.collected) + "\r\n";
        text += "RU's Spent: " + std::to_string(seat.spent) + "\r\n";
        text += "RU's Given: 0\r\nRU's Received: 0\r\nRU's Injected: 0\r\n";
        text += "RU's via Bounties: 0\r\nRU's Generated: 0\r\n";
        text += "Current RU's: 0\r\n";
        text += "Total Acquired Ships: " + std::to_string(seat.acquired) + "\r\n";
        text += "SCOUT: " + std::to_string(seat.acquired) + "\r\n";
        text += "Total Kills: " + std::to_string(seat.killed) + "\r\n";
        text += "SCOUT: " + std::to_string(seat.killed) + "\r\n";
        text += "Total Losses: " + std::to_string(seat.lost) + "\r\n";
        text += "SCOUT: " + std::to_string(seat.lost) + "\r\n";
        text += "________\r\n\r\n";
    }
    return text;
}

// The games that the tests of both windows keep, each test at times and in an order of its own:
// two games of two players, a died file (listed, never counted) and a game of three.
inline const std::vector<Seat> kAnnaAndBob = {{"Anna", 1000, 500, 300, 5, 2, 1},
                                              {"Bob", 1000, 900, 1500, 9, 0, 4}};
inline const std::vector<Seat> kAnnaAndCleo = {{"Anna", 1000, 700, 200, 3, 6, 2},
                                               {"cleo", 1000, 100, 100, 1, 1, 9}};
inline const std::vector<Seat> kDaveDied = {{"Bob", 0, 40, 0, 2, 3, 0},
                                            {"Dave", 9999, 0, 0, 0, 0, 0}};
inline const std::vector<Seat> kBobCleoAndDave = {
    {"Bob", 0, 50, 0, 2, 3, 0}, {"cleo", 1000, 2000, 2500, 7, 0, 3}, {"Dave", 5000, 0, 0, 0, 1, 0}};

// Answers confirmations and name questions from prepared lists, and notes what was asked.
class ScriptedAsker final : public Asker {
  public:
    std::deque<bool> confirmations;
    std::deque<std::optional<QString>> answers;
    std::deque<std::optional<QString>> saveNames;
    QStringList questions;
    QStringList prompts;
    QStringList defaults;
    QStringList saveTitles;

    bool Confirm(QWidget*, const QString&, const QString& question) override {
        questions.push_back(question);
        if (confirmations.empty()) {
            ADD_FAILURE() << "unexpected question: " << question.toStdString();
            return false;
        }
        const bool yes = confirmations.front();
        confirmations.pop_front();
        return yes;
    }

    std::optional<QString> AskText(QWidget*, const QString&, const QString& prompt,
                                   const QString& defaultText) override {
        prompts.push_back(prompt);
        defaults.push_back(defaultText);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected prompt: " << prompt.toStdString();
            return std::nullopt;
        }
        return Next(answers);
    }

    std::optional<QString> SaveFileName(QWidget*, const QString& title, const QString&,
                                        const QString&) override {
        saveTitles.push_back(title);
        if (saveNames.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
            return std::nullopt;
        }
        return Next(saveNames);
    }

  private:
    // The first answer, taken off the list; its text copied out first, which g++ 12 can
    // follow where a copy of the optional itself draws a false warning.
    static std::optional<QString> Next(std::deque<std::optional<QString>>& list) {
        const bool given = list.front().has_value();
        const QString text = given ? *list.front() : QString();
        list.pop_front();
        if (!given) return std::nullopt;
        return text;
    }
};

// A history in a temporary folder, a connection to it for the windows, a settings store in
// the same folder, and local time three hours east of UTC (no summer time), so that local
// times differ from the UTC ones.
class HistoryWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("history.sqlite")).toStdString();
        QCoreApplication::setOrganizationName(QStringLiteral("Tolvan Viewer tests"));
        QCoreApplication::setApplicationName(QStringLiteral("history windows"));
        QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope,
                           dir_.filePath(QStringLiteral("settings")));
        history::Answer<std::unique_ptr<history::History>> opened =
            history::History::Open(path_, files_);
        ASSERT_TRUE(opened.ok) << opened.error;
        history_ = std::move(opened.value);
        connection_ = std::make_unique<HistoryConnection>(path_, files_);
    }

    void TearDown() override {
        connection_.reset();
        history_.reset();
    }

    // Keeps a file in the history and gives its id; the players named in `dead` died.
    std::int64_t Keep(const std::string& name, std::int64_t modified,
                      const std::vector<Seat>& seats, const std::vector<std::string>& dead = {}) {
        const history::StoreOutcome stored =
            history_->Store({name, modified, StatsFile(seats, dead)});
        EXPECT_EQ(stored.result, history::StoreResult::Added) << stored.error;
        return stored.id;
    }

    // `count` games of two players each, a minute apart, in one transaction.
    void KeepMany(int count, std::int64_t first) {
        std::vector<history::FileToStore> files;
        for (int i = 0; i < count; ++i) {
            files.push_back(
                {"Game_End_Stats.txt", first + 60 * i,
                 StatsFile({{"Anna", 1000, i, 0, 1, 0, 0}, {"Bob", 1000, 0, i, 0, 1, 0}})});
        }
        const history::BatchOutcome kept = history_->StoreBatch(files);
        ASSERT_TRUE(kept.error.empty()) << kept.error;
        for (const history::StoreOutcome& outcome : kept.files) {
            ASSERT_EQ(outcome.result, history::StoreResult::Added) << outcome.error;
        }
    }

    // A window over the tests' connection, on screen.
    template <typename Window>
    std::unique_ptr<Window> OpenWindow() {
        auto window = std::make_unique<Window>(*connection_, asker_);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // The window's list of that name.
    static QTableView& List(QWidget& window, const char* name) {
        auto* view = window.findChild<QTableView*>(QString::fromLatin1(name));
        EXPECT_NE(view, nullptr);
        return *view;
    }

    static QString Text(const QAbstractItemModel& model, int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    }

    static QStringList Column(const QAbstractItemModel& model, int column) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row) texts.push_back(Text(model, row, column));
        return texts;
    }

    QTemporaryDir dir_;
    std::string path_;
    platform::LocalFileSystem files_;
    std::unique_ptr<history::History> history_;  // the tests' own connection
    std::unique_ptr<HistoryConnection> connection_;
    ScriptedAsker asker_;

  private:
    test_support::LocalTimeEastOfUtc localTime_;
};

}  // namespace tolvan::window::testing
