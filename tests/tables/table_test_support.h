#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stats/stats_record.h"
#include "tables/table_grid.h"

namespace tolvan::tables::test {

// A record as the reader leaves it for `players` players named P1, P2...: every figure 0
// and no damage figures.
inline stats::StatsRecord RecordOf(int players) {
    stats::StatsRecord record;
    record.PlayerCount = static_cast<std::int16_t>(players);
    for (auto& victim : record.Damage) victim.fill(-1);
    for (int j = 1; j <= players && j <= stats::kMaxPlayers; ++j) {
        record.Names[static_cast<std::size_t>(j)] = "P" + std::to_string(j);
    }
    return record;
}

inline std::vector<std::string> RowTexts(const TableGrid& grid, int row) {
    std::vector<std::string> texts;
    for (int col = 0; col < grid.Cols(); ++col) texts.push_back(grid.Text(row, col));
    return texts;
}

inline std::vector<std::string> ColumnTexts(const TableGrid& grid, int col) {
    std::vector<std::string> texts;
    for (int row = 0; row < grid.Rows(); ++row) texts.push_back(grid.Text(row, col));
    return texts;
}

// A test-case name made of the letters and digits of a description.
inline std::string CaseName(std::string_view what) {
    std::string name;
    for (const char c : what) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += alnum ? c : '_';
    }
    return name;
}

// 100 twips per byte: easy to work out by hand for ASCII texts.
inline double HundredPerChar(std::string_view text) {
    return 100.0 * static_cast<double>(text.size());
}

}  // namespace tolvan::tables::test
