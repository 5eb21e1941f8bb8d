/*
 * Checks the number rules against tables of inputs and exact answers: reading the number at the
 * start of a text, rounding doubles to 32-bit and 16-bit whole numbers, going down to the next
 * whole number, and writing whole numbers as text. Each table is walked by a loop that names the
 * failing row where the value alone would not show it. The two rounding tests share ExpectRounded,
 * which takes the rounding function as an argument. The locale test is the one that changes
 * process state, and it puts the numeric locale back before it checks its results.
 */
#include "text/number_rules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan::text {
namespace {

struct NumberCase {
    std::string_view text;
    double expected;
};

TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    // An answer of 0 stands both for a text that holds a zero and for one without a number, so the
    // reader never reports failure. Reading stops at the first character that cannot continue the
    // number: "1.2.3" gives 1.2 and "1,000" gives 1.
    const NumberCase cases[] = {
        {"42", 42},
        {"  42", 42},
        {"1 2", 12},  // blanks are skipped even between digits
        {"\t1\t2", 12},
        {"1\n2", 12},
        {" 1 000 000", 1000000},
        {"-5", -5},
        {"+5", 5},
        {"- 5", -5},
        {"12.5", 12.5},
        {".5", 0.5},
        {"5.", 5},
        {"-0.25", -0.25},
        {"1,000", 1},
        {"$5", 0},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {".", 0},
        {"+-5", 0},
        {"12abc", 12},
        {"1.2.3", 1.2},
        {"007", 7},
        {"\r5", 0},  // a carriage return is not a blank of the rule
        {"1E3", 1000},
        {"1e3", 1000},
        {"1D3", 1000},
        {"2.5D2", 250},
        {"1E-2", 0.01},
        {"1E+2", 100},
        {"1 E 2", 100},
        {"1E", 1},  // an exponent letter without digits is not part of the number
        {"1E+", 1},
        {"1D-x", 1},
        {"E5", 0},
        {"1E400", HUGE_VAL},
        {"-1E400", -HUGE_VAL},
        {"1E-400", 0},
        {"0E99999", 0},
        {"0.0000000001E-400", 0},
        {"123456789012345678", 123456789012345678.0},
        {"1234567890123456789012", 1234567890123456789012.0},
        {"&H1F", 31},
        {"&HFF", 255},
        {"&H 1 F", 31},
        {"&HFFFFFFFF", 4294967295.0},
        {"&O17", 15},
        {"&O8", 0},  // 8 is no octal digit
        {"&O178", 15},
        {"&HG", 0},
        {"&H", 0},
        {"&", 0},
        {"&X5", 0},
        {"&5", 0},
    };
    for (const NumberCase& c : cases) {
        // The comparison is exact, with no tolerance. Infinite results compare equal to HUGE_VAL,
        // while a negative zero would also pass for 0.
        EXPECT_EQ(LeadingNumber(c.text), c.expected) << "LeadingNumber(\"" << c.text << "\")";
    }
}

