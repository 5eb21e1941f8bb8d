/*
 * Pins down how single lines of a statistics file become numbers and names. MyStr and MyStr2
 * return an optional 32-bit number, empty if the figure does not fit or cannot be cut out, and the
 * tests hold the two to the same results. PName is checked on its own for the text after the
 * colon.
 */
#include "stats/line_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "text/number_rules.h"

namespace tolvan::stats {
namespace {

struct TextCase {
    std::string_view input;
    std::string_view expected;
};

struct LineNumberCase {
    std::string_view line;
    std::optional<std::int32_t> expected;  // no value: the line cannot be stored
};

TEST(MyStrTest, ReadsTheFigureAfterTheFirstColon) {
    // In a line that starts with "RU's", the figure ends two places before "WARNING:" and its sign
    // is turned. So "300WARNING:" is cut to 30 and gives -30, and -5 gives 5. The range is checked
    // after the sign is turned: 2147483648 gives the lowest 32-bit value with a warning and no
    // value without one.
    const LineNumberCase cases[] = {
        {"RU's Spent: 500", 500},
        {"RU's Spent:500  WARNING: x", -500},
        {"Total Kills", 0},
        {"Current RU's: abc", 0},
        {"RU's Collected: 12.5", 12},
        {"RU's Collected: 13.5", 14},
        {"RU's Collected: -12.5", -12},
        {"RU's Given: 1 000", 1000},
        {"RU's Spent: 300  WARNING: over budget", -300},
        {"RU's Spent: 300 WARNING:", -300},
        // The character just before "WARNING:" is always cut off, a digit too.
        {"RU's Spent: 300WARNING: x", -30},
        {"RU's Spent: -5  WARNING: x", 5},
        // Only resource lines carry warnings.
        {"Total Damage: 5  WARNING: x", 5},
        {"RU's Spent: 5  WARNING x", 5},
        {"Current RU's: 5  WARNING: x", 5},
        {"Time: 1:2", 1},
        {"X:", 0},
        {":7", 7},
        {"X:\t5", 5},
        {"X: &H10", 16},
        {"X: 1E3", 1000},
        {"X: 2.5", 2},
        {"X: -2.5", -2},
        {"Current RU's: 2147483647", 2147483647},
        {"Current RU's: -2147483648", std::numeric_limits<std::int32_t>::min()},
        {"Current RU's: 2147483648", std::nullopt},
        {"Current RU's: 1E400", std::nullopt},
        {"RU's Spent: 2147483648  WARNING: x", std::numeric_limits<std::int32_t>::min()},
        {"RU's Spent: 2147483649  WARNING: x", std::nullopt},
        // A negative cut: the first colon stands right before "WARNING:" or is its own.
        {"RU's Spent:WARNING: 5", std::nullopt},
        {"RU's WARNING: 5", std::nullopt},
        {"RU's Spent: WARNING: 5", 0},  // a cut of length 0
    };
    for (const LineNumberCase& c : cases) {
        EXPECT_EQ(MyStr(c.line), c.expected) << "MyStr(\"" << c.line << "\")";
    }
}

TEST(MyStrTest, SecondFormEqualsTheFirst) {
    const LineNumberCase cases[] = {
        {"Time Of Death: 2514", 2514},
        {"Time Of Death: 2.5", 2},
        {"Time Of Death: 3.5", 4},
        {"Time Of Death: -2.5", -2},
        {"Time Of Death: -7", -7},
        {"Time Of Death", 0},
        {"Total Damage: 2147483647", 2147483647},
        {"Total Damage: -2147483648", std::numeric_limits<std::int32_t>::min()},
        {"Total Damage: 2147483648", std::nullopt},
        {"RU's Spent:WARNING: 5", std::nullopt},
    };
    for (const LineNumberCase& c : cases) {
        EXPECT_EQ(MyStr2(c.line), c.expected) << "MyStr2(\"" << c.line << "\")";
        // Compares the two directly as well, so a change to one of them alone is reported as a
        // difference.
        EXPECT_EQ(MyStr2(c.line), MyStr(c.line)) << c.line;
    }
}

// MyStr2 is written as MyStr itself; its described form, MyStr plus one half, floored and
// given long rounding, agrees for every whole number MyStr can give.
TEST(MyStrTest, PlusOneHalfFlooredOfAWholeNumberIsThatNumber) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // 16777217 is the first whole number that a single-precision float cannot hold, so a
    // calculation in float would fail on it.
    const std::int32_t wholes[] = {kMin, kMin + 1, -16777217, -16777216, -3,       -2,       -1,  0,
                                   1,    2,        3,         16777216,  16777217, kMax - 1, kMax};
    for (const std::int32_t whole : wholes) {
        // The floor is what makes this work. For the highest value the sum is 2147483647.5, which
        // rounding alone would take to 2147483648, out of range. Likewise -3 becomes -2.5, floored
        // back to -3 but rounded to -2.
        EXPECT_EQ(text::RoundLong(text::Floor(static_cast<double>(whole) + 0.5)), whole);
        const std::string line = "Time Of Death: " + std::to_string(whole);
        EXPECT_EQ(MyStr2(line), whole) << line;
    }
}

// Only blanks are trimmed, so a tab stays, and later colons belong to the name. A doubled
// ampersand leaves one and a single one disappears.
TEST(PNameTest, TrimmedTextAfterTheColonWithoutAmpersands) {
    const TextCase cases[] = {
        {"Player Name:   Ann  ", "Ann"},
        {"Player Name", ""},
        {"Player Name:", ""},
        {"Player Name: R&&D", "R&D"},
        {"Player Name: &", ""},
        {"Player Name: A: B", "A: B"},
        {"Player Name:\tAnn", "\tAnn"},
        {"Player Name: Andr\xc3\xa9", "Andr\xc3\xa9"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(PName(c.input), c.expected) << "PName(\"" << c.input << "\")";
    }
}

}  // namespace
}  // namespace tolvan::stats
