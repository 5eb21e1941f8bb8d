/*
 * Writes the grid as tab-separated rows, with AppendCell flattening each cell for JoinCells.
 */
#include "tables/tab_text.h"

#include <string_view>

#include "tables/cell_rows.h"

namespace tolvan::tables {

namespace {

// In a CR LF pair the LF alone yields the space, so the pair gives one, not two.
void AppendCell(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // one break
        out.push_back(c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
    }
}

}  // namespace

std::string WriteTabText(const TableGrid& grid) {
    return JoinCells(grid, '\t', AppendCell);
}

}  // namespace tolvan::tables
