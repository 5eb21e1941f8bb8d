/*
 * Splits a path at its last separator into folder and name.
 */
#include "history/file_names.h"

namespace tolvan::history {

namespace {

std::size_t LastSeparator(const std::string& path) {
#ifdef _WIN32
    return path.find_last_of("/\\");
#else
    return path.rfind('/');
#endif
}

}  // namespace

std::string BaseName(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string FolderOf(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    if (at == std::string::npos) return {};
    // A separator at the very start is itself the folder: "/x" gives "/", while "/a/x" gives "/a"
    // without the final slash.
    return at == 0 ? path.substr(0, 1) : path.substr(0, at);
}

}  // namespace tolvan::history
