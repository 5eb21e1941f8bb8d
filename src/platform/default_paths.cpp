#include "platform/default_paths.h"

#include <cstdlib>
#include <filesystem>

#include "platform/local_file_system.h"
#include "stats/game_files.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace tolvan::platform {

namespace {

#ifndef _WIN32
// The home folder: $HOME, or the account's entry when the variable is unset or empty (as for
// programs started by some service managers).
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}
#endif

}  // namespace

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

std::string DefaultHistoryFile() {
#ifdef _WIN32
    namespace fs = std::filesystem;
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    fs::path folder;
    if (local != nullptr && *local != L'\0') {
        folder = local;
    } else if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile != nullptr) {
        folder = fs::path(profile) / "AppData" / "Local";
    }
    const std::u8string name = (folder / "Tolvan Viewer" / "history.sqlite").u8string();
    return std::string(name.begin(), name.end());
#else
    const char* xdg = std::getenv("XDG_DATA_HOME");
    return XdgHistoryFile(xdg != nullptr ? xdg : "", HomeFolder());
#endif
}

std::string WineFirstRunFolder(std::string_view home) {
    std::string folder(home);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder + ".wine/drive_c/Sierra/HomeWorld/";
}

std::string LinuxFirstRunFolder(std::string_view home, const AllFiles& files) {
    std::string wine = WineFirstRunFolder(home);
    if (files.IsFolder(wine)) return wine;
    std::string native = WithSlash(home) + ".homeworld/";
    return files.Exists(native + std::string(stats::kStatsFileName)) ? native : wine;
}

std::string FirstRunFolder() {
#ifdef _WIN32
    return "C:\\Sierra\\HomeWorld\\";
#else
    return LinuxFirstRunFolder(HomeFolder(), LocalFileSystem());
#endif
}

}  // namespace tolvan::platform
