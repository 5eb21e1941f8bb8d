/*
 * Checks the text and number rules behind stats/text_rules.h: searching and star patterns,
 * trimming and cutting, reading a number from the start of a text, rounding halves to even, and
 * taking figures and names out of report lines. Most tests hold a table of inputs and expected
 * answers in a small struct and loop over it, naming the failing input in the message. The later
 * tables lean on the earlier rules: the report-line cases expect the blank skipping, exponents and
 * rounding that the number tests fix by themselves. The tests run in any order, and only the
 * locale test changes process-wide state, which is why its steps have a fixed sequence.
 */
#include "stats/text_rules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace tolvan::stats {
namespace {

struct FindCase {
    std::string_view text;
    std::string_view needle;
    std::size_t start;
    // Counted from the start of the whole text, not from `start`: "b" in "abcabc" searched from 3
    // is expected at 5, not at 3.
    std::size_t expected;
};

TEST(FindTest, PositionsCountFromOneAndZeroMeansAbsent) {
    // The start position itself belongs to the search, so "b" in "abcabc" from 2 is found at 2. A
    // start past the end (4 or 99 in "abc") is an ordinary miss with 0, not an error.
    const FindCase cases[] = {
        {"abc", "b", 1, 2},
        {"abc", "d", 1, 0},
        {"abcabc", "b", 3, 5},
        {"abcabc", "b", 2, 2},
        {"abc", "abc", 1, 1},
        {"abc", "abcd", 1, 0},
        {"abc", "a", 4, 0},
        {"abc", "a", 99, 0},
        {"ABC", "b", 1, 0},
        {"a:b:c", ":", 1, 2},
        {"RU's WARNING:", "WARNING:", 1, 6},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(Find(c.text, c.needle, c.start), c.expected)
            << "Find(" << c.text << ", " << c.needle << ", " << c.start << ")";
    }
}

struct LikeCase {
    std::string_view text;
    std::string_view pattern;
    bool expected;
};

TEST(LikeTest, StarStandsForAnyRunAndTheWholeTextMustMatch) {
    // A star may have to reach past an early match. For "abcbc" against "*b*c" the first "c" after
    // "b" is at 3, yet the text goes on to 5, so the last piece must be looked for at the end and
    // not at its first occurrence.
    const LikeCase cases[] = {
        {"RESOURCE COLLECTOR: 2", "*COLLECTOR*", true},
        {"HEAVY CRUISER: 1", "CRUISER*", false},
        {"ru's spent: 1", "RU's*", false},
        {"RU's Spent: 1", "RU's*", true},
        {"RU's", "RU's*", true},  // the star may stand for nothing
        {"RU'", "RU's*", false},
        {"abc", "abc", true},
        {"abcd", "abc", false},
        {"xabc", "abc", false},
        {"", "", true},
        {"", "*", true},
        {"x", "", false},
        {"anything at all", "*", true},
        // Several stars: the pieces must come in order and the last one must end the text.
        {"RU's Spent: 5  WARNING: x", "RU's*WARNING:*", true},
        {"RU's Spent: 5", "RU's*WARNING:*", false},
        {"abcXdefYghi", "a*X*Y*i", true},
        {"aXbY", "*Y*X*", false},
        {"abc", "a*b*c", true},
        {"ac", "a*b*c", false},
        {"abab", "*ab", true},
        {"abXab", "ab*ab", true},
        {"aba", "ab*ba", false},  // head and tail may not share a character
        {"ab", "a**b", true},
        {"a-b-c-d", "*-*-*", true},
        {"abcb", "*b*b", true},
        {"abcbc", "*b*c", true},
        // No other wildcard: "?", "#" and "[" are plain characters.
        {"abc", "a?c", false},
        {"a?c", "a?c", true},
        {"a1c", "a#c", false},
        {"[a]", "[a]*", true},
        {"COLLECTOR", "*collector*", false},
    };
    for (const LikeCase& c : cases) {
        EXPECT_EQ(Like(c.text, c.pattern), c.expected)
            << "Like(\"" << c.text << "\", \"" << c.pattern << "\")";
        // The pattern taken apart once answers the same.
        EXPECT_EQ(LinePattern(c.pattern).Matches(c.text), c.expected)
            << "LinePattern(\"" << c.pattern << "\").Matches(\"" << c.text << "\")";
    }
}

TEST(LikeTest, PatternTakenApartOnceAgreesOnLongTexts) {
    // Texts longer than the short walk of a piece search.
    const std::string longLine = std::string(100, 'x') + "COLLECTOR" + std::string(100, 'y');
    // 101 characters long. It matches because the "R" that closes "COLLECTOR" stands directly
    // before the hundred "y"s, so the last piece itself is a long one.
    const std::string longTail = "*R" + std::string(100, 'y');
    // The rows hold views into longLine and longTail, so both strings must be named variables that
    // outlive the table. A string built inside a row would be gone once the table is initialised,
    // leaving its view dangling.
    const LikeCase cases[] = {
        {longLine, "*COLLECTOR*", true},   {longLine, "*CONTROLLER*", false},
        {longLine, "x*COLLECTOR*y", true}, {longLine, "*y", true},
        {longLine, "*yx", false},          {longLine, longTail, true},
    };
    for (const LikeCase& c : cases) {
        // Only the pattern is printed, since the text runs to 209 characters.
        EXPECT_EQ(Like(c.text, c.pattern), c.expected) << c.pattern;
        EXPECT_EQ(LinePattern(c.pattern).Matches(c.text), c.expected) << c.pattern;
    }
}

// Shared by the tests whose rule turns one text into another: trimming, both name rules and upper
// case.
struct TextCase {
    std::string_view input;
    std::string_view expected;
};

TEST(TrimTest, RemovesSpacesOnlyFromBothEnds) {
    // Tabs and line ends are not spaces here, and they also shield what lies inside them: " \t a
    // \t " loses its outer spaces but keeps those next to the "a".
    const TextCase cases[] = {
        {"  a b  ", "a b"},
        {"a", "a"},
        {"   ", ""},
        {"", ""},
        {"\ta\t", "\ta\t"},
        {" \t a \t ", "\t a \t"},
        {"\r a \n", "\r a \n"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Trim(c.input), c.expected) << "Trim(\"" << c.input << "\")";
    }
}

// Counts beyond the length are cut down to it. Right("abc", 9) guards the risky side: a start
// computed as 3 minus 9 in an unsigned type would wrap to a huge number.
TEST(CutTest, LeftAndRightYieldWhatIsThere) {
    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", 5), "abc");
    EXPECT_EQ(Left("abc", 0), "");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 9), "abc");
    EXPECT_EQ(Right("abc", 0), "");
    EXPECT_EQ(Right("", 3), "");
}

