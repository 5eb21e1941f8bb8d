#pragma once

// The main window with a history of games: a real history database in the test's folder, read
// by the test through its own connection, and statistics files of games told apart by their
// figures.

#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "history/digest.h"
#include "history/history.h"
#include "window/game_history.h"
#include "window/keeper_events.h"
#include "window/window_test_support.h"
#include "window_history/asker.h"

namespace tolvan::window {

// As a failure names them.
inline void PrintTo(KeeperHold hold, std::ostream* os) {
    static const char* const names[] = {"not started", "closed", "open", "let go"};
    *os << names[static_cast<int>(hold)];
}
inline void PrintTo(LookEnd end, std::ostream* os) {
    static const char* const names[] = {"kept",        "kept before", "no statistics", "unreadable",
                                        "keeping off", "locked",      "later"};
    *os << names[static_cast<int>(end)];
}

}  // namespace tolvan::window

namespace tolvan::window::testing {

// Game `n`: two players, Kit collecting n.
inline std::string GameText(int n) {
    const std::string collected = std::to_string(n);
    return "Homeworld End Game Statistics\r\nNumber Of Players: 2\r\n\r\n"
           "Player Name: Kit\r\nTime Of Death: 0\r\nRU's Started: 1000\r\n"
           "RU's Collected: " +
           collected +
           "\r\nRU's Spent: 100\r\nTotal Acquired Ships: 1\r\nSCOUT: 1\r\n"
           "________________\r\n"
           "Player Name: Bo\r\nTime Of Death: 900\r\nRU's Started: 1000\r\n"
           "RU's Collected: 300\r\n________________\r\nEnd Of Statistics\r\n";
}

// Answers the window's questions as the case needs, and notes them: the answers given in
// turn, then `otherwise`; no text and no file name.
class ScriptedAsker final : public Asker {
  public:
    std::deque<bool> confirmations;
    bool otherwise = false;
    std::vector<std::string> questions;
    std::function<void()> confirmed;  // run as a question is answered

    bool Confirm(QWidget*, const QString&, const QString& question) override {
        questions.push_back(question.toStdString());
        if (confirmed) confirmed();
        if (confirmations.empty()) return otherwise;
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

class HistoryTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        historyFile_ = root_ + "history.sqlite";
        options_.history.file = historyFile_;
        options_.history.settle = kSettle;
        options_.history.busyTimeoutMs = 200;
        options_.history.retry = std::chrono::milliseconds(100);
        options_.history.reopen = std::chrono::milliseconds(100);
    }

    void TearDown() override {
        reader_.reset();
        WindowTest::TearDown();
    }

    void Made(Form1& form) override { Listen(form.History()); }

    // Notes how each of the keeper's looks ends, from now on.
    void Listen(GameHistory& history) {
        QObject::connect(&history, &GameHistory::looked, &history,
                         [this](const QString& name, const QString& digest, LookEnd end) {
                             looks_.push_back({name.toStdString(), digest.toStdString(), end});
                         });
    }

    // The digest of these bytes as the keeper tells it.
    static std::string DigestText(const std::string& bytes) {
        return history::HexText(history::DigestOf(bytes));
    }

    // How many looks at the file `name` have ended as `end` since the last ForgetLooks():
    // looks at these bytes, or at any for none.
    [[nodiscard]] int Looks(const std::string& name, LookEnd end,
                            const std::optional<std::string>& bytes = std::nullopt) const {
        const std::string digest = bytes ? DigestText(*bytes) : std::string();
        int count = 0;
        for (const SeenLook& look : looks_) {
            if (look.name == name && look.end == end && (!bytes || look.digest == digest)) {
                ++count;
            }
        }
        return count;
    }

    // How many looks at the file `name` have ended since the last ForgetLooks(), however.
    [[nodiscard]] int LooksAt(const std::string& name) const {
        int count = 0;
        for (const SeenLook& look : looks_) count += look.name == name ? 1 : 0;
        return count;
    }

    // Waits until `times` such looks have ended.
    bool LooksEnd(const std::string& name, LookEnd end,
                  const std::optional<std::string>& bytes = std::nullopt, int times = 1) {
        return QTest::qWaitFor([&] { return Looks(name, end, bytes) >= times; }, 10000);
    }

