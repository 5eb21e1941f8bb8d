#pragma once

#include <functional>
#include <string_view>

namespace tolvan::tables {

// The width of a text in twips, in the font the table is shown in. FillGrid hands it one line
// at a time; a function that finds the widest line of a text itself does no harm.
using TextMeasure = std::function<double(std::string_view text)>;

// The widest line of a text whose lines are broken by CR LF (a lone CR or LF breaks too).
[[nodiscard]] double WidestLine(std::string_view text, const TextMeasure& measure);

// A measure that needs no font: a fixed width per character (UTF-8 sequences count as one).
// Good enough where the widths are never shown, as in the CSV export.
[[nodiscard]] TextMeasure FixedWidthMeasure(double twipsPerCharacter);

}  // namespace tolvan::tables
