#pragma once

// The names the window makes for files: where a table is offered to be saved, and how a
// statistics file opened by hand splits into the folder and the file within it.

#include <string>
#include <string_view>

#include "tables/view_code.h"

namespace tolvan::window {

// The name offered for saving a table as CSV: the statistics file's name without its
// extension, "-" and the view's command-line name ("Game_End_Stats-ru.csv"), or the view's
// name alone before any file was opened. The empty table of start-up counts as "ru".
[[nodiscard]] std::string SuggestedCsvName(std::string_view currentFile, tables::ViewCode view);

struct FileInFolder {
    std::string folder;  // ends with the separator
    std::string name;    // the file within the folder
};

// Splits a full file name after its last separator; the folder gets `separator` at its end.
// Where '\' separates folders, '/' does too.
[[nodiscard]] FileInFolder SplitFileName(std::string_view fullName, char separator);

}  // namespace tolvan::window
