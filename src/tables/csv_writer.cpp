#include "tables/csv_writer.h"

#include <string_view>

#include "tables/cell_rows.h"

namespace tolvan::tables {

void AppendCsvField(std::string& out, std::string_view text) {
    // Most fields are plain: as they are.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    std::string field;
    field.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The table's own line break is CR LF; the CSV one is LF.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        field.push_back(text[i]);
    }
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

std::string WriteCsv(const TableGrid& grid) {
    return JoinCells(grid, ',', AppendCsvField);
}

}  // namespace tolvan::tables
