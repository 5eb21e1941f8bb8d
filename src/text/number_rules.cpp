#include "text/number_rules.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace tolvan::text {

namespace {

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks a text the way the leading-number rule reads it: blanks, tabs and line feeds are
// passed over wherever they stand.
// Kept on purpose: also between digits, so «1 000» reads 1000 and «1 2» reads 12; the figures
// of the statistics and settings files have always been read that way.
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

}  // namespace tolvan::text
