#pragma once

// The parts of a file's full name, with the separators of the system the program runs on.

#include <string>

namespace tolvan::history {

// The name of a file without its folder.
[[nodiscard]] std::string BaseName(const std::string& path);

// The folder part of a full name ("/" for a file at the root); empty for a bare name.
[[nodiscard]] std::string FolderOf(const std::string& path);

}  // namespace tolvan::history
