#pragma once

// Where the game keeps its statistics files, and this program its history, when nothing else
// is known.

#include <string>
#include <string_view>

#include "platform/history_files.h"

namespace tolvan::platform {

// The folder the game installs into, ending with the separator: "C:\Sierra\HomeWorld\" on
// Windows; elsewhere LinuxFirstRunFolder of the user's home. `statsFile` is the name of the
// statistics file the game writes there.
[[nodiscard]] std::string FirstRunFolder(std::string_view statsFile);

// The game's folder inside the default Wine prefix under `home`, ending with "/". An empty
// home gives the folder relative to the working directory.
[[nodiscard]] std::string WineFirstRunFolder(std::string_view home);

// Outside Windows: the Wine prefix's folder (WineFirstRunFolder), unless that folder does not
// exist and "`home`/.homeworld/`statsFile`" does, where the Linux port of the game writes its
// statistics; then "`home`/.homeworld/".
[[nodiscard]] std::string LinuxFirstRunFolder(std::string_view home, const AllFiles& files,
                                              std::string_view statsFile);

// The history database when no other is named: on Windows
// "%LOCALAPPDATA%\Tolvan Viewer\history.sqlite"; elsewhere the XDG data folder's
// "tolvan-viewer/history.sqlite".
[[nodiscard]] std::string DefaultHistoryFile();

// DefaultHistoryFile as the help names it, ending with ".".
[[nodiscard]] std::string_view DefaultHistoryFileInHelp();

// "tolvan-viewer/history.sqlite" inside `xdgDataHome` when that is an absolute folder name,
// else inside "`home`/.local/share", as the XDG base directory rules say.
[[nodiscard]] std::string XdgHistoryFile(std::string_view xdgDataHome, std::string_view home);

}  // namespace tolvan::platform
