#pragma once

// The rules that read one statistics line: its figure and its player name, built on the text
// rules.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan::stats {

// The number of a statistics line: the figure after the first ":", negated when the game
// flagged a resource line with a warning. No value on overflow or a negative cut.
[[nodiscard]] std::optional<std::int32_t> MyStr(std::string_view line);
// MyStr plus one half, floored: always MyStr itself, since MyStr is whole.
[[nodiscard]] std::optional<std::int32_t> MyStr2(std::string_view line);

// The player name of a line: the trimmed text after the first ":", ampersands removed.
[[nodiscard]] std::string PName(std::string_view line);

}  // namespace tolvan::stats
