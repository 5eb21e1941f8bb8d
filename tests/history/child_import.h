#pragma once

// An import run by the program import_child in a process of its own, for the tests that kill
// one at any moment or run two at once.

#include <cstddef>
#include <string>
#include <vector>

#include "support/run_program.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace tolvan::history::test {

class ChildImport {
  public:
    ChildImport(const std::string& history, const std::vector<std::string>& paths,
                std::size_t batchFiles) {
        std::vector<std::string> args = {kProgram, history, std::to_string(batchFiles)};
        args.insert(args.end(), paths.begin(), paths.end());
#ifdef _WIN32
        std::wstring commandLine;
        for (const std::string& arg : args) {
            commandLine +=
                (commandLine.empty() ? L"" : L" ") +
                tolvan::test_support::QuotedArgument(tolvan::test_support::Utf8Path(arg).native());
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        started_ = ::CreateProcessW(tolvan::test_support::Utf8Path(kProgram).c_str(),
                                    commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &process_) != 0;
#else
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        started_ =
            ::posix_spawn(&pid_, kProgram.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
#endif
    }
    ~ChildImport() {
        if (!started_) return;
        if (!ended_) {
            Kill();
            Wait();
        }
#ifdef _WIN32
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
#endif
    }
    ChildImport(const ChildImport&) = delete;
    ChildImport& operator=(const ChildImport&) = delete;

    [[nodiscard]] bool Started() const {
        return started_;
    }

    // Ends it at once, wherever it is, as a crash or a power cut would.
    void Kill() {
        if (!started_ || ended_) return;
        killed_ = true;
#ifdef _WIN32
        ::TerminateProcess(process_.hProcess, 137);
#else
        ::kill(pid_, SIGKILL);
#endif
    }

    // Waits for its end: its exit status, or -1 when it did not end by itself.
    int Wait() {
        if (!started_) return -1;
        ended_ = true;
#ifdef _WIN32
        DWORD code = 0;
        if (::WaitForSingleObject(process_.hProcess, INFINITE) != WAIT_OBJECT_0 ||
            !::GetExitCodeProcess(process_.hProcess, &code) || killed_) {
            return -1;
        }
        return static_cast<int>(code);
#else
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
#endif
    }

  private:
    inline static const std::string kProgram = TOLVAN_IMPORT_CHILD;
    bool started_ = false;
    bool ended_ = false;
    bool killed_ = false;
#ifdef _WIN32
    PROCESS_INFORMATION process_{};
#else
    pid_t pid_ = -1;
#endif
};

}  // namespace tolvan::history::test
