#include "platform/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tolvan::platform::system {

namespace fs = std::filesystem;

File OpenFile(const fs::path& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode));
}

namespace {

// The reasons of a failed open that the same open may not meet a moment later: the file is
// busy (a lock, a program being run from it), the call was interrupted, or the process or the
// system has run out of open files. A refused permission or a missing file stays until
// someone acts.
bool ForNow(int error) {
    switch (error) {
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
        case EBUSY:
        case ETXTBSY:
        case EINTR:
        case EMFILE:
        case ENFILE:
            return true;
        default:
            return false;
    }
}

}  // namespace

File OpenForBytes(const fs::path& path, OpenFailure& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    File file(fd < 0 ? nullptr : ::fdopen(fd, "rb"));
    const int error = errno;
    if (fd >= 0 && !file) ::close(fd);
    if (!file) failure = {std::strerror(error), ForNow(error)};
    return file;
}

unsigned ProcessNumber() {
    return static_cast<unsigned>(::getpid());
}

bool SyncToDisk(std::FILE* file) {
    // fsync sees only what has left the stream's buffer, so callers flush first.
    return ::fsync(fileno(file)) == 0;
}

void CarryOverPermissions(const fs::path& target, const fs::path& temporary) {
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old)) {
        fs::permissions(temporary, old.permissions(), fs::perm_options::replace, ec);
    }
}

std::error_code ReplaceTarget(const fs::path& temporary, const fs::path& target) {
    std::error_code ec;
    fs::rename(temporary, target, ec);
    return ec;
}

namespace {

// A second name for the file, then the first one taken away: a link fails just as the rename
// does where `target` is there, so no file is replaced in between. Only the old name may be
// left should the last step fail; the new one is taken away again then.
int MoveByLink(const char* source, const char* target) {
    if (::link(source, target) != 0) return errno;
    if (::unlink(source) == 0) return 0;
    const int error = errno;
    (void)::unlink(target);
    return error;
}

}  // namespace

// The system's own rename that never replaces (renameat2 with RENAME_NOREPLACE), for no look
// at the target before a rename can tell that nothing came there meanwhile.
std::string MoveNotReplacing(const fs::path& source, const fs::path& target,
                             const std::string& targetName) {
    int error = 0;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
    }
    // A file system without it says so (a network share, an older kernel).
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        error = MoveByLink(source.c_str(), target.c_str());
    }
#else
    error = MoveByLink(source.c_str(), target.c_str());
#endif
    if (error == 0) return {};
    if (error == EEXIST) return targetName + " is there already";
    return std::error_code(error, std::generic_category()).message();
}

// unlink refuses a folder, where std::filesystem::remove would take an empty one.
std::string RemoveFile(const fs::path& path) {
    if (::unlink(path.c_str()) == 0) return {};
    return std::error_code(errno, std::generic_category()).message();
}

FileFacts FactsOf(std::FILE* file) {
    struct stat facts {};
    if (::fstat(::fileno(file), &facts) != 0) return {};
    return FactsOfStat(facts);
}

}  // namespace tolvan::platform::system
