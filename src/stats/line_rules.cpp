#include "stats/line_rules.h"

#include "text/number_rules.h"
#include "text/text_rules.h"

namespace tolvan::stats {

namespace {

using text::Find;
using text::LeadingNumber;
using text::Mid;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The figure of most statistics lines: spaces and up to nine digits up to the end of the line.
// The leading-number rule reads them as the digits' value, which always fits 32 bits.
bool PlainFigure(std::string_view figure, std::int32_t& value) {
    std::size_t i = 0;
    while (i < figure.size() && figure[i] == ' ') ++i;
    const std::size_t digits = figure.size() - i;
    if (digits == 0 || digits > 9) return false;
    std::int32_t whole = 0;
    for (; i < figure.size(); ++i) {
        if (!IsDigit(figure[i])) return false;
        whole = whole * 10 + (figure[i] - '0');
    }
    value = whole;
    return true;
}

}  // namespace

std::optional<std::int32_t> MyStr(std::string_view line) {
    // Find(line, ":"), with the search for one character that the library does best.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return 0;
    const std::size_t k = colon + 1;
    // With a plain figure after the colon, "WARNING:" could only end at that colon; every
    // other line takes the general way below.
    if (std::int32_t plain = 0;
        PlainFigure(line.substr(k), plain) &&
        !(line.starts_with("RU's") && line.substr(0, k).ends_with("WARNING:"))) {
        return plain;
    }
    double number = 0;
    // The pattern test "RU's*WARNING:*", written out: most lines fail at the first character.
    // Kept on purpose: only resource lines ("RU's...") carry the game's warning, so a
    // "WARNING:" on any other line, "Current RU's" included, leaves the figure as it is.
    if (line.starts_with("RU's") && Find(line, "WARNING:", 5) != 0) {
        const std::size_t w = Find(line, "WARNING:");
        // Kept on purpose: the cut ends two characters before "WARNING:", so the character
        // just before it is dropped too. The game writes blanks there; a line with a digit
        // there loses the digit (300WARNING: reads 30), as it always has in this viewer's
        // tables, and the first colon standing at or right before "WARNING:" makes the line
        // unreadable instead of reading it some other way.
        const auto figure =
            Mid(line, k + 1, static_cast<std::int64_t>(w) - static_cast<std::int64_t>(k) - 2);
        if (!figure) return std::nullopt;
        number = 0 - LeadingNumber(*figure);
    } else {
        // Trim(Mid(line, k + 1)): the leading-number rule passes over the spaces anyway.
        number = LeadingNumber(Mid(line, k + 1));
    }
    return text::RoundLong(number);
}

std::optional<std::int32_t> MyStr2(std::string_view line) {
    // Kept on purpose as a rule of its own: the time-of-death and damage lines are read with
    // it. Its form, MyStr plus one half, floored, gives MyStr itself, since MyStr is already
    // a whole number (and every 32-bit whole number plus one half is exact in a double).
    return MyStr(line);
}

std::string PName(std::string_view line) {
    const std::size_t k = Find(line, ":");
    if (k == 0) return {};
    return text::FName(text::Trim(Mid(line, k + 1)));
}

}  // namespace tolvan::stats
