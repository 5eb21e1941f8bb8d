#pragma once

// Where the game keeps its statistics files when nothing else is known, and the separator
// that joins a folder to a file name on this platform.

#include <string>
#include <string_view>

namespace tolvan::platform {

// The folder the game installs into, ending with the separator: "C:\Sierra\HomeWorld\" on
// Windows; elsewhere the same folder inside the default Wine prefix of the user's home.
[[nodiscard]] std::string FirstRunFolder();

// The game's folder inside the default Wine prefix under `home`, ending with "/". An empty
// home gives the folder relative to the working directory.
[[nodiscard]] std::string WineFirstRunFolder(std::string_view home);

// '\' on Windows, '/' elsewhere.
[[nodiscard]] char PathSeparator();

}  // namespace tolvan::platform
