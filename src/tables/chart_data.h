#pragma once

// What the chart of a table shows: the table's figure columns by their headings, and for the
// chosen column one bar per player row with the figure its cell shows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_grid.h"

namespace tolvan::tables {

struct ChartBar {
    std::string label;            // the player's name, told apart from the others' (BarLabels)
    std::optional<double> value;  // none for a cell without a figure
};

// A heading as one line: its line breaks become single spaces ("RU's\r\nStart" gives
// "RU's Start").
[[nodiscard]] std::string OneLineHeading(std::string_view heading);

// The headings of the columns after the name column, on one line each, in their order.
[[nodiscard]] std::vector<std::string> FigureHeadings(const TableGrid& grid);

// The figure a cell shows: "1500" and "-1660" as they read, "1500*" (a figure flagged with a
// warning, shown by its magnitude) as 1500. "---" (no damage line), an empty cell and any
// other text give none.
[[nodiscard]] std::optional<double> CellFigure(std::string_view cell);

// One bar per player row of the table for column `col` (1 for the first column after the
// names); none when the table has no such column.
[[nodiscard]] std::vector<ChartBar> ColumnBars(const TableGrid& grid, int col);

// The names of the player rows as bar labels, each told apart from the others: a chart axis
// keeps one bar per distinct label, while two players may carry the same name or none. A
// name that repeats gets its row's number in brackets after it, an empty one "Player N".
[[nodiscard]] std::vector<std::string> BarLabels(const std::vector<std::string>& names);

// The step between a value axis's ticks: 1, 2 or 5 times a power of ten, the smallest that
// crosses `span` in at most `mostSteps` steps. For figures that are all whole numbers
// (`whole`) the step is a whole number too, so no two ticks show the same label.
[[nodiscard]] double TickStep(double span, int mostSteps, bool whole);

// The ends of a value axis and the step between its ticks, which stand on whole multiples of
// the step counted from `anchor`.
struct AxisRange {
    double first = 0;
    double last = 1;
    double step = 1;
    double anchor = 0;  // the tick at or below `low`
};

// The axis that shows `low` to `high` with ticks a TickStep apart, about `mostSteps` of them.
// Without `room` its ends are the nearest ticks outside `low` and `high`. With `room` (a share
// of the span), the bottom lies that far below `low`, so that points there stand clear of the
// frame, and the top is the first tick at least that far above `high`, so that the highest
// points have room and a labelled tick above them.
[[nodiscard]] AxisRange RoundAxisRange(double low, double high, int mostSteps, bool whole,
                                       double room = 0);

// The mean of the `window` values that end at each value, from the `window`th value on: one
// mean fewer than `window` - 1 values, none for fewer values than the window.
[[nodiscard]] std::vector<double> RunningAverage(const std::vector<double>& values,
                                                 std::size_t window);

}  // namespace tolvan::tables
