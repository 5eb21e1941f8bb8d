#pragma once

// The name offered for saving a table as CSV.

#include <string>
#include <string_view>

#include "tables/view_code.h"

namespace tolvan::tables {

// The statistics file's name without its extension, "-" and the view's command-line name
// ("Game_End_Stats-ru.csv"), or the view's name alone before any file was opened. The empty
// table of start-up counts as "ru".
[[nodiscard]] std::string SuggestedCsvName(std::string_view currentFile, ViewCode view);

}  // namespace tolvan::tables
