/*
 * Fixed Windows answers: names split at either slash, while PathSeparator gives only '\'.
 */
#include "platform/path_rules.h"

namespace tolvan::platform {

std::string_view FolderSeparators() {
    return "/\\";
}

char PathSeparator() {
    return '\\';
}

bool NamesHaveDrives() {
    return true;
}

bool NamesCanHoldQuotes() {
    return false;
}

}  // namespace tolvan::platform
