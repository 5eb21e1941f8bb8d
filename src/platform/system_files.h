#pragma once

// The few calls on files that each system makes its own way, for the local file system; each
// system's are in a file of their own (system_files_posix.cpp, system_files_windows.cpp).

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace tolvan::platform::system {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// fopen of a path, a name beyond the ANSI code page included.
[[nodiscard]] File OpenFile(const std::filesystem::path& path, const char* mode);

// Why a file could not be opened: the system's reason, and whether it may pass shortly (another
// program holds the file without sharing it, the system is short of open files).
struct OpenFailure {
    std::string why;
    bool forNow = false;
};

// The file opened for reading its bytes, without waiting should a pipe have taken its place;
// null with `failure` told why when it cannot be opened.
[[nodiscard]] File OpenForBytes(const std::filesystem::path& path, OpenFailure& failure);

// This process's number, so that two running copies never share a temporary file.
[[nodiscard]] unsigned ProcessNumber();

// True once what was written to the open file has reached the disk.
[[nodiscard]] bool SyncToDisk(std::FILE* file);

// Gives `temporary` the permissions of `target` where the system keeps them, so a file the user
// made private stays so.
void CarryOverPermissions(const std::filesystem::path& target,
                          const std::filesystem::path& temporary);

// Puts `temporary` in the place of `target` in one step.
[[nodiscard]] std::error_code ReplaceTarget(const std::filesystem::path& temporary,
                                            const std::filesystem::path& target);

// Moves `source` to `target` in one step, never onto a file that is there (`targetName` names
// it in the error); empty when moved, else why not.
[[nodiscard]] std::string MoveNotReplacing(const std::filesystem::path& source,
                                           const std::filesystem::path& target,
                                           const std::string& targetName);

// Removes the file `path`, never a folder; empty when removed, else why not.
[[nodiscard]] std::string RemoveFile(const std::filesystem::path& path);

// What one look at an open file tells.
struct FileFacts {
    bool known = false;  // false when the system could not tell
    bool folder = false;
    bool regular = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970-01-01 UTC
};
[[nodiscard]] FileFacts FactsOf(std::FILE* file);

// The facts of what the system's fstat gave, of whichever of its structs.
template <typename Stat>
[[nodiscard]] FileFacts FactsOfStat(const Stat& facts) {
    FileFacts out;
    out.known = true;
    out.folder = (facts.st_mode & S_IFMT) == S_IFDIR;
    out.regular = (facts.st_mode & S_IFMT) == S_IFREG;
    out.size = static_cast<std::int64_t>(facts.st_size);
    out.modified = static_cast<std::int64_t>(facts.st_mtime);
    return out;
}

}  // namespace tolvan::platform::system
