#include "settings/file_chooser.h"

#include <algorithm>

#include "settings/map_list.h"
#include "text/text_rules.h"

namespace tolvan::settings {

namespace {

constexpr std::string_view kSeparator = "                    :";  // 20 spaces and ":"

}  // namespace

std::string ChooserEntry(std::string_view displayName, std::string_view fileName) {
    std::string entry;
    entry.reserve(displayName.size() + kSeparator.size() + fileName.size());
    entry.append(displayName).append(kSeparator).append(fileName);
    return entry;
}

std::optional<std::string> DiedStatsName(std::string_view fileName) {
    const std::size_t q = text::Find(fileName, stats::kDiedStatsMarker);
    // Kept on purpose: a name needs two characters or more before the marker, so
    // «X_DIED_STATS.txt» is not listed.
    if (q <= 2) return std::nullopt;
    return text::FName(text::Left(fileName, q - 1));
}

std::vector<std::string> ChooserEntries(const std::vector<std::string>& txtNames) {
    std::vector<std::string> entries;
    entries.reserve(txtNames.size() + 1);
    // Kept on purpose: the statistics file is listed even when the folder does not hold it;
    // choosing it then says that it is missing.
    entries.push_back(ChooserEntry(kStatsEntryName, stats::kStatsFileName));
    for (const std::string& name : txtNames) {
        if (const auto display = DiedStatsName(name))
            entries.push_back(ChooserEntry(*display, name));
    }
    // Names that differ only in case sort by their bytes, so the folder's order never shows.
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        if (MapNameBefore(a, b)) return true;
        if (MapNameBefore(b, a)) return false;
        return a < b;
    });
    return entries;
}

std::string FileOfEntry(std::string_view entry) {
    const std::size_t q = text::Find(entry, kSeparator);
    if (q == 0) return std::string(entry);
    return std::string(text::Mid(entry, q + kSeparator.size()));
}

}  // namespace tolvan::settings
