#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "platform/history_files.h"

namespace tolvan::app {

struct ExportOutcome {
    int status = 0;   // exit status: 0 done, 1 file missing or unreadable, 2 unknown map
    std::string out;  // the CSV
    std::string err;  // one error line
};

// Reads the statistics file of the command and returns its table as CSV. Reads the settings
// file for --map, but writes nothing.
[[nodiscard]] ExportOutcome ExportCsv(const CommandLine& command, const platform::AllFiles& files,
                                      const Program& program = kViewer);

// The map value of the command's --map: none without --map; an outcome with the exit status
// and the error line when the map is unknown or the settings file cannot be read.
struct MapChoice {
    std::optional<std::int32_t> value;
    std::optional<ExportOutcome> failure;
};
[[nodiscard]] MapChoice ChooseMap(const CommandLine& command, const platform::FileSystem& files,
                                  const Program& program);

// The table of the command's view of a statistics file's text (UTF-8), as CSV.
[[nodiscard]] std::string TableCsv(const CommandLine& command, std::string_view text,
                                   std::optional<std::int32_t> mapValue);

}  // namespace tolvan::app
