// Re-reading on the window's own events and on changes of the file on disk, and the rule that
// keeps a missing file from being reported over and over.

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/history_files.h"
#include "support/forwarding_files.h"
#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

using ReReadTest = WindowTest;

// The machine's files, noting for each file the most bytes that one read of it handed over,
// by whichever of the reading operations.
class ReadNotingFiles final : public test_support::ForwardingFiles {
  public:
    [[nodiscard]] platform::ReadOutcome ReadText(const std::string& name) const override {
        platform::ReadOutcome read = ForwardingFiles::ReadText(name);
        Note(name, read.text.size());
        return read;
    }
    [[nodiscard]] platform::StreamOutcome StreamLines(const std::string& name,
                                                      platform::LineSink& sink) const override {
        Counting counting(sink);
        platform::StreamOutcome read = ForwardingFiles::StreamLines(name, counting);
        Note(name, counting.bytes);
        return read;
    }
    [[nodiscard]] platform::BytesOutcome ReadBytes(const std::string& name) const override {
        platform::BytesOutcome read = ForwardingFiles::ReadBytes(name);
        Note(name, read.bytes.size());
        return read;
    }

    [[nodiscard]] std::size_t Most(const std::string& name) const {
        const std::lock_guard lock(mutex_);
        const auto it = most_.find(name);
        return it == most_.end() ? 0 : it->second;
    }

  private:
    class Counting final : public platform::LineSink {
      public:
        explicit Counting(platform::LineSink& sink) : sink_(sink) {}
        void Lines(std::string_view piece) override {
            bytes += piece.size();
            sink_.Lines(piece);
        }
        void NotUtf8(std::string (&toUtf8)(std::string_view)) override { sink_.NotUtf8(toUtf8); }
        std::size_t bytes = 0;

      private:
        platform::LineSink& sink_;
    };

    void Note(const std::string& name, std::size_t bytes) const {
        const std::lock_guard lock(mutex_);
        std::size_t& most = most_[name];
        most = std::max(most, bytes);
    }

    // Read on the keeper's thread too.
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::size_t> most_;
};

// Above the limit of what is read as a statistics file (the command line's too), a file is
// looked at and never read: the window reports it as it reports a missing file, with the
// command line's reason, once until the user acts, and its re-reads cost nothing.
TEST_F(ReReadTest, AFileAboveTheLimitIsReportedWithItsReasonAndNeverRead) {
    constexpr auto kLimit = static_cast<std::uintmax_t>(platform::kLargestBytesRead);
    const std::string big = "Player Name: Big\r\nRU's Collected: 7\r\n";
    const std::string refused =
        "File Not Found\r\nGame_End_Stats.txt: not a statistics file (too large)\r\nClick Setup";
    WriteSettingsForGame();
    const std::string file = game_ + "Game_End_Stats.txt";
    Write(file, big);
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);  // sparse: no room on disk
    ReadNotingFiles files;
    form_ = std::make_unique<Form1>(toolkit_, files, options_);
    form_->show();
    WaitUntilQuiet();
    CountReReads();
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"beep", "message:Error"}));
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0], (MessageCall{refused, "Error"}));
    EXPECT_EQ(form_->Record().PlayerCount, 0);
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_EQ(form_->GetCView(), tables::kNoView);

    for (const std::string& event : events_) RunWindowEvent(event);
    EXPECT_EQ(toolkit_.messages.size(), 1u);
    // The user acts: reported again.
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    ASSERT_EQ(toolkit_.messages.size(), 2u);
    EXPECT_EQ(toolkit_.messages[1], (MessageCall{refused, "Error"}));
    EXPECT_EQ(files.Most(file), 0u);

    // One byte above the limit is too large already; the limit itself is read and shown.
    const auto sized = [&](std::uintmax_t size) {
        return big + std::string(static_cast<std::size_t>(size) - big.size(), '\0');
    };
    Replace(file, sized(kLimit + 1));
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    EXPECT_EQ(toolkit_.messages.size(), 3u);
    Replace(file, sized(kLimit));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 0) == "Big"; }));
    EXPECT_EQ(Cell(1, 2), "7");
    EXPECT_EQ(toolkit_.messages.size(), 3u);
    EXPECT_EQ(files.Most(file), kLimit);
}

TEST_F(ReReadTest, EveryWindowEventReReadsTheFile) {
    // With the file missing, each re-read that may report shows the message, and the watcher
    // stays silent: the window event alone can have caused it.
    WriteSettingsForGame();
    Start();
    CountReReads();
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    std::size_t expected = 1;
    for (const std::string& event : events_) {
        QTest::mouseClick(ViewButton(0), Qt::LeftButton);  // the user acts; reads nothing
        EXPECT_EQ(toolkit_.messages.size(), expected);
        RunWindowEvent(event);
        EXPECT_EQ(toolkit_.messages.size(), ++expected) << event;
    }
}

TEST_F(ReReadTest, AFileRewrittenOnDiskShowsItsNewFiguresWithoutAClick) {
    WriteSettingsForGame();
    const std::string file = game_ + "Game_End_Stats.txt";
    Write(file, Fixture("two_players.txt"));
    Start();
    Replace(file, Fixture("two_players_later.txt"));  // as an editor or the game replaces it
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == "4000"; }));
    Write(file, Fixture("two_players.txt"));  // written in place into the new file
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == "2500"; }));
    Replace(file, Fixture("two_players_later.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == "4000"; }));
    ExpectTable({{1, 10, "3150"}, {2, 0, "Lo&Ren"}});
    EXPECT_TRUE(toolkit_.log.empty());
}

TEST_F(ReReadTest, AFileThatAppearsIsShownWithoutAClick) {
    WriteSettingsForGame();
    Start();
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 0) == "Kit"; }));
    EXPECT_EQ(form_->GetCView(), 0);
    EXPECT_EQ(form_->GetCurrentFile(), "Game_End_Stats.txt");
    EXPECT_EQ(toolkit_.messages.size(), 1u);
}

