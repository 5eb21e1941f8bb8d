#include "settings/settings_file.h"

#include <utility>

#include "text/number_rules.h"
#include "text/text_lines.h"
#include "text/text_rules.h"

namespace tolvan::settings {

namespace {

using text::Find;
using text::Left;
using text::Mid;
using text::Trim;

// Editors on Windows often begin a UTF-8 file with a byte order mark; without this the
// first line would no longer start with "PATH:".
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void ReadLine(std::string_view line, SettingsContent& content) {
    if (Left(line, 5) == "PATH:") {
        content.path = std::string(Trim(Mid(line, 6)));
        return;
    }
    if (Left(line, 4) != "MAP:") return;
    const std::size_t p = Find(line, ":", 5);
    if (p == 0) return;
    const std::string_view name = Trim(Mid(line, 5).substr(0, p - 5));
    // A value beyond the signed 32-bit range cannot be held by the list: no map.
    const auto value = text::RoundLong(text::LeadingNumber(Mid(line, p + 1)));
    if (!value) return;
    content.maps.push_back(MapEntry{std::string(name), *value});
}

// Kept on purpose: compared without regard to case, so a user map named «  none» or
// « add map» is never written back either.
bool IsFixedEntryName(std::string_view name) {
    const std::string upper = text::UpperCase(name);
    return upper == "  NONE" || upper == " ADD MAP";
}

}  // namespace

std::vector<MapEntry> FirstRunMaps() {
    return {{"Scattered", 1575}, {"Talas", 1660}};
}

SettingsContent ParseSettings(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    SettingsContent content;
    text::ForEachLine(text, [&](std::string_view line) { ReadLine(line, content); });
    return content;
}

std::vector<std::string> SettingsLines(const std::string& filePath, const MapList& maps) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(maps.Count()) + 1);
    lines.push_back("PATH: " + filePath);
    for (const MapEntry& entry : maps.Entries()) {
        if (IsFixedEntryName(entry.name)) continue;
        lines.push_back("MAP: " + entry.name + ":" + text::SignedNumberText(entry.value));
    }
    return lines;
}

platform::WriteOutcome SaveInI(const platform::FileSystem& files, const std::string& filePath,
                               const MapList& maps) {
    return platform::WriteLines(files, std::string(stats::kSettingsFileName),
                                SettingsLines(filePath, maps));
}

LoadResult LoadSettings(const platform::FileSystem& files, MapList& maps,
                        const PathDefaults& defaults) {
    LoadResult result;
    const std::string fileName(stats::kSettingsFileName);

    if (!files.Exists(fileName)) {
        result.firstRun = true;
        result.filePath = defaults.firstRunFolder;
        maps.AddAll(FirstRunMaps());
        result.save = SaveInI(files, result.filePath, maps);
        return result;
    }

    const platform::ReadOutcome read = files.ReadText(fileName);
    SettingsContent content = ParseSettings(read.text);
    if (!read.ok) {
        result.readFailed = true;
        result.readError = read.error;
        // Nothing usable came through: run on the first-run defaults, in memory only.
        if (!content.path && content.maps.empty()) {
            content.path = defaults.firstRunFolder;
            content.maps = FirstRunMaps();
        }
    }
    maps.AddAll(std::move(content.maps));
    result.filePath = content.path.value_or(std::string());

    // Settings files that hold the statistics file's full name instead of its folder.
    const std::size_t nameSize = stats::kStatsFileName.size();
    const std::string_view tail = text::Right(result.filePath, nameSize);
    if (tail.size() == nameSize &&
        text::UpperCase(tail) == text::UpperCase(stats::kStatsFileName)) {
        result.filePath.resize(result.filePath.size() - nameSize);
        // A file that could not be read whole is never replaced at start-up.
        if (!result.readFailed) result.save = SaveInI(files, result.filePath, maps);
    }
    result.filePath = FolderWithSeparator(std::move(result.filePath), defaults.separator);
    return result;
}

platform::WriteOutcome SettingsSaver::Save(const std::string& filePath, const MapList& maps) const {
    if (fileNotRead_) return {false, std::string(kNotReadReason)};
    return SaveInI(files_, filePath, maps);
}

std::string FolderWithSeparator(std::string folder, char separator) {
    if (folder.empty() || folder.back() != separator) folder.push_back(separator);
    return folder;
}

namespace {

// The reason a message gives: the system's, or that none is known.
std::string_view Reason(std::string_view error) {
    return error.empty() ? std::string_view("The reason is unknown.") : error;
}

}  // namespace

std::string SaveFailureMessage(std::string_view error, std::string_view fullName) {
    std::string text = "The settings could not be saved to ";
    text += fullName.empty() ? stats::kSettingsFileName : fullName;
    text += ".\r\n";
    text += Reason(error);
    // A file that was not read is kept on purpose; any other failure is the folder's.
    if (error != kNotReadReason) {
        text += "\r\n";
        text += stats::kSettingsFileName;
        text +=
            " is kept in the folder the program is started from: move the program to a "
            "folder you can write to, or start it from one.";
    }
    text += "\r\nThe changes stay in use until the program ends.";
    return text;
}

std::string ReadFailureMessage(std::string_view error) {
    std::string text = "The settings file ";
    text += stats::kSettingsFileName;
    text += " could not be read.\r\n";
    text += Reason(error);
    text += "\r\nIt has not been changed.";
    return text;
}

}  // namespace tolvan::settings
