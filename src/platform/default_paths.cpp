/*
 * Composes the names as plain text with "/", asking the file system only in LinuxFirstRunFolder,
 * to choose between two folders.
 */
#include "platform/default_paths.h"

namespace tolvan::platform {

namespace {

// Leaves exactly one "/" at the end: "/home/ann//" gives "/home/ann/", and "/" stays "/". An empty
// name stays empty, because a "/" added to it would move a relative name to the root.
std::string WithSlash(std::string_view folder) {
    std::string out(folder);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    if (!out.empty() && out.back() != '/') out.push_back('/');
    return out;
}

}  // namespace

std::string XdgHistoryFile(std::string_view xdgDataHome, std::string_view home) {
    const std::string_view kTail = "tolvan-viewer/history.sqlite";
    if (xdgDataHome.starts_with('/')) return WithSlash(xdgDataHome) + std::string(kTail);
    return WithSlash(home) + ".local/share/" + std::string(kTail);
}

std::string WineFirstRunFolder(std::string_view home) {
    return WithSlash(home) + ".wine/drive_c/Sierra/HomeWorld/";
}

std::string LinuxFirstRunFolder(std::string_view home, const AllFiles& files,
                                std::string_view statsFile) {
    std::string wine = WineFirstRunFolder(home);
    if (files.IsFolder(wine)) return wine;
    std::string native = WithSlash(home) + ".homeworld/";
    return files.Exists(native + std::string(statsFile)) ? native : wine;
}

}  // namespace tolvan::platform
