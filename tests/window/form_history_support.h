#pragma once

// The main window with a history of games: a real history database in the test's folder, read
// by the test through its own connection, and statistics files of games told apart by their
// figures.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "history/history.h"
#include "window/window_test_support.h"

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

class HistoryTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        historyFile_ = root_ + "history.sqlite";
        options_.history.file = historyFile_;
        options_.history.settle = kSettle;
        options_.history.busyTimeoutMs = 200;
        options_.history.retry = std::chrono::milliseconds(100);
    }

    void TearDown() override {
        reader_.reset();
        WindowTest::TearDown();
    }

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

    // Long enough past the settling time that a file that was going to be kept is kept.
    static void PastSettling() { QTest::qWait(static_cast<int>(3 * kSettle.count())); }

    static constexpr std::chrono::milliseconds kSettle{600};
    std::string historyFile_;
    std::unique_ptr<history::History> reader_;
};

}  // namespace tolvan::window::testing