TEST(LeadingNumberTest, HugeHexadecimalNumbersBecomeInfinite) {
    // 300 hexadecimal digits come to about 2 to the power 1200, and a double ends just below 2 to
    // the power 1024. The 400 nines pass the decimal limit of about 1.8e308 likewise, and the last
    // number, 1e-401, lies below the smallest double and becomes 0.
    EXPECT_EQ(LeadingNumber("&H" + std::string(300, 'F')), HUGE_VAL);
    EXPECT_EQ(LeadingNumber(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// The window toolkit sets the process locale from the environment; a decimal comma there must
// not change how "12.5" reads.
TEST(LeadingNumberTest, DecimalPointDoesNotFollowTheLocale) {
#ifdef TOLVAN_TEST_LOCPATH
    // glibc looks at LOCPATH when it loads a locale, so this has to come before the setlocale
    // calls that ask for one.
    setenv("LOCPATH", TOLVAN_TEST_LOCPATH, 1);
#endif
    // A null name only asks for the current locale. The answer is copied because later setlocale
    // calls may overwrite the string it points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* set = nullptr;
    // glibc's names, then those of the Windows C runtime.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                             "German_Germany.1252", "French_France.1252"}) {
        // A refused name returns null and leaves the locale as it was, so the loop can simply try
        // the next one.
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
    }
    // Nothing has to be put back here, since no name was accepted.
    if (set == nullptr) GTEST_SKIP() << "no locale with a decimal comma is available";
    // Where the comma is the decimal sign, strtod stops at the point and yields 0. This shows that
    // the locale is really in force; otherwise the test could pass without testing anything.
    const double inLocale = std::strtod("0.5", nullptr);
    const double rule = LeadingNumber("12.5");
    const double exponent = LeadingNumber("1.5E1");
    // Put back before the checks, because a failing ASSERT_EQ leaves the test at once and later
    // tests would then run with the decimal comma.
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_EQ(inLocale, 0.0) << "the locale " << set << " does not use a decimal comma";
    EXPECT_EQ(rule, 12.5);
    EXPECT_EQ(exponent, 15.0);
}

struct RoundCase {
    double value;
    // Empty when the rounded value does not fit the target type. The 64-bit type holds the results
    // of both rounding functions.
    std::optional<std::int64_t> expected;
};

// Each case's value rounded by `round`: the expected whole number, or none.
template <typename Round, std::size_t N>
void ExpectRounded(Round round, const RoundCase (&cases)[N]) {
    for (const RoundCase& c : cases) {
        const auto r = round(c.value);
        // Asks whether a number is expected at all, not whether it is nonzero: a row expecting 0
        // takes this branch too.
        if (c.expected) {
            // Must be an ASSERT, as the next line reads the value. A failure leaves this helper,
            // so the remaining rows are not run.
            ASSERT_TRUE(r.has_value()) << c.value;
            EXPECT_EQ(*r, *c.expected) << c.value;
        } else {
            EXPECT_FALSE(r.has_value()) << c.value;
        }
    }
}

// The range is judged after rounding, not before: 2147483647.4 lies above the largest value but
// rounds to 2147483647 and is accepted, while -2147483648.6 rounds to -2147483649 and is refused.
TEST(RoundingTest, LongRoundingTakesHalvesToEvenWithin32Bits) {
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {0, 0},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {2147483646.5, 2147483646},
        {2147483647.5, std::nullopt},  // the even neighbour 2147483648 no longer fits
        {2147483648.0, std::nullopt},
        {-2147483648.0, -2147483648LL},
        {-2147483648.5, -2147483648LL},  // halves go to the even neighbour, which fits
        {-2147483648.6, std::nullopt},
        {-2147483649.0, std::nullopt},
        {1e300, std::nullopt},
        {HUGE_VAL, std::nullopt},
        {-HUGE_VAL, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    ExpectRounded(RoundLong, cases);
}

// The same rule at the narrower limits: 32767.5 would go to the even 32768 and is refused, while
// -32768.5 goes to the even -32768 and fits.
TEST(RoundingTest, ShortRoundingTakesHalvesToEvenWithin16Bits) {
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {32767.0, 32767},
        {32766.5, 32766},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {32768.0, std::nullopt},
        {-32768.0, -32768},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {-32769.0, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    ExpectRounded(RoundShort, cases);
}

// Negative values tell this from cutting off the fraction: -0.1 gives -1, where cutting would give
// 0.
TEST(RoundingTest, FloorGoesDown) {
    EXPECT_EQ(Floor(-2.5), -3);
    EXPECT_EQ(Floor(2.5), 2);
    EXPECT_EQ(Floor(3), 3);
    EXPECT_EQ(Floor(-0.1), -1);
}

// The signed form keeps the sign's place: a space for zero and above, the minus below. Negative
// numbers therefore read the same in both forms.
TEST(NumberTextTest, PlainAndSignedForms) {
    struct Case {
        std::int64_t value;
        std::string_view plain;
        std::string_view withSign;
    };
    const Case cases[] = {
        {1575, "1575", " 1575"},
        {7, "7", " 7"},
        {-7, "-7", "-7"},
        {0, "0", " 0"},
        {-2147483648LL, "-2147483648", "-2147483648"},
        {9000000000LL, "9000000000", " 9000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.plain);
        EXPECT_EQ(SignedNumberText(c.value), c.withSign);
    }
}

}  // namespace
}  // namespace tolvan::text
