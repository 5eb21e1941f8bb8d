#pragma once

// The settings file "TolvanV.ini" in the working directory: the statistics folder on a
// "PATH:" line and the user's maps on "MAP:" lines. Read once at start-up, written whole by
// SaveInI whenever the folder or the maps change.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "settings/map_list.h"
#include "stats/game_files.h"

namespace tolvan::settings {

// The maps a first run starts with.
[[nodiscard]] std::vector<MapEntry> FirstRunMaps();

// What the lines of a settings file hold, before start-up turns it into `FilePath`.
struct SettingsContent {
    std::optional<std::string> path;  // the last "PATH:" line's value, trimmed
    std::vector<MapEntry> maps;       // the "MAP:" lines that give a name and a value, in order
};

// Reads the lines of a settings file. Lines that are not a "PATH:" or a "MAP:" line (case
// matters), a "MAP:" line without a second ":", and a map value outside the signed 32-bit
// range are passed over.
[[nodiscard]] SettingsContent ParseSettings(std::string_view text);

// The lines SaveInI writes: "PATH: " and the folder, then one "MAP: name: value" line per
// map in list order, leaving out the fixed entries (compared without regard to case).
[[nodiscard]] std::vector<std::string> SettingsLines(const std::string& filePath,
                                                     const MapList& maps);

// Writes the settings file anew, atomically: a failed save leaves the old file as it was.
[[nodiscard]] platform::WriteOutcome SaveInI(const platform::FileSystem& files,
                                             const std::string& filePath, const MapList& maps);

struct LoadResult {
    std::string filePath;   // the statistics folder, ending with the path separator
    bool firstRun = false;  // there was no settings file: defaults used and written
    // The settings file exists but could not be read to its end: what was read (or, when
    // that holds nothing, the first-run defaults) is in use, and the file was not written.
    bool readFailed = false;
    std::string readError;
    // Set when start-up ran SaveInI (first run, or a folder given as the statistics file).
    std::optional<platform::WriteOutcome> save;

    [[nodiscard]] bool SaveFailed() const { return save && !save->ok; }
};

// What start-up needs of the platform; the window passes platform::FirstRunFolder() of the
// statistics file's name and platform::PathSeparator() (src/platform/default_paths.h).
struct PathDefaults {
    std::string firstRunFolder;  // the folder of a first run, ending with the separator
    char separator = '\\';       // appended to a saved folder that does not end with it
};

// The folder as FilePath holds it, a plain prefix of file names: `folder` with the separator
// appended when it does not end with it. Start-up and Setup both apply it in memory only; the
// settings file keeps the folder as it was written or typed.
[[nodiscard]] std::string FolderWithSeparator(std::string folder, char separator);

// The start-up load: adds the saved maps (or the first-run maps) to `maps`, which should
// already hold the fixed entries, and gives the statistics folder. A first run, and a saved
// folder that names the statistics file itself, write the settings file; nothing else does.
[[nodiscard]] LoadResult LoadSettings(const platform::FileSystem& files, MapList& maps,
                                      const PathDefaults& defaults);

// The reason a save after start-up is refused when start-up could not read the settings file.
inline constexpr std::string_view kNotReadReason =
    "It could not be read at start-up, so it is not replaced.";

// SaveInI for the changes after start-up (Setup, Add Map). A settings file that start-up found
// but could not read is never replaced, since the folder and maps it holds would be lost: such
// a save is refused with kNotReadReason, and the change holds in memory for this run.
class SettingsSaver {
  public:
    SettingsSaver(const platform::FileSystem& files, const LoadResult& loaded)
        : files_(files), fileNotRead_(loaded.readFailed) {}

    [[nodiscard]] platform::WriteOutcome Save(const std::string& filePath,
                                              const MapList& maps) const;

  private:
    const platform::FileSystem& files_;
    bool fileNotRead_;
};

// The title of the message boxes about the settings file.
inline constexpr std::string_view kSettingsErrorTitle = "Error";

// Message box texts (lines joined with CR LF) for a failed save and an unreadable file. A save
// names the settings file in full (`fullName`, the window passes platform::AbsoluteFileName of
// it) and, when the file could not be written, what to do about it.
[[nodiscard]] std::string SaveFailureMessage(std::string_view error, std::string_view fullName);
[[nodiscard]] std::string ReadFailureMessage(std::string_view error);

}  // namespace tolvan::settings
