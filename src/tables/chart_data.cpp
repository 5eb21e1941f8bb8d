/*
 * Prepares table contents for a chart: cells become labelled bars with optional figures, and
 * number ranges become axis limits with round steps. Row 0 is taken as headings and column 0 as
 * names, so figures start at row 1 and column 1. ColumnBars joins the results of BarLabels and
 * CellFigure row by row, while RoundAxisRange builds its limits on the step from TickStep. The
 * functions share no state.
 */
#include "tables/chart_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <set>

#include "text/text_rules.h"

namespace tolvan::tables {

// A run of line breaks becomes one space, written only once another character follows, so breaks
// at either end vanish: "\nRU\r\nspent\n" gives "RU spent".
std::string OneLineHeading(std::string_view heading) {
    std::string line;
    bool inBreak = false;
    for (const char c : heading) {
        if (c == '\r' || c == '\n') {
            inBreak = true;
            continue;
        }
        if (inBreak && !line.empty()) line += ' ';
        inBreak = false;
        line += c;
    }
    return line;
}

// The heading at index i belongs to grid column i + 1, the numbering ColumnBars expects.
std::vector<std::string> FigureHeadings(const TableGrid& grid) {
    std::vector<std::string> headings;
    for (int col = 1; col < grid.Cols(); ++col)
        headings.push_back(OneLineHeading(grid.Text(0, col)));
    return headings;
}

// Trims first and then drops a single closing star, so "-120*" gives -120, while "12 *" keeps its
// inner space and gives no figure. An empty cell or a lone "-" gives none either, which stays
// distinct from 0.
std::optional<double> CellFigure(std::string_view cell) {
    std::string_view text = text::Trim(cell);
    if (!text.empty() && text.back() == '*') text.remove_suffix(1);
    // Digits only, with a minus sign before them: from_chars alone would take "inf" and "nan".
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= digits ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The character test lets "1.2.3" through; from_chars stops at the second point, and the
    // unread rest rejects it.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// A cell without a figure still gets its bar, with an empty value, so bar i always stands for row
// i + 1. A column outside the figures gives no bars.
std::vector<ChartBar> ColumnBars(const TableGrid& grid, int col) {
    std::vector<ChartBar> bars;
    if (col < 1 || col >= grid.Cols()) return bars;
    std::vector<std::string> names;
    for (int row = 1; row < grid.Rows(); ++row) names.push_back(grid.Text(row, 0));
    const std::vector<std::string> labels = BarLabels(names);
    for (int row = 1; row < grid.Rows(); ++row) {
        bars.push_back(
            {labels[static_cast<std::size_t>(row - 1)], CellFigure(grid.Text(row, col))});
    }
    return bars;
}

// Labels are unique and keep the order of the names. Every holder of a repeated name is numbered
// by position, the first included: "Ann", "Ann", "" become "Ann (1)", "Ann (2)", "Player 3". With
// "Ann (2)", "Ann", "Ann" the second label is already taken and grows to "Ann (2) (2)".
std::vector<std::string> BarLabels(const std::vector<std::string>& names) {
    std::vector<std::string> labels;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const bool repeated = std::count(names.begin(), names.end(), names[i]) > 1;
        std::string label = names[i].empty() ? "Player " + number
                            : repeated       ? names[i] + " (" + number + ")"
                                             : names[i];
        // "Ann (2)" could be a player's own name too: more brackets until it is free.
        while (!taken.insert(label).second) label += " (" + number + ")";
        labels.push_back(std::move(label));
    }
    return labels;
}

// Finds the smallest step of 1, 2 or 5 times a power of ten that covers the span in `mostSteps`
// steps: span 47 in 5 steps needs 9.4, so 10. With `whole` the step never drops below 1.
double TickStep(double span, int mostSteps, bool whole) {
    const double least = whole ? 1.0 : 0.0;
    // Written as !(span > 0) so that NaN is caught along with zero and negative spans.
    if (!(span > 0) || mostSteps < 1 || !std::isfinite(span)) return std::max(least, 1.0);
    const double rough = span / mostSteps;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (;;) {
        for (const double times : {1.0, 2.0, 5.0}) {
            const double step = times * power;
            // A hair of room for steps such as 0.1 that doubles hold inexactly.
            if (step >= rough * (1 - 1e-9)) return std::max(step, least);
        }
        power *= 10;
    }
}

AxisRange RoundAxisRange(double low, double high, int mostSteps, bool whole, double room) {
    if (high < low) std::swap(low, high);
    const double span = high - low;
    AxisRange range;
    range.step = TickStep(span, std::max(mostSteps, 1), whole);
    const double step = range.step;
    // The tick at or below `low`. With room, `first` need not lie on a tick, so the anchor keeps a
    // tick position: for 3 to 47 in 5 steps and room 0.05, the step is 10, the anchor 0, `first`
    // 0.8 and `last` 50.
    range.anchor = std::floor(low / step) * step;
    if (room > 0) {
        range.first = low - room * span;
        range.last = std::ceil((high + room * span) / step) * step;
        // The highest figure on a tick, with nothing to cross: the tick above it.
        if (range.last <= high) range.last += step;
    } else {
        range.first = range.anchor;
        range.last = std::ceil(high / step) * step;
    }
    // Equal limits that fall on a tick would leave an empty range: 20 to 20 without room becomes
    // 20 to 21.
    if (range.last <= range.first) range.last = range.first + step;
    return range;
}

// Keeps one running sum, adding the newest value and dropping the one that leaves the window, so
// the cost does not grow with the window. Values 2, 4, 6, 8 with window 3 give 4 and 6. The guard
// prevents a division by zero and a wrapped size in reserve.
std::vector<double> RunningAverage(const std::vector<double>& values, std::size_t window) {
    std::vector<double> means;
    if (window == 0 || values.size() < window) return means;
    means.reserve(values.size() - window + 1);
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i >= window) sum -= values[i - window];
        if (i + 1 >= window) means.push_back(sum / static_cast<double>(window));
    }
    return means;
}

}  // namespace tolvan::tables
