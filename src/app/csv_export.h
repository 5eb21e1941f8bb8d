#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "platform/file_system.h"

namespace tolvan::app {

struct ExportOutcome {
    int status = 0;   // exit status: 0 done, 1 file missing or unreadable, 2 unknown map
    std::string out;  // the CSV
    std::string err;  // one error line
};

// Reads the statistics file of the command and returns its table as CSV. Reads the settings
// file for --map, but writes nothing.
[[nodiscard]] ExportOutcome ExportCsv(const CommandLine& command,
                                      const platform::FileSystem& files);

}  // namespace tolvan::app
