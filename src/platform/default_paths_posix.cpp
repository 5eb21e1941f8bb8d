#include "platform/default_paths.h"

#include "platform/local_file_system.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tolvan::platform {

namespace {

// The home folder: $HOME, or the account's entry when the variable is unset or empty (as for
// programs started by some service managers).
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

}  // namespace

std::string DefaultHistoryFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    return XdgHistoryFile(xdg != nullptr ? xdg : "", HomeFolder());
}

std::string_view DefaultHistoryFileInHelp() {
    return "$XDG_DATA_HOME/tolvan-viewer/history.sqlite (~/.local/share/...).";
}

std::string FirstRunFolder(std::string_view statsFile) {
    return LinuxFirstRunFolder(HomeFolder(), LocalFileSystem(), statsFile);
}

}  // namespace tolvan::platform
