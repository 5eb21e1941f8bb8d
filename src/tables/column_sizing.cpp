#include "tables/column_sizing.h"

#include <algorithm>
#include <optional>

#include "text/number_rules.h"

namespace tolvan::tables {

void SizeColumns(TableGrid& grid, const TextMeasure& measure) {
    for (int col = 0; col < grid.Cols(); ++col) {
        int widest = 0;
        for (int row = 0; row < grid.Rows(); ++row) {
            const double width = WidestLine(grid.Text(row, col), measure);
            // A NaN or negative measure never passes this test.
            if (width > widest) {
                // Beyond the 16-bit range the width is held at its top.
                const std::optional<std::int16_t> rounded = text::RoundShort(width);
                widest = rounded ? *rounded : kMaxColumnWidth;
            }
        }
        grid.SetColWidth(col, std::min(widest + kColumnMargin, kMaxColumnWidth));
    }
}

}  // namespace tolvan::tables
