#include "platform/default_paths.h"

namespace tolvan::platform {

namespace {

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
    std::string folder(home);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder + ".wine/drive_c/Sierra/HomeWorld/";
}

}  // namespace tolvan::platform
