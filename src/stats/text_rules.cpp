#include "stats/text_rules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "stats/byte_compare.h"

namespace tolvan::stats {

bool Like(std::string_view text, std::string_view pattern) {
    std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return text == pattern;

    const std::string_view head = pattern.substr(0, star);
    if (!text.starts_with(head)) return false;
    text.remove_prefix(head.size());
    pattern.remove_prefix(star + 1);

    // Between stars each literal piece is taken at its first place; the last piece must end
    // the text.
    for (star = pattern.find('*'); star != std::string_view::npos; star = pattern.find('*')) {
        const std::string_view piece = pattern.substr(0, star);
        const std::size_t at = text.find(piece);
        if (at == std::string_view::npos) return false;
        text.remove_prefix(at + piece.size());
        pattern.remove_prefix(star + 1);
    }
    return text.ends_with(pattern);
}

LinePattern::LinePattern(std::string_view pattern) {
    std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
        head_ = pattern;
        return;
    }
    head_ = pattern.substr(0, star);
    pattern.remove_prefix(star + 1);
    for (star = pattern.find('*'); star != std::string_view::npos; star = pattern.find('*')) {
        middle_.push_back(pattern.substr(0, star));
        pattern.remove_prefix(star + 1);
    }
    tail_ = pattern;
    if (middle_.empty() && tail_.empty()) {
        shape_ = Shape::Prefix;  // "X*"
    } else if (head_.empty() && middle_.size() == 1 && tail_.empty()) {
        shape_ = Shape::Contains;  // "*X*"
    } else {
        shape_ = Shape::General;
    }
}

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           SameBytes(text.data() + text.size() - tail.size(), tail.data(), tail.size());
}

