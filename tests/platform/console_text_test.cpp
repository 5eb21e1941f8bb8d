// The UTF-8 that a Windows console is given as UTF-16, in pieces as the program writes it:
// a character cut between two pieces comes out whole with the second, and bytes that are no
// UTF-8 come out as U+FFFD.

#include "platform/console_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvan::platform {
namespace {

struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<std::u16string> wanted;  // what each piece gives
};

// The code points worked from the characters' UTF-8 by hand: é C3 A9, ö C3 B6, € E2 82 AC,
// U+1F600 F0 9F 98 80 (the pair D83D DE00).
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"plain ASCII", {"Kit,1500\n"}, {u"Kit,1500\n"}},
        {"two bytes", {"Andr\xc3\xa9,1500\n"}, {u"Andr\u00e9,1500\n"}},
        {"two bytes cut", {"J\xc3", "\xb6rg Homeworld"}, {u"J", u"\u00f6rg Homeworld"}},
        {"three bytes in three pieces", {"\xe2", "\x82", "\xac!"}, {u"", u"", u"\u20ac!"}},
        {"four bytes, a pair", {"\xf0\x9f\x98\x80"}, {u"\xd83d\xde00"}},
        {"four bytes cut", {"a\xf0\x9f", "\x98\x80z"}, {u"a", u"\xd83d\xde00z"}},
        {"a stray byte", {"x\xffy"}, {u"x\ufffdy"}},
        {"a lone continuation byte", {"\x80"}, {u"\ufffd"}},
        {"a long form of '/'", {"\xc0\xaf"}, {u"\ufffd\ufffd"}},
        {"a surrogate", {"\xed\xa0\x80"}, {u"\ufffd\ufffd\ufffd"}},
        {"beyond U+10FFFF", {"\xf4\x90\x80\x80"}, {u"\ufffd\ufffd\ufffd\ufffd"}},
        {"a character broken off", {"\xe2\x82X"}, {u"\ufffdX"}},
        // A Windows-1252 name: its last byte starts a character that the next piece breaks.
        {"Windows-1252 at a piece's end", {"Andr\xe9", ",1500\n"}, {u"Andr", u"\ufffd,1500\n"}},
        {"a held start and a new character", {"\xc3", "\xc3\xa9"}, {u"", u"\ufffd\u00e9"}},
    };
    return cases;
}

TEST(ConsoleText, GivesEachPieceAsUtf16) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        ConsoleText text;
        ASSERT_EQ(c.pieces.size(), c.wanted.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(text.Take(c.pieces[i]), c.wanted[i]) << "piece " << i;
        }
    }
}

// Cut anywhere, a text comes out as it does whole.
TEST(ConsoleText, ATextCutAnywhereGivesTheSameAsWhole) {
    const std::string whole = "Andr\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 J\xc3\xb6rg\n";
    const std::u16string wanted = u"Andr\u00e9 \u20ac \xd83d\xde00 J\u00f6rg\n";
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        ConsoleText text;
        std::u16string out = text.Take(whole.substr(0, cut));
        out += text.Take(whole.substr(cut));
        EXPECT_EQ(out, wanted) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace tolvan::platform
