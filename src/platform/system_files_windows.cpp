#include "platform/system_files.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/windows_api.h"

namespace tolvan::platform::system {

namespace fs = std::filesystem;

namespace {

// errno for the system's reason, as the C library gives it for a file it cannot open.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        default:
            return EIO;
    }
}

// The file opened for reading, or null with the system's reason in `error`. A file the
// program reads stays free for others to replace, rename or remove meanwhile, as the game does
// when it writes its statistics again: shared for reading, writing and deleting, where the C
// library shares no deleting and so makes the game's replacement fail.
File OpenForReading(const fs::path& path, const char* mode, DWORD& error) {
    error = ERROR_SUCCESS;
    std::wstring wideMode(mode, mode + std::strlen(mode));
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = ::GetLastError();
        errno = ErrnoOf(error);
        return File(nullptr);
    }
    const bool binary = std::strchr(mode, 'b') != nullptr;
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle),
                                   _O_RDONLY | (binary ? _O_BINARY : _O_TEXT));
    if (fd < 0) {
        ::CloseHandle(handle);
        error = ERROR_TOO_MANY_OPEN_FILES;
        errno = EMFILE;
        return File(nullptr);
    }
    std::FILE* file = _wfdopen(fd, wideMode.c_str());
    if (file == nullptr) {
        error = ERROR_TOO_MANY_OPEN_FILES;
        errno = EMFILE;
        _close(fd);
    }
    return File(file);
}

}  // namespace

File OpenFile(const fs::path& path, const char* mode) {
    if (mode[0] != 'r') {
        const std::wstring wideMode(mode, mode + std::strlen(mode));
        return File(_wfopen(path.c_str(), wideMode.c_str()));
    }
    DWORD error = ERROR_SUCCESS;
    return OpenForReading(path, mode, error);
}

// Windows has no pipes in the file system's folders to wait on. A file another program opened
// without sharing it (the game while it writes, an editor, a copy) refuses every other open
// until that program lets go of it: that passes, as does running short of open files.
File OpenForBytes(const fs::path& path, OpenFailure& failure) {
    DWORD error = ERROR_SUCCESS;
    File file = OpenForReading(path, "rb", error);
    if (file) return file;
    switch (error) {
        case ERROR_SHARING_VIOLATION:
            failure = {"in use by another program", true};
            break;
        case ERROR_LOCK_VIOLATION:
            failure = {"locked by another program", true};
            break;
        case ERROR_TOO_MANY_OPEN_FILES:
            failure = {std::strerror(EMFILE), true};
            break;
        default:
            failure = {std::strerror(ErrnoOf(error)), false};
            break;
    }
    return file;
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

// Without MOVEFILE_REPLACE_EXISTING the system's move fails where the target exists, in the
// same step as the move, so nothing that comes there meanwhile is replaced.
std::string MoveNotReplacing(const fs::path& source, const fs::path& target,
                             const std::string& targetName) {
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return targetName + " is there already";
    }
    return std::error_code(static_cast<int>(error), std::system_category()).message();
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
