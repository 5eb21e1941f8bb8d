/*
 * Joins the open file's stem and a view's name into a CSV file name.
 */
#include "tables/csv_file_name.h"

namespace tolvan::tables {

std::string SuggestedCsvName(std::string_view currentFile, ViewCode view) {
    // ViewName is empty for kNoView.
    const std::string_view viewName = ViewName(view == kNoView ? kResourceView : view);
    std::string_view stem = currentFile;
    const std::size_t dot = stem.rfind('.');
    // Only the last extension goes: "a.b.txt" gives "a.b", while ".stats" stays whole.
    if (dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
    if (stem.empty()) return std::string(viewName) + ".csv";
    return std::string(stem) + "-" + std::string(viewName) + ".csv";
}

}  // namespace tolvan::tables