TEST_F(ReReadTest, AMissingFileIsReportedOnceUntilTheUserActsOrItIsFound) {
    WriteSettingsForGame();
    Form1& form = Start();
    CountReReads();
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    for (const std::string& event : events_) RunWindowEvent(event);
    EXPECT_EQ(toolkit_.messages.size(), 1u);

    // The user acts: Refresh reports again, and once only.
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    EXPECT_EQ(toolkit_.messages.size(), 2u);
    for (const std::string& event : events_) RunWindowEvent(event);
    EXPECT_EQ(toolkit_.messages.size(), 2u);

    // A view button is an act too: the next window event may report again.
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    RunWindowEvent("hidden and shown");
    EXPECT_EQ(toolkit_.messages.size(), 3u);

    // Found in between, then gone again: reported once more.
    const std::string file = game_ + "Game_End_Stats.txt";
    Write(file, Fixture("two_players.txt"));
    RunWindowEvent("activated");
    EXPECT_EQ(form.GetCurrentFile(), "Game_End_Stats.txt");
    EXPECT_EQ(Cell(1, 0), "Kit");
    std::filesystem::remove(file);
    RunWindowEvent("uncovered");
    EXPECT_EQ(toolkit_.messages.size(), 4u);
    RunWindowEvent("hidden and shown");
    EXPECT_EQ(toolkit_.messages.size(), 4u);
    const std::vector<std::string> beepThenMessage{"beep", "message:Error"};
    for (std::size_t i = 0; i + 1 < toolkit_.log.size(); i += 2) {
        EXPECT_EQ(std::vector<std::string>(toolkit_.log.begin() + static_cast<long>(i),
                                           toolkit_.log.begin() + static_cast<long>(i) + 2),
                  beepThenMessage);
    }
}

TEST_F(ReReadTest, EventsWhileTheMessageIsOpenRaiseNoSecondMessage) {
    WriteSettingsForGame();
    Form1& form = Start();
    CountReReads();
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    // Inside the message box the toolkit's own event loop runs: the window is uncovered and
    // activated again, and the file's folder changes.
    int nested = 0;
    toolkit_.whileMessageOpen = [&] {
        ++nested;
        form.hide();
        form.show();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&form, &activate);
        Write(game_ + "other.txt", "x");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    };
    const int before = reReads_;
    QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
    // The re-read held back while the box was open runs after it and reports nothing.
    WaitUntilQuiet();
    EXPECT_GT(reReads_, before);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(toolkit_.nestedBoxes, 0);
    EXPECT_EQ(toolkit_.messages.size(), 2u);
}

TEST_F(ReReadTest, AReReadAskedForDuringTheSetupBoxWaitsUntilItIsClosed) {
    WriteSettingsForGame();
    Form1& form = Start();
    CountReReads();
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    toolkit_.whileInputOpen = [&] {
        form.hide();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    };
    const int before = reReads_;
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);  // Setup is an act; then Cancel
    WaitUntilQuiet();
    EXPECT_GT(reReads_, before);
    EXPECT_EQ(toolkit_.nestedBoxes, 0);
    EXPECT_EQ(toolkit_.log, (std::vector<std::string>{"beep", "message:Error", "input:Setup",
                                                      "beep", "message:Error"}));
}

TEST_F(ReReadTest, AFileChangedWhileTheSetupBoxIsOpenIsShownOnceItIsClosed) {
    // Nothing but the closing of the box re-reads here: the window is neither shown again nor
    // activated, and the watcher told of the change while the box was open.
    Form1& form = StartOnGame();
    ASSERT_EQ(Cell(1, 2), "2500");
    toolkit_.whileInputOpen = [&] {
        Replace(game_ + "Game_End_Stats.txt", Fixture("two_players_later.txt"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.ReReadPending(); }));
        QTest::qWait(100);  // the queued re-read meets the open box and waits
        EXPECT_TRUE(form.ReReadPending());
        EXPECT_EQ(Cell(1, 2), "2500");
    };
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);  // then Cancel
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == "4000"; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.ReReadPending(); }));
    EXPECT_EQ(toolkit_.log, std::vector<std::string>{"input:Setup"});
}

TEST_F(ReReadTest, TheWatchFollowsTheOpenedFileAndTheFolder) {
    WriteSettingsForGame();
    Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
    Write(game_ + "Ann_DIED_STATS.txt", Fixture("two_players.txt"));
    Form1& form = Start();
    // The watcher holds the name in Qt's form, with "/" on Windows too.
    const auto watched = [&form] {
        return QDir::toNativeSeparators(form.Watcher().WatchedFile()).toStdString();
    };
    EXPECT_EQ(watched(), game_ + "Game_End_Stats.txt");
    form.OpenFile("Ann_DIED_STATS.txt");
    EXPECT_EQ(watched(), game_ + "Ann_DIED_STATS.txt");
    Replace(game_ + "Ann_DIED_STATS.txt", Fixture("two_players_later.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == "4000"; }));
    toolkit_.answers = {SubFolder("elsewhere")};
    QTest::mouseClick(Button("CmdSetup"), Qt::LeftButton);
    EXPECT_EQ(watched(), SubFolder("elsewhere") + "Ann_DIED_STATS.txt");
}

}  // namespace
}  // namespace tolvan::window::testing
