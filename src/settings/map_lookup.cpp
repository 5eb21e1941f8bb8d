#include "settings/map_lookup.h"

#include "settings/settings_file.h"

namespace tolvan::settings {

namespace {

// The error is one line, whatever the command line passed as the name.
std::string Quoted(std::string_view name) {
    std::string quoted = "'";
    for (const char c : name) quoted.push_back(c == '\r' || c == '\n' ? ' ' : c);
    return quoted + "'";
}

}  // namespace

MapLookup LookupCommandLineMap(const platform::FileSystem& files, std::string_view name) {
    MapLookup lookup;
    const std::string fileName(stats::kSettingsFileName);

    // The same maps, in the same order, as the window's list would hold after start-up, but
    // without the fixed entries: they are not maps.
    MapList maps;
    if (files.Exists(fileName)) {
        const platform::ReadOutcome read = files.ReadText(fileName);
        if (!read.ok) {
            lookup.error = "cannot read the settings file " + fileName + ": " + read.error;
            lookup.unreadable = true;
            return lookup;
        }
        maps.AddAll(ParseSettings(read.text).maps);
    } else {
        maps.AddAll(FirstRunMaps());
    }

    // The name must match exactly, case included, as every comparison of the program does;
    // of two maps with the same name the first in the list counts.
    for (const MapEntry& entry : maps.Entries()) {
        if (entry.name == name) {
            lookup.value = entry.value;
            return lookup;
        }
    }

    lookup.error = "unknown map " + Quoted(name) + "; ";
    if (maps.Count() == 0) {
        lookup.error += "no maps are known";
        return lookup;
    }
    lookup.error += "known maps: ";
    for (int i = 0; i < maps.Count(); ++i) {
        if (i > 0) lookup.error += ", ";
        lookup.error += maps.At(i).name;
    }
    return lookup;
}

}  // namespace tolvan::settings
