/*
 * Wraps POSIX calls and std::filesystem for opening, syncing, replacing, moving, removing and
 * inspecting files. The pieces fit a write to a temporary file that is synced, given the target's
 * permissions and then renamed over it. Where a message is returned, an empty one means success.
 */
#include "platform/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tolvan::platform::system {

namespace fs = std::filesystem;

File OpenFile(const fs::path& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode));
}

File OpenForBytes(const fs::path& path) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    File file(fd < 0 ? nullptr : ::fdopen(fd, "rb"));
    // Once fdopen succeeds the stream owns fd, so it is closed here only when no stream took it.
    if (fd >= 0 && !file) ::close(fd);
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

std::string MoveNotReplacing(const fs::path& source, const fs::path& target,
                             const std::string& targetName) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        return targetName + " is there already";
    }
    fs::rename(source, target, ec);
    return ec ? ec.message() : std::string();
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
