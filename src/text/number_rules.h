#pragma once

// How a number is read out of a text, rounded, and written back as text: the rules the
// statistics lines, the settings file, the typed answers and the table cells share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan::text {

// The leading number of a text: blanks, tabs and line feeds are skipped anywhere, then an
// optional sign, digits, decimal point and digits, exponent (E or D); "&H" and "&O" read
// hexadecimal and octal whole numbers. A text without a number reads as 0.
[[nodiscard]] double LeadingNumber(std::string_view text);

// Nearest whole number, exact halves to the even neighbour; no value when the result does
// not fit the width (overflow).
[[nodiscard]] std::optional<std::int32_t> RoundLong(double value);
[[nodiscard]] std::optional<std::int16_t> RoundShort(double value);

[[nodiscard]] double Floor(double value);

// "-" and digits for negatives, digits alone otherwise.
[[nodiscard]] std::string NumberText(std::int64_t value);
// As NumberText, but a non-negative number is preceded by one space.
[[nodiscard]] std::string SignedNumberText(std::int64_t value);

}  // namespace tolvan::text
