#include "platform/default_paths.h"

#include <cstdlib>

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

std::string WineFirstRunFolder(std::string_view home) {
    std::string folder(home);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder + ".wine/drive_c/Sierra/HomeWorld/";
}

std::string FirstRunFolder() {
#ifdef _WIN32
    return "C:\\Sierra\\HomeWorld\\";
#else
    return WineFirstRunFolder(HomeFolder());
#endif
}

char PathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

}  // namespace tolvan::platform
