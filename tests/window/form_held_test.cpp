// A statistics file that another program holds for a moment without sharing it (the game
// writing it, a copy): the table on screen stays, the caption says why, and the file is tried
// again until it is free and its new table is shown.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/history_files.h"
#include "support/forwarding_files.h"
#include "window/window_test_support.h"

#ifdef _WIN32
#include <filesystem>

#include "platform/windows_api.h"
#endif

namespace tolvan::window::testing {
namespace {

// The machine's files, except that while `held` names a file, each read of it fails as a
// read of a file another program holds: Linux locks no file against reading, so there the
// refusal is told by this file system.
class HoldingFiles final : public test_support::ForwardingFiles {
  public:
    [[nodiscard]] platform::BytesOutcome ReadBytes(const std::string& name) const override {
        if (name == held) {
            ++refused;
            platform::BytesOutcome out;
            out.error = "in use by another program";
            out.forNow = true;
            return out;
        }
        return ForwardingFiles::ReadBytes(name);
    }

    std::string held;
    mutable std::atomic<int> refused = 0;
};

class HeldFileTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
#ifndef _WIN32
        windowFiles_ = &holding_;
#endif
        file_ = game_ + "Game_End_Stats.txt";
    }

    void TearDown() override {
        LetGo();
        WindowTest::TearDown();
    }

    // Another program opens the file without sharing it and writes `bytes` into it. On
    // Windows that is a real open with no sharing, which refuses every other open.
    void HoldAndWrite(const std::string& bytes) {
#ifdef _WIN32
        const std::filesystem::path path(std::u8string(file_.begin(), file_.end()));
        handle_ = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle_, INVALID_HANDLE_VALUE) << ::GetLastError();
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                nullptr));
        ASSERT_EQ(written, bytes.size());
        ASSERT_TRUE(::SetEndOfFile(handle_));
#else
        holding_.held = file_;
        Write(file_, bytes);
#endif
    }

    // The other program closes the file.
    void LetGo() {
#ifdef _WIN32
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
#else
        holding_.held.clear();
#endif
    }

    HoldingFiles holding_;
    std::string file_;
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

// Kit's collected RUs in two_players.txt and in two_players_later.txt (tests/data/window).
TEST_F(HeldFileTest, TheTableStaysWhileTheFileIsHeldAndTheNewOneFollows) {
    const std::string plain = "Tolvan Viewer v1.2  \\Game_End_Stats.txt";
    const std::string waiting =
        plain + "  (cannot be read now: in use by another program; trying again)";
    StartOnGame();
    CountReReads();
    ASSERT_EQ(Cell(1, 2), "2500");
    ASSERT_EQ(Caption(), plain);
    ASSERT_TRUE(toolkit_.messages.empty());

    struct Round {
        std::string way;  // what re-reads the held file: Refresh, or a window event
        const char* fixture;
        const char* collected;  // Kit's, once the file is free again
    };
    const std::vector<Round> rounds = {
        {"Refresh", "two_players_later.txt", "4000"},  {events_[0], "two_players.txt", "2500"},
        {events_[1], "two_players_later.txt", "4000"}, {events_[2], "two_players.txt", "2500"},
        {events_[3], "two_players_later.txt", "4000"},
    };
    std::string shown = "2500";
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.way);
        HoldAndWrite(Fixture(round.fixture));
        if (round.way == "Refresh") {
            QTest::mouseClick(Button("CmdRefresh"), Qt::LeftButton);
        } else {
            RunWindowEvent(round.way);
        }
        // The old table, whole, and why it is not renewed; no message box, no beep.
        EXPECT_EQ(Caption(), waiting);
        ExpectTable({{1, 0, "Kit"}, {1, 2, shown.c_str()}, {2, 0, "Lo&Ren"}, {2, 2, "900"}});
        EXPECT_EQ(form_->Record().PlayerCount, 2);
        EXPECT_TRUE(toolkit_.log.empty());
        // Tried again by itself, and still the old table while the file is held.
        const int before = reReads_;
        EXPECT_TRUE(QTest::qWaitFor([&] { return reReads_ > before + 1; }));
        EXPECT_EQ(Caption(), waiting);
        EXPECT_EQ(Cell(1, 2), shown);

        LetGo();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(1, 2) == round.collected; }));
        shown = round.collected;
        EXPECT_EQ(Caption(), plain);
        ExpectTable({{1, 0, "Kit"}, {2, 0, "Lo&Ren"}, {2, 2, "900"}});
        EXPECT_TRUE(toolkit_.log.empty());
    }
#ifndef _WIN32
    EXPECT_GT(holding_.refused.load(), 2 * static_cast<int>(rounds.size()));
#endif
}

}  // namespace
}  // namespace tolvan::window::testing
