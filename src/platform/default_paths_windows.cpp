/*
 * Builds the history's name from wide environment variables, so that a user name outside the ANSI
 * code page survives; the game's folder is fixed.
 */
#include "platform/default_paths.h"

#include <cstdlib>
#include <filesystem>

namespace tolvan::platform {

std::string DefaultHistoryFile() {
    namespace fs = std::filesystem;
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    // With neither variable set this stays empty, and the name returned is relative to the working
    // directory.
    fs::path folder;
    if (local != nullptr && *local != L'\0') {
        folder = local;
    } else if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile != nullptr) {
        folder = fs::path(profile) / "AppData" / "Local";
    }
    const std::u8string name = (folder / "Tolvan Viewer" / "history.sqlite").u8string();
    return std::string(name.begin(), name.end());
}

std::string_view DefaultHistoryFileInHelp() {
    return "%LOCALAPPDATA%\\Tolvan Viewer\\history.sqlite.";
}

std::string FirstRunFolder(std::string_view) {
    return "C:\\Sierra\\HomeWorld\\";
}

}  // namespace tolvan::platform
