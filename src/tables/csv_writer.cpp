#include "tables/csv_writer.h"

#include <string_view>

#include "tables/cell_rows.h"

namespace tolvan::tables {

namespace {

// Whether a field holds a character that CSV quotes. Looked at one byte at a time: a search
// for any of the four looks for each of them at every byte, and the history's lists write
// hundreds of thousands of fields.
bool NeedsCare(std::string_view text) {
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
    // Most fields are plain: as they are.
    if (!NeedsCare(text)) {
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
    if (!NeedsCare(field)) {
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
