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
    if (line.starts_with("RU's") && Find(line, "WARNING:", 5) != 0) {
        const std::size_t w = Find(line, "WARNING:");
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
    const auto whole = MyStr(line);
    if (!whole) return std::nullopt;
    return text::RoundLong(text::Floor(static_cast<double>(*whole) + 0.5));
}

std::string PName(std::string_view line) {
    const std::size_t k = Find(line, ":");
    if (k == 0) return {};
    return text::FName(text::Trim(Mid(line, k + 1)));
}

}  // namespace tolvan::stats
