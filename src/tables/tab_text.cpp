#include "tables/tab_text.h"

#include <string_view>

namespace tolvan::tables {

namespace {

void AppendCell(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // one break
        out.push_back(c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
    }
}

}  // namespace

std::string WriteTabText(const TableGrid& grid) {
    std::string out;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int col = 0; col < grid.Cols(); ++col) {
            if (col > 0) out.push_back('\t');
            AppendCell(out, grid.Text(row, col));
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace tolvan::tables
