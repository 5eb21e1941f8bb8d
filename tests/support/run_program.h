#pragma once

// Runs a program with arguments in a given working directory and collects its output and
// exit status, for the tests that run the built programs.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "support/scratch_folder.h"
#include "support/whole_file.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tolvan::test_support {

struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// A path from a UTF-8 name; a plain string would be read in the ANSI code page on Windows.
inline std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

#ifdef _WIN32
// One argument quoted so that the C runtime and CommandLineToArgvW read it back as it is:
// backslashes count only before a quote, where each is doubled.
inline std::wstring QuotedArgument(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}
#endif

// Output goes to files beside (not inside) the working directory, so the directory shows
// exactly what the program left there; they are gone once read. Every name is UTF-8; on
// Windows the program gets its arguments as the UTF-16 command line a user's shell would give it.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& workDir) {
    std::filesystem::path outPath = workDir;
    outPath += ".out";
    std::filesystem::path errPath = workDir;
    errPath += ".err";
    ProgramRun run;
#ifdef _WIN32
    std::wstring commandLine = QuotedArgument(Utf8Path(program).native());
    for (const std::string& arg : args)
        commandLine += L" " + QuotedArgument(Utf8Path(arg).native());

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    DWORD error = 0;  // the first call that failed, so that a test says why nothing ran
    auto open = [&](const wchar_t* path, DWORD access, DWORD disposition) {
        const HANDLE handle =
            ::CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && error == 0) error = ::GetLastError();
        return handle;
    };
    const HANDLE out = open(outPath.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = open(errPath.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE in = open(L"NUL", GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const bool started =
        error == 0 &&
        ::CreateProcessW(Utf8Path(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                         nullptr, workDir.c_str(), &startup, &process);
    if (!started && error == 0) error = ::GetLastError();
    if (started) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (::GetExitCodeProcess(process.hProcess, &code)) run.status = static_cast<int>(code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    for (const HANDLE handle : {out, err, in}) {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    if (!started) {
        run.err = "the program was not started: system error " + std::to_string(error);
        return run;
    }
#else
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(workDir.c_str()) != 0 || !std::freopen(outPath.c_str(), "wb", stdout) ||
            !std::freopen(errPath.c_str(), "wb", stderr)) {
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
        run.status = WEXITSTATUS(wstatus);
    }
#endif
    run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    std::error_code ec;
    std::filesystem::remove(outPath, ec);
    std::filesystem::remove(errPath, ec);
    return run;
}

// A folder of a test's own to run programs in: an empty working directory "work" inside a
// scratch folder, so that a program finds no settings file of the machine and what it leaves
// can be seen. It goes with all it holds.
class ProgramFolder {
  public:
    explicit ProgramFolder(const std::string& prefix) : scratch_(prefix) {
        std::filesystem::create_directory(Work());
    }

    [[nodiscard]] const std::filesystem::path& Root() const { return scratch_.Path(); }
    [[nodiscard]] std::filesystem::path Work() const { return Root() / "work"; }

    [[nodiscard]] ProgramRun Run(const std::string& program,
                                 const std::vector<std::string>& args) const {
        return RunProgram(program, args, Work());
    }

  private:
    ScratchFolder scratch_;
};

}  // namespace tolvan::test_support
