#include "platform/system_files.h"

#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/windows_api.h"

namespace tolvan::platform::system {

namespace fs = std::filesystem;

File OpenFile(const fs::path& path, const char* mode) {
    std::wstring wideMode(mode, mode + std::strlen(mode));
    return File(_wfopen(path.c_str(), wideMode.c_str()));
}

// Windows has no pipes in the file system's folders to wait on.
File OpenForBytes(const fs::path& path) {
    return OpenFile(path, "rb");
}

unsigned ProcessNumber() {
    return static_cast<unsigned>(_getpid());
}

bool SyncToDisk(std::FILE* file) {
    return ::_commit(::_fileno(file)) == 0;
}

// Windows keeps no more than a read-only mark there, and a temporary file that carried it
// could not be removed after a failed move.
void CarryOverPermissions(const fs::path&, const fs::path&) {}

// The C library's rename onto an existing file fails on Windows; the system's replacing move
// does it, and returns only once the move has reached the disk.
std::error_code ReplaceTarget(const fs::path& temporary, const fs::path& target) {
    if (::MoveFileExW(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

// Without MOVEFILE_REPLACE_EXISTING the move fails where the target exists.
std::string MoveNotReplacing(const fs::path& source, const fs::path& target, const std::string&) {
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
    return std::error_code(static_cast<int>(::GetLastError()), std::system_category()).message();
}

// DeleteFileW refuses a folder, where std::filesystem::remove would take an empty one.
std::string RemoveFile(const fs::path& path) {
    if (::DeleteFileW(path.c_str())) return {};
    return std::error_code(static_cast<int>(::GetLastError()), std::system_category()).message();
}

FileFacts FactsOf(std::FILE* file) {
    struct _stat64 facts {};
    if (_fstat64(_fileno(file), &facts) != 0) return {};
    return FactsOfStat(facts);
}

}  // namespace tolvan::platform::system