struct MidCase {
    std::string_view text;
    std::size_t start;
    // Because -2 selects the other form, no row can test a real count of -2; the refused counts
    // use -1 and -9.
    std::int64_t count;  // -2 for the form without a count
    // No value means the count was refused, which differs from the empty text given for a count of
    // 0 or a start past the end.
    std::optional<std::string_view> expected;
};

TEST(CutTest, MidCountsFromOneAndRefusesNegativeCounts) {
    const MidCase cases[] = {
        {"abcdef", 3, -2, "cdef"},
        {"abc", 1, -2, "abc"},
        {"abc", 3, -2, "c"},
        {"abc", 4, -2, ""},
        {"abc", 10, -2, ""},
        {"abcdef", 2, 3, "bcd"},
        {"abc", 2, 10, "bc"},  // a count past the end yields what is there
        {"abc", 5, 2, ""},     // a start past the end yields the empty text
        {"abc", 1, 0, ""},
        {"abc", 3, 1, "c"},
        {"abc", 1, -1, std::nullopt},
        {"abc", 2, -9, std::nullopt},
        {"", 1, 5, ""},
    };
    for (const MidCase& c : cases) {
        if (c.count == -2) {
            // The expectation is dereferenced without a check, so a row with count -2 must hold a
            // text.
            EXPECT_EQ(Mid(c.text, c.start), *c.expected) << c.text << " from " << c.start;
        } else {
            // Compares optional with optional, so a refusal does not pass for an empty text or the
            // other way round.
            EXPECT_EQ(Mid(c.text, c.start, c.count), c.expected)
                << c.text << " from " << c.start << " count " << c.count;
        }
    }
}

