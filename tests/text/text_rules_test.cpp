/*
 * Checks the text rules on tables of inputs and answers: finding, pattern matching, trimming,
 * cutting, dropping ampersands and changing case. Every pattern goes both to Like and to a
 * LinePattern built from it, so the two ways of matching are held to the same answers. Positions
 * count from one throughout, and letters outside ASCII appear as their UTF-8 bytes, which must
 * come through unchanged.
 */
#include "text/text_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan::text {
namespace {

struct FindCase {
    std::string_view text;
    std::string_view needle;
    std::size_t start;
    std::size_t expected;
};

// The start is itself searched, and the answer still counts from the beginning of the text: in
// "abcabc" a search for "b" from 2 gives 2, and from 3 gives 5. A start past the end finds nothing
// and is no error.
TEST(FindTest, PositionsCountFromOneAndZeroMeansAbsent) {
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

// The piece after the last star has to be matched at the end of the text, not where it first
// occurs: for "abab" and "*ab", taking the first "ab" would leave two characters over and wrongly
// fail.
TEST(LikeTest, StarStandsForAnyRunAndTheWholeTextMustMatch) {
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
    // The only "R" in the long line is the last letter of COLLECTOR, followed by 100 times "y", so
    // this tail of 101 characters fits exactly at the end.
    const std::string longTail = "*R" + std::string(100, 'y');
    // The rows hold views, so the long texts need to be named strings that outlive the loop.
    const LikeCase cases[] = {
        {longLine, "*COLLECTOR*", true},   {longLine, "*CONTROLLER*", false},
        {longLine, "x*COLLECTOR*y", true}, {longLine, "*y", true},
        {longLine, "*yx", false},          {longLine, longTail, true},
    };
    for (const LikeCase& c : cases) {
        EXPECT_EQ(Like(c.text, c.pattern), c.expected) << c.pattern;
        EXPECT_EQ(LinePattern(c.pattern).Matches(c.text), c.expected) << c.pattern;
    }
}

struct TextCase {
    std::string_view input;
    std::string_view expected;
};

// A tab or line end is kept and also shields the spaces behind it: " \t a \t " loses one space at
// each end and no more.
TEST(TrimTest, RemovesSpacesOnlyFromBothEnds) {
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

// A count beyond the length gives the whole text, and a count of 0 the empty one.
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
    // As -2 marks the other form, rows that test refusal have to use other negative counts, here
    // -1 and -9.
    std::int64_t count;  // -2 for the form without a count
    // None means the count was refused, which is different from an empty text, the answer for a
    // start past the end.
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
            // The expected text is read without a check, so a row with the marker -2 must always
            // have one.
            EXPECT_EQ(Mid(c.text, c.start), *c.expected) << c.text << " from " << c.start;
        } else {
            // Compared as an optional, so a refusal matches only a row that expects none.
            EXPECT_EQ(Mid(c.text, c.start, c.count), c.expected)
                << c.text << " from " << c.start << " count " << c.count;
        }
    }
}

// Ampersands are taken in pairs from the left, each pair leaving one, and a single one is dropped.
// In "a&&&b" the first two leave "&" and the third goes, giving "a&b".
TEST(FNameTest, DropsMnemonicAmpersands) {
    const TextCase cases[] = {
        {"A&B", "AB"},    {"A&&B", "A&B"}, {"R&&D", "R&D"},    {"&Bob", "Bob"},
        {"Bob&", "Bob"},  {"&", ""},       {"&&", "&"},        {"&&&", "&"},
        {"a&&&b", "a&b"}, {"", ""},        {"plain", "plain"}, {"&\xc3\xa9", "\xc3\xa9"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(FName(c.input), c.expected) << "FName(\"" << c.input << "\")";
    }
}

// The braces in "a{z}" guard the edge of the range, since "{" comes right after "z" in ASCII.
TEST(UpperCaseTest, OnlyAsciiLettersChange) {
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
}  // namespace tolvan::text
