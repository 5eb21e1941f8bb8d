// tolvan-viewer.exe is a window program, which Windows starts without a console: its
// command-line modes still write into the console of the prompt they are started from, and
// without a console anywhere they write nowhere and end as they would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/windows_api.h"
#include "support/run_program.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

const std::string kViewer = TOLVAN_VIEWER_PROGRAM;
const std::string kStats = TOLVAN_STATS_PROGRAM;
const fs::path kSamples = TOLVAN_SAMPLES_DIR;

// A console of the test's own, as a prompt has one, for the program to write into; the
// test's standard handles are put back afterwards.
class ConsoleTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const DWORD which : kStandard) saved_.push_back(::GetStdHandle(which));
        ::FreeConsole();
        ASSERT_TRUE(::AllocConsole());
        dir_ = fs::path(testing::TempDir()) /
               ("tolvan_console_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ::FreeConsole();
        for (std::size_t i = 0; i < saved_.size(); ++i) ::SetStdHandle(kStandard[i], saved_[i]);
        fs::remove_all(dir_);
    }

    // Starts the viewer as a prompt starts a window program: with no standard handles, and
    // with or without the console; its exit status.
    [[nodiscard]] int Run(const std::vector<std::string>& args, bool withConsole,
                          const std::string& program = kViewer) const {
        std::wstring commandLine =
            test_support::QuotedArgument(test_support::Utf8Path(program).native());
        for (const std::string& arg : args) {
            commandLine +=
                L" " + test_support::QuotedArgument(test_support::Utf8Path(arg).native());
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;  // each of them null
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(test_support::Utf8Path(program).c_str(), commandLine.data(), nullptr,
                              nullptr, FALSE, withConsole ? 0 : DETACHED_PROCESS, nullptr,
                              dir_.c_str(), &startup, &process)) {
            return -1;
        }
        ::WaitForSingleObject(process.hProcess, 60000);
        DWORD code = 0;
        const bool ended = ::GetExitCodeProcess(process.hProcess, &code) && code != STILL_ACTIVE;
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return ended ? static_cast<int>(code) : -1;
    }

    // The console's text, its rows joined by LF with the blanks at their ends cut.
    [[nodiscard]] static std::string ConsoleText() {
        const HANDLE console =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO info{};
        std::string text;
        if (console != INVALID_HANDLE_VALUE && ::GetConsoleScreenBufferInfo(console, &info)) {
            std::string row(static_cast<std::size_t>(info.dwSize.X), ' ');
            for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
                DWORD read = 0;
                ::ReadConsoleOutputCharacterA(console, row.data(), static_cast<DWORD>(row.size()),
                                              COORD{0, y}, &read);
                text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
            }
        }
        if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
        return text;
    }

    // The console's characters as it shows them, its rows joined by LF with the blanks at
    // their ends cut.
    [[nodiscard]] static std::wstring ConsoleCharacters() {
        const HANDLE console =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO info{};
        std::wstring text;
        if (console != INVALID_HANDLE_VALUE && ::GetConsoleScreenBufferInfo(console, &info)) {
            std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
            for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
                DWORD read = 0;
                ::ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(row.size()),
                                              COORD{0, y}, &read);
                text += row.substr(0, row.find_last_not_of(L' ') + 1) + L"\n";
            }
        }
        if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
        return text;
    }

    static constexpr DWORD kStandard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    std::vector<HANDLE> saved_;
    fs::path dir_;
};

TEST_F(ConsoleTest, AWindowProgramWritesIntoTheConsoleOfThePromptItStartedFrom) {
    EXPECT_EQ(Run({"--version"}, true), 0);
    // An error line, on standard error.
    EXPECT_EQ(Run({"--csv", "99", (kSamples / "Game_End_Stats.txt").string()}, true), 2);
    const std::string text = ConsoleText();
    EXPECT_NE(text.find("Tolvan Viewer " TOLVAN_VERSION "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("tolvan-viewer: "), std::string::npos) << text;
}

// A console of code page 437, as a player's is, shows names beyond ASCII as they are, in the
// rows and in the error lines of both programs.
TEST_F(ConsoleTest, NamesBeyondAsciiShowAsTheyAreInAConsole) {
    const fs::path game = dir_ / u8"Andr\u00e9.txt";
    {
        std::ofstream out(game, std::ios::binary);
        out << "Player Name: Andr\xc3\xa9\r\nRU's Collected: 1500\r\n";
    }
    const std::u8string gameName = game.u8string();
    const std::u8string missing = (dir_ / u8"J\u00f6rg.txt").u8string();
    for (const std::string& program : {kViewer, kStats}) {
        SCOPED_TRACE(program);
        ASSERT_TRUE(::FreeConsole());
        ASSERT_TRUE(::AllocConsole());
        ASSERT_TRUE(::SetConsoleOutputCP(437));
        EXPECT_EQ(Run({"--csv", "0", std::string(gameName.begin(), gameName.end())}, true, program),
                  0);
        EXPECT_NE(Run({"--csv", "0", std::string(missing.begin(), missing.end())}, true, program),
                  0);
        const std::wstring text = ConsoleCharacters();
        EXPECT_NE(text.find(L"\nAndr\u00e9,"), std::wstring::npos);
        // A long path may wrap onto the next row.
        std::wstring flat = text;
        std::erase(flat, L'\n');
        EXPECT_NE(flat.find(L"J\u00f6rg.txt"), std::wstring::npos);
        EXPECT_EQ(text.find(L"\u251c"), std::wstring::npos) << "UTF-8 shown in code page 437";
    }
}

// --import's progress line is taken back before its closing line, by a sequence the console
// takes or by spaces: the console never shows the sequence itself.
TEST_F(ConsoleTest, ImportLeavesNoRawSequenceInTheConsole) {
    const std::u8string history = (dir_ / "history.sqlite").u8string();
    EXPECT_EQ(Run({"--import", kSamples.string(), "--history",
                   std::string(history.begin(), history.end())},
                  true),
              0);
    const std::wstring text = ConsoleCharacters();
    EXPECT_EQ(text.find(L"[K"), std::wstring::npos) << "a raw sequence";
    EXPECT_EQ(text.find(L'\x1b'), std::wstring::npos);
    EXPECT_EQ(text.find(L'\u2190'), std::wstring::npos);
    EXPECT_EQ(text.find(L"seen "), std::wstring::npos) << "the progress line stayed";
    EXPECT_NE(text.find(L"added "), std::wstring::npos);
}

// As from Explorer: neither the program nor the one that starts it has a console.
TEST_F(ConsoleTest, WithoutAConsoleItWritesNowhereAndEndsAsItWould) {
    ASSERT_TRUE(::FreeConsole());
    EXPECT_EQ(Run({"--version"}, false), 0);
    EXPECT_EQ(Run({"--csv", "99", (kSamples / "Game_End_Stats.txt").string()}, false), 2);
    EXPECT_EQ(Run({"--csv", "0", (kSamples / "Game_End_Stats.txt").string()}, false), 0);
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace tolvan