    void ForgetLooks() { looks_.clear(); }

    // Returns true once the keeper has handled everything handed to it before: the look at a
    // file that is not there ends at once, and after every look asked for before it.
    bool CaughtUp(GameHistory& history) {
        const std::string marker = root_ + "no such file " + std::to_string(++markers_) + ".txt";
        history.FileRead(marker);
        return QTest::qWaitFor(
            [&] {
                for (const SeenLook& look : looks_) {
                    if (look.name == marker) return true;
                }
                return false;
            },
            10000);
    }
    bool CaughtUp() { return CaughtUp(form_->History()); }

    // A connection of the test's own, for reading only, opened afresh each time: one opened
    // while the window was still making the file would go on seeing it empty. None while the
    // history cannot be read.
    history::History* Reader() {
        reader_.reset();
        history::OpenOptions options;
        options.access = history::Access::ReadOnly;
        history::Answer<std::unique_ptr<history::History>> opened =
            history::History::Open(historyFile_, files_, options);
        if (opened.ok) reader_ = std::move(opened.value);
        return reader_.get();
    }

    // Lets go of the test's own connection. On Windows an open connection keeps the file from
    // being moved aside, as another program's would, so a repair must not meet it.
    void CloseReader() { reader_.reset(); }

    // The kept games; -1 while there is no history to read.
    std::int64_t Kept() {
        history::History* reader = Reader();
        if (reader == nullptr) return -1;
        const history::Answer<std::int64_t> count = reader->CountGames("");
        return count.ok ? count.value : -1;
    }

    // Waits until `count` games are kept.
    bool KeptBecomes(std::int64_t count) {
        return QTest::qWaitFor([&] { return Kept() == count; }, 10000);
    }

    // The newest kept game, by modification and then by storing.
    std::optional<history::GameRow> Newest() {
        history::History* reader = Reader();
        if (reader == nullptr) return std::nullopt;
        history::GameQuery query;
        query.limit = 1;
        const history::Answer<std::vector<history::GameRow>> rows = reader->Games(query);
        if (!rows.ok || rows.value.empty()) return std::nullopt;
        return rows.value.front();
    }

    // True once a kept game holds these bytes.
    bool Holds(const std::string& bytes) {
        history::History* reader = Reader();
        if (reader == nullptr) return false;
        history::GameQuery query;
        query.limit = 1000000;
        const history::Answer<std::vector<history::GameRow>> rows = reader->Games(query);
        if (!rows.ok) return false;
        // Newest first: a test's own games come before those of a made history (of 1970).
        for (const history::GameRow& row : rows.value) {
            const history::Answer<std::optional<std::string>> kept = reader->GameBytes(row.id);
            if (kept.ok && kept.value && *kept.value == bytes) return true;
        }
        return false;
    }
    bool BecomesHeld(const std::string& bytes) {
        return QTest::qWaitFor([&] { return Holds(bytes); }, 10000);
    }

    std::string Bytes(std::int64_t id) {
        history::History* reader = Reader();
        if (reader == nullptr) return {};
        const history::Answer<std::optional<std::string>> bytes = reader->GameBytes(id);
        return bytes.ok && bytes.value ? *bytes.value : std::string();
    }

    // The game folder's statistics file.
    [[nodiscard]] std::string GameFile() const { return game_ + "Game_End_Stats.txt"; }

    // The usual start with a history: the settings file points at the game folder, whose
    // statistics file is game 1, and the window is on screen. True once game 1 is kept.
    [[nodiscard]] bool StartOnKeptGame() {
        WriteSettingsForGame();
        Write(GameFile(), GameText(1));
        Start();
        return KeptBecomes(1);
    }

    // Shorter than the program's own (about two seconds), which one test keeps.
    static constexpr std::chrono::milliseconds kSettle{250};
    std::string historyFile_;
    std::unique_ptr<history::History> reader_;

    struct SeenLook {
        std::string name;
        std::string digest;
        LookEnd end;
    };
    std::vector<SeenLook> looks_;
    int markers_ = 0;
};

}  // namespace tolvan::window::testing