// Where `piece` first occurs in `text`, or npos: memchr finds the places of its first
// character, the rest is compared in place.
std::size_t FindPiece(std::string_view text, std::string_view piece) {
    if (piece.empty()) return 0;
    if (text.size() < piece.size()) return std::string_view::npos;
    const char* const start = text.data();
    const char* const lastStart = start + (text.size() - piece.size());
    for (const char* p = start; p <= lastStart; ++p) {
        p = static_cast<const char*>(
            std::memchr(p, piece.front(), static_cast<std::size_t>(lastStart - p) + 1));
        if (p == nullptr) return std::string_view::npos;
        if (SameBytes(p + 1, piece.data() + 1, piece.size() - 1)) {
            return static_cast<std::size_t>(p - start);
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t Find(std::string_view text, std::string_view needle, std::size_t start) {
    if (start == 0) start = 1;
    if (start > text.size() + 1) return 0;
    const std::size_t at = FindPiece(text.substr(start - 1), needle);
    return at == std::string_view::npos ? 0 : at + start;
}

bool LinePattern::Matches(std::string_view text) const {
    switch (shape_) {
        case Shape::Literal:
            return text == head_;
        case Shape::Prefix:
            return StartsWithBytes(text, head_);
        case Shape::Contains:
            return FindPiece(text, middle_.front()) != std::string_view::npos;
        case Shape::General:
            break;
    }
    if (!StartsWithBytes(text, head_)) return false;
    text.remove_prefix(head_.size());
    // The same walk as Like: each piece at its first place, the tail at the end.
    for (const std::string_view piece : middle_) {
        const std::size_t at = FindPiece(text, piece);
        if (at == std::string_view::npos) return false;
        text.remove_prefix(at + piece.size());
    }
    return EndsWith(text, tail_);
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view Left(std::string_view text, std::size_t count) {
    return text.substr(0, count);
}

std::string_view Right(std::string_view text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string_view Mid(std::string_view text, std::size_t start) {
    if (start == 0) start = 1;
    return start > text.size() ? std::string_view{} : text.substr(start - 1);
}

std::optional<std::string_view> Mid(std::string_view text, std::size_t start, std::int64_t count) {
    if (count < 0) return std::nullopt;
    return Mid(text, start).substr(0, static_cast<std::size_t>(count));
}

namespace {

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks a text the way the leading-number rule reads it: blanks, tabs and line feeds are
// passed over wherever they stand.
class NumberScanner {
  public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    [[nodiscard]] char Peek() {
        while (pos_ < text_.size() && IsSkipped(text_[pos_])) ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void Next() { ++pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

int DigitValue(char c, int radix) {
    int v = -1;
    if (IsDigit(c)) {
        v = c - '0';
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    }
    return v < radix ? v : -1;
}

double RadixNumber(NumberScanner& scan, int radix) {
    double value = 0;
    for (int d = DigitValue(scan.Peek(), radix); d >= 0; d = DigitValue(scan.Peek(), radix)) {
        value = value * radix + d;
        scan.Next();
    }
    return value;
}

// A sign and up to 18 digits that nothing after them continues: by far the most common number
// of a statistics file, read here without gathering its digits into a text.
bool ReadPlainWhole(NumberScanner scan, double& value) {
    char c = scan.Peek();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        scan.Next();
        c = scan.Peek();
    }
    std::int64_t whole = 0;
    int digits = 0;
    for (; IsDigit(c); c = scan.Peek()) {
        if (++digits > 18) return false;
        whole = whole * 10 + (c - '0');
        scan.Next();
    }
    if (digits == 0 || c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd') return false;
    value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    return true;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    NumberScanner scan(text);
    if (double plain = 0; ReadPlainWhole(scan, plain)) return plain;
    char c = scan.Peek();
    if (c == '&') {
        scan.Next();
        const char kind = scan.Peek();
        if (kind == 'H' || kind == 'h') {
            scan.Next();
            return RadixNumber(scan, 16);
        }
        if (kind == 'O' || kind == 'o') {
            scan.Next();
            return RadixNumber(scan, 8);
        }
        return 0;
    }

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        scan.Next();
        c = scan.Peek();
    }
    // The digits are gathered without the blanks between them. Whole numbers of up to 18
    // digits, by far the most common case, need no conversion.
    std::string number;
    std::int64_t whole = 0;
    int digits = 0;
    // Decimal place of the first significant digit, for numbers too big or too small for a
    // double: 0 for units, 1 for tens, -1 for tenths.
    std::int64_t magnitude = 0;
    bool significant = false;
    for (; IsDigit(c); c = scan.Peek()) {
        if (digits < 18) whole = whole * 10 + (c - '0');
        if (significant) {
            ++magnitude;
        } else if (c != '0') {
            significant = true;
        }
        number.push_back(c);
        ++digits;
        scan.Next();
    }
    bool simple = digits <= 18;
    if (c == '.') {
        simple = false;
        number.push_back('.');
        scan.Next();
        for (c = scan.Peek(); IsDigit(c); c = scan.Peek()) {
            if (!significant) {
                --magnitude;
                significant = c != '0';
            }
            number.push_back(c);
            ++digits;
            scan.Next();
        }
    }
    if (digits == 0) return 0;
    std::int64_t exponentValue = 0;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        scan.Next();
        std::string exponent = "e";
        c = scan.Peek();
        bool exponentNegative = false;
        if (c == '+' || c == '-') {
            exponentNegative = c == '-';
            exponent.push_back(c);
            scan.Next();
            c = scan.Peek();
        }
        bool any = false;
        for (; IsDigit(c); c = scan.Peek()) {
            exponent.push_back(c);
            if (exponentValue < 1'000'000'000) exponentValue = exponentValue * 10 + (c - '0');
            any = true;
            scan.Next();
        }
        if (exponentNegative) exponentValue = -exponentValue;
        if (any) {
            simple = false;
            number += exponent;
        }
    }
    double value = static_cast<double>(whole);
    if (!simple) {
        // from_chars always reads "." as the decimal point, whatever the locale the window
        // toolkit has set.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(),
                                                  value, std::chars_format::general);
        if (error == std::errc::result_out_of_range) {
            value = magnitude + exponentValue > 0 ? HUGE_VAL : 0.0;
        } else if (error != std::errc{}) {
            value = 0;
        }
    }
    return negative ? -value : value;
}

std::optional<std::int32_t> RoundLong(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<std::int16_t> RoundShort(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

double Floor(double value) {
    return std::floor(value);
}

std::string NumberText(std::int64_t value) {
    return std::to_string(value);
}

std::string SignedNumberText(std::int64_t value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), ' ');
    return text;
}

std::string FName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (++i == text.size()) break;
        }
        out.push_back(text[i]);
    }
    return out;
}

namespace {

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
    return RoundLong(number);
}

std::optional<std::int32_t> MyStr2(std::string_view line) {
    const auto whole = MyStr(line);
    if (!whole) return std::nullopt;
    return RoundLong(Floor(static_cast<double>(*whole) + 0.5));
}

std::string PName(std::string_view line) {
    const std::size_t k = Find(line, ":");
    if (k == 0) return {};
    return FName(Trim(Mid(line, k + 1)));
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace tolvan::stats
