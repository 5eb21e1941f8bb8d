/*
 * Checks two steps of cleaning an answer against tables of cases. OneLineAnswer turns control
 * characters into spaces; FolderAnswer can also take off one pair of quotes, as its second
 * argument decides. The second test takes expected results from OneLineAnswer, so a change there
 * can show in both.
 */
#include "settings/typed_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvan::settings {
namespace {

using namespace std::string_literals;

// One space stands for each character, not for each run or byte: CR LF gives two spaces, the two
// UTF-8 bytes C2 80 give one.
TEST(OneLineAnswer, EveryControlCharacterBecomesASpace) {
    struct Case {
        const char* what;
        // A std::string, so that the case with a NUL inside keeps all three characters.
        std::string answer;
        std::string line;
    };
    // Some literals are split because a hex escape takes every hex digit after it: \x1fb would be
    // read as one number.
    const Case cases[] = {
        {"CR LF", "Twin\r\nPeaks", "Twin  Peaks"},
        {"LF", "D:\\HW\nPATH: C:\\", "D:\\HW PATH: C:\\"},
        {"CR", "a\rb", "a b"},
        {"a line break at the end", "D:\\HW\\\r\n", "D:\\HW\\  "},
        {"tab", "a\tb", "a b"},
        {"NUL", "a\0b"s, "a b"},
        {"the last C0 byte",
         "a\x1f"
         "b",
         "a b"},
        {"DEL",
         "a\x7f"
         "b",
         "a b"},
        {"C1 as UTF-8, first and last",
         "a\xc2\x80"
         "b\xc2\x9f",
         "a b "},
        {"next line, U+0085",
         "a\xc2\x85"
         "b",
         "a b"},
        {"no-break space stays",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b"},
        {"letters beyond ASCII stay", "Kh\xc3\xa2r \xe2\x82\xac", "Kh\xc3\xa2r \xe2\x82\xac"},
        {"a lone lead byte stays", "a\xc2", "a\xc2"},
        {"blanks and text stay", "  Lead ; x: 1 ", "  Lead ; x: 1 "},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OneLineAnswer(c.answer), c.line) << c.what;

    // Built from a count and a character, so that byte 0 too gives a string of length one.
    for (int byte = 0; byte < 0x20; ++byte) {
        EXPECT_EQ(OneLineAnswer(std::string(1, static_cast<char>(byte))), " ") << byte;
    }
}

TEST(FolderAnswer, OnePairOfQuotesAroundTheWholeAnswerGoesWhereNamesCannotHoldThem) {
    struct Case {
        const char* what;
        std::string answer;
        std::string withoutQuotes;  // where names cannot hold '"', as on Windows
    };
    // The two quotes must be separate characters at the very ends: one alone stays, two alone
    // leave an empty text. After a pasted CR LF the answer ends in spaces, so its quotes stay.
    const Case cases[] = {
        {"Copy as path", "\"C:\\Sierra\\HomeWorld\"", "C:\\Sierra\\HomeWorld"},
        {"with the last separator", "\"C:\\Games\\HW\\\"", "C:\\Games\\HW\\"},
        {"a space inside", "\"D:\\My Games\\HW\"", "D:\\My Games\\HW"},
        {"only one pair goes", "\"\"D:\\HW\"\"", "\"D:\\HW\""},
        {"no quotes", "D:\\HW", "D:\\HW"},
        {"a quote at the start only", "\"D:\\HW", "\"D:\\HW"},
        {"a quote at the end only", "D:\\HW\"", "D:\\HW\""},
        {"quotes not around the whole", " \"D:\\HW\"", " \"D:\\HW\""},
        {"a quote inside", "D:\\a\"b", "D:\\a\"b"},
        {"one quote alone", "\"", "\""},
        {"two quotes alone", "\"\"", ""},
        {"a pasted line break after the quotes", "\"D:\\HW\"\r\n", "\"D:\\HW\"  "},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderAnswer(c.answer, false), c.withoutQuotes) << c.what;
        // Where a quote is a character of a name, the answer is only made one line.
        EXPECT_EQ(FolderAnswer(c.answer, true), OneLineAnswer(c.answer)) << c.what;
    }
}

}  // namespace
}  // namespace tolvan::settings