struct NumberCase {
    std::string_view text;
    double expected;
};

TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    // Reading stops at the first character that cannot continue the number, and what was read so
    // far counts. "&O178" takes 1 and 7, then stops at 8: 1 * 8 + 7 = 15. "1 E 2" loses its blanks
    // first and reads as 1E2, or 100. "&HFFFFFFFF" is 4294967295 and not -1, so hexadecimal digits
    // do not wrap into a signed 32-bit number. A zero stays 0 however large its exponent, as in
    // "0E99999".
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
        // Compares doubles exactly, without a tolerance, so "1E-2" must give the very double that
        // the literal 0.01 stands for.
        EXPECT_EQ(LeadingNumber(c.text), c.expected) << "LeadingNumber(\"" << c.text << "\")";
    }
}

TEST(LeadingNumberTest, HugeHexadecimalNumbersBecomeInfinite) {
    // 300 hexadecimal digits come to nearly 2^1200, and a double ends just below 2^1024. The 400
    // nines pass the limit of about 1.8E308 likewise, while the last text is 1E-401, too small for
    // even the least subnormal, and becomes 0.
    EXPECT_EQ(LeadingNumber("&H" + std::string(300, 'F')), HUGE_VAL);
    EXPECT_EQ(LeadingNumber(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// The window toolkit sets the process locale from the environment; a decimal comma there must
// not change how "12.5" reads.
TEST(LeadingNumberTest, DecimalPointDoesNotFollowTheLocale) {
#ifdef TOLVAN_TEST_LOCPATH
    // Has to precede the setlocale calls below, because glibc consults LOCPATH when it loads a
    // locale.
    setenv("LOCPATH", TOLVAN_TEST_LOCPATH, 1);
#endif
    // A null name only asks for the current locale. The answer is copied because later setlocale
    // calls may overwrite the storage it points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* set = nullptr;
    // glibc's names, then those of the Windows C runtime.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                             "German_Germany.1252", "French_France.1252"}) {
        // A refused name returns null and leaves the locale as it was, so the skip below has
        // nothing to restore.
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
    }
    if (set == nullptr) GTEST_SKIP() << "no locale with a decimal comma is available";
    // Proves that the locale took effect: strtod follows LC_NUMERIC, so under a decimal comma it
    // stops at the point in "0.5" and returns 0.
    const double inLocale = std::strtod("0.5", nullptr);
    const double rule = LeadingNumber("12.5");
    const double exponent = LeadingNumber("1.5E1");
    // Restored before the first check, since a failing ASSERT leaves the function at once and
    // would pass the comma locale on to later tests. That is why the three numbers are read first
    // and judged afterwards.
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_EQ(inLocale, 0.0) << "the locale " << set << " does not use a decimal comma";
    EXPECT_EQ(rule, 12.5);
    EXPECT_EQ(exponent, 15.0);
}

struct RoundCase {
    double value;
    // No value means the rounded number does not fit the target width. 64 bits hold the
    // expectations of both the 32-bit and the 16-bit rounding.
    std::optional<std::int64_t> expected;
};

TEST(RoundingTest, LongRoundingTakesHalvesToEvenWithin32Bits) {
    // The range applies to the rounded result, not to the input: 2147483647.4 lies above the
    // maximum but rounds down to it and fits, while -2147483648.6 rounds to -2147483649 and does
    // not.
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
    for (const RoundCase& c : cases) {
        const auto r = RoundLong(c.value);
        if (c.expected) {
            // ASSERT, because the next line dereferences the result.
            ASSERT_TRUE(r.has_value()) << c.value;
            EXPECT_EQ(*r, *c.expected) << c.value;
        } else {
            EXPECT_FALSE(r.has_value()) << c.value;
        }
    }
}

TEST(RoundingTest, ShortRoundingTakesHalvesToEvenWithin16Bits) {
    // The two ends differ because the maximum is odd and the minimum even: 32767.5 goes to 32768,
    // one too many, but -32768.5 goes to -32768, which fits.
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
    for (const RoundCase& c : cases) {
        const auto r = RoundShort(c.value);
        if (c.expected) {
            ASSERT_TRUE(r.has_value()) << c.value;
            EXPECT_EQ(*r, *c.expected) << c.value;
        } else {
            EXPECT_FALSE(r.has_value()) << c.value;
        }
    }
}

TEST(RoundingTest, FloorGoesDown) {
    // A cast to an integer would cut towards zero and give -2 here, and 0 for -0.1.
    EXPECT_EQ(Floor(-2.5), -3);
    EXPECT_EQ(Floor(2.5), 2);
    EXPECT_EQ(Floor(3), 3);
    EXPECT_EQ(Floor(-0.1), -1);
}

TEST(NumberTextTest, PlainAndSignedForms) {
    struct Case {
        std::int64_t value;
        std::string_view plain;
        std::string_view withSign;
    };
    // The signed form puts a space where a minus would stand, for zero too. The last row lies
    // beyond 32 bits, so neither form may narrow its argument.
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

TEST(FNameTest, DropsMnemonicAmpersands) {
    // Read from left to right, a pair gives one ampersand and a single one vanishes. In "a&&&b"
    // the first two give "&" and the third is dropped before "b"; in "&&&" the third is dropped
    // although nothing follows it.
    const TextCase cases[] = {
        {"A&B", "AB"},    {"A&&B", "A&B"}, {"R&&D", "R&D"},    {"&Bob", "Bob"},
        {"Bob&", "Bob"},  {"&", ""},       {"&&", "&"},        {"&&&", "&"},
        {"a&&&b", "a&b"}, {"", ""},        {"plain", "plain"}, {"&\xc3\xa9", "\xc3\xa9"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(FName(c.input), c.expected) << "FName(\"" << c.input << "\")";
    }
}

struct LineNumberCase {
    std::string_view line;
    // A line without a colon or without a number gives 0, so 0 and no value must be kept apart.
    std::optional<std::int32_t> expected;  // no value: the line cannot be stored
};

TEST(MyStrTest, ReadsTheFigureAfterTheFirstColon) {
    // A warned figure is the text between the first colon and "WARNING:", less one character, with
    // its sign turned. "RU's Spent: 300WARNING: x" leaves " 30" and gives -30. The sign turns
    // before the range is tested: 2147483648 alone does not fit, but with a warning it becomes
    // -2147483648, which does. In "RU's Spent:WARNING: 5" the cut is 0 - 1 = -1 characters long,
    // and there is no value, just as Mid refuses a negative count.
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
        // Ties the two forms together directly, so changing one of them along with this table
        // still fails here.
        EXPECT_EQ(MyStr2(c.line), MyStr(c.line)) << c.line;
    }
}

TEST(PNameTest, TrimmedTextAfterTheColonWithoutAmpersands) {
    // Only the first colon divides the line, so "A: B" keeps its own. The trimming is that of
    // Trim: a tab before the name stays.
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

TEST(UpperCaseTest, OnlyAsciiLettersChange) {
    // "{" comes right after "z" in ASCII, so "a{z}" catches a letter range that reaches one too
    // far. The two bytes of a UTF-8 letter must pass through unchanged.
    const TextCase cases[] = {
        {"abcXYZ", "ABCXYZ"},
        {"ru's spent: 1", "RU'S SPENT: 1"},
        {"", ""},
        {"\xc3\xa9", "\xc3\xa9"},
        {"a{z}", "A{Z}"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(UpperCase(c.input), c.expected);
}

}  // namespace
}  // namespace tolvan::stats
