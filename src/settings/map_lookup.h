#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tolvan::settings {

struct MapLookup {
    std::optional<std::int32_t> value;  // the map's initial-fleet value when it was found
    std::string error;                  // otherwise: one line naming the known maps
    bool unreadable = false;            // the settings file exists but could not be read
};

// The value of the map called `name` for the command line: taken from the settings file of
// the working directory when there is one, else from the first-run maps. Reads the settings
// file but never creates or writes it.
[[nodiscard]] MapLookup LookupCommandLineMap(const platform::FileSystem& files,
                                             std::string_view name);

}  // namespace tolvan::settings
