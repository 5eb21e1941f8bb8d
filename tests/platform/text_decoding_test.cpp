#include "platform/text_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tolvan::platform {
namespace {

// A string_view made from a plain literal ends at its first NUL, so a row that holds NUL bytes
// needs the sv suffix to keep its full length.
struct Utf8Case {
    std::string_view bytes;
    bool valid;
    std::string_view why;
};

TEST(IsValidUtf8Test, AcceptsWellFormedTextOnly) {
    using namespace std::string_view_literals;
    // Valid rows sit on the edges of each sequence length, and the invalid ones lie just past
    // them: E0 A0 80 is the smallest three-byte form, E0 9F BF is already overlong. Literals such
    // as "\xc3" "a" are split because a hex escape would otherwise swallow the letter as a further
    // digit. The rows with long ASCII runs put the deciding byte at offsets 7 to 9 and 26, which
    // matters for a scan that takes eight bytes at a time.
    const Utf8Case cases[] = {
        {"", true, "empty"},
        {"Player Name: Ann", true, "ASCII"},
        {"\0\0"sv, true, "NUL bytes are ASCII"},
        {"\xc3\xa9", true, "U+00E9"},
        {"\xc2\x80", true, "U+0080, smallest of two bytes"},
        {"\xdf\xbf", true, "U+07FF"},
        {"\xe0\xa0\x80", true, "U+0800, smallest of three bytes"},
        {"\xe2\x82\xac", true, "euro sign"},
        {"\xed\x9f\xbf", true, "U+D7FF, just below the surrogates"},
        {"\xee\x80\x80", true, "U+E000, just above them"},
        {"\xef\xbf\xbf", true, "U+FFFF"},
        {"\xf0\x90\x80\x80", true, "U+10000, smallest of four bytes"},
        {"\xf0\x9f\x98\x80", true, "an emoji"},
        {"\xf4\x8f\xbf\xbf", true, "U+10FFFF, the last code point"},
        {"\xc0\xaf", false, "overlong slash"},
        {"\xc1\xbf", false, "overlong U+007F"},
        {"\xe0\x80\xaf", false, "overlong slash in three bytes"},
        {"\xe0\x9f\xbf", false, "overlong U+07FF"},
        {"\xf0\x80\x80\xaf", false, "overlong slash in four bytes"},
        {"\xf0\x8f\xbf\xbf", false, "overlong U+FFFF"},
        {"\xed\xa0\x80", false, "surrogate U+D800"},
        {"\xed\xbf\xbf", false, "surrogate U+DFFF"},
        {"\xf4\x90\x80\x80", false, "U+110000"},
        {"\xf5\x80\x80\x80", false, "lead byte past U+10FFFF"},
        {"\xff", false, "byte 0xFF"},
        {"\xfe\xff", false, "UTF-16 byte order mark"},
        {"\x80", false, "lone continuation byte"},
        {"\xc3", false, "truncated two-byte form"},
        {"\xe2\x82", false, "truncated three-byte form"},
        {"\xf0\x9f\x98", false, "truncated four-byte form"},
        {"a\xc3", false, "truncated at the end"},
        {"\xc3"
         "a",
         false, "no continuation byte"},
        {"\xe2\x82"
         "a",
         false, "no second continuation byte"},
        {"Andr\xe9", false, "Windows-1252 e acute"},
        {"abcdefgh\x80", false, "bad byte right after eight ASCII bytes"},
        {"abcdefghi\x80", false, "bad byte after nine ASCII bytes"},
        {"abcdefg\xc3\xa9xyz", true, "a character across an eight-byte boundary"},
        {"abcdefghijklmnopqrstuvwxyz\xe2\x82\xac", true, "long ASCII run, then a character"},
    };
    // The bytes of a failing row may not print readably, so the failure message carries its
    // reason.
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.why;
    }
}

struct DecodeCase {
    std::string_view bytes;
    std::string_view text;
};

TEST(Windows1252Test, EveryByteBecomesItsCharacter) {
    using namespace std::string_view_literals;
    // Bytes from 0xA0 up keep their number as code point, so E9 becomes U+00E9, written C3 A9.
    // Most bytes from 0x80 to 0x9F map elsewhere: 80 becomes U+20AC, which takes three bytes.
    const DecodeCase cases[] = {
        {"Ann", "Ann"},
        {"\0"sv, "\0"sv},
        {"\x80", "\xe2\x82\xac"},  // euro sign
        {"\xe9", "\xc3\xa9"},      // e acute
        {"\x99", "\xe2\x84\xa2"},  // trade mark
        {"\x9f", "\xc5\xb8"},      // Y diaeresis
        {"\x8a", "\xc5\xa0"},      // S caron
        {"\x96", "\xe2\x80\x93"},  // en dash
        {"\x81", "\xc2\x81"},      // the five undefined bytes stay control characters
        {"\x8d", "\xc2\x8d"},
        {"\x8f", "\xc2\x8f"},
        {"\x90", "\xc2\x90"},
        {"\x9d", "\xc2\x9d"},
        {"\xa0", "\xc2\xa0"},
        {"\xff", "\xc3\xbf"},
        {"Andr\xe9 \x80 5", "Andr\xc3\xa9 \xe2\x82\xac 5"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.bytes), c.text);
    }
}

TEST(Windows1252Test, AnyBytesGiveValidUtf8) {
    std::string all;
    // The counter is an int because an eight-bit one could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string text = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(text));
    // 128 ASCII bytes; 17 characters of three bytes (the euro sign, quotes, dashes, daggers,
    // bullet, ellipsis, per mille, angle quotes and trade mark of 0x80 to 0x9F); the other 111
    // bytes of two.
    EXPECT_EQ(text.size(), 128u + 17u * 3u + 111u * 2u);
}

// In the mixed row, E9 opens a three-byte form that never follows, so the check fails for the
// entire string. C3 then turns into C3 83 and A9 into C2 A9, although the pair alone was a valid e
// acute.
TEST(DecodeTextTest, KeepsUtf8AndReadsAnythingElseAsWindows1252) {
    const DecodeCase cases[] = {
        {"Player Name: Ann\r\n", "Player Name: Ann\r\n"},
        {"Player Name: Andr\xc3\xa9", "Player Name: Andr\xc3\xa9"},
        {"Player Name: Andr\xe9", "Player Name: Andr\xc3\xa9"},
        // One stray byte makes the whole file Windows-1252, the UTF-8 bytes too.
        {"\xc3\xa9 \xe9", "\xc3\x83\xc2\xa9 \xc3\xa9"},
        {"", ""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodeText(std::string(c.bytes)), c.text);
    }
}

TEST(DecodeTextTest, ReadsTextWithAUtf16ByteOrderMarkAsUtf16) {
    using namespace std::string_view_literals;
    const DecodeCase cases[] = {
        // Notepad's "UTF-16 LE": "PATH: C:\é" and a line break; the mark becomes UTF-8's.
        {"\xFF\xFEP\0A\0T\0H\0:\0 \0C\0:\0\\\0\xE9\0\r\0\n\0"sv,
         "\xEF\xBB\xBFPATH: C:\\\xC3\xA9\r\n"sv},
        // "UTF-16 BE", with the euro sign (U+20AC) and a character beyond U+FFFF (U+1F600).
        {"\xFE\xFF\0M\0A\0P\0:\x20\xAC\xD8\x3D\xDE\x00"sv,
         "\xEF\xBB\xBFMAP:\xE2\x82\xAC\xF0\x9F\x98\x80"sv},
        {"\xFF\xFE\x3D\xD8\x00\xDE"sv, "\xEF\xBB\xBF\xF0\x9F\x98\x80"sv},
        {"\xFF\xFE"sv, "\xEF\xBB\xBF"sv},
        {"\xFF\xFE\0\0"sv, "\xEF\xBB\xBF\0"sv},
        // An odd byte count: the half character at the end is replaced.
        {"\xFF\xFE"
         "A\0B"sv,
         "\xEF\xBB\xBF"
         "A\xEF\xBF\xBD"sv},
        {"\xFE\xFF\0"sv, "\xEF\xBB\xBF\xEF\xBF\xBD"sv},
        // Surrogates without their partner are replaced, and what follows is kept.
        {"\xFF\xFE\x3D\xD8"
         "A\0"sv,
         "\xEF\xBB\xBF\xEF\xBF\xBD"
         "A"sv},
        {"\xFF\xFE\x00\xDE\x3D\xD8"sv, "\xEF\xBB\xBF\xEF\xBF\xBD\xEF\xBF\xBD"sv},
        {"\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x00"sv, "\xEF\xBB\xBF\xEF\xBF\xBD\xF0\x9F\x98\x80"sv},
        // One byte of a mark is no mark: Windows-1252, as before.
        {"\xFF"sv, "\xC3\xBF"sv},
        {"\xFE"sv, "\xC3\xBE"sv},
        {"\xFEP"sv, "\xC3\xBEP"sv},
    };
    for (const DecodeCase& c : cases) {
        const std::string text = DecodeTextWithMark(std::string(c.bytes));
        EXPECT_EQ(text, c.text) << ::testing::PrintToString(std::string(c.bytes));
        EXPECT_TRUE(IsValidUtf8(text));
    }
    // A statistics file keeps its own rule: the game writes no UTF-16, so those bytes are
    // Windows-1252 there.
    EXPECT_EQ(DecodeText("\xFF\xFEP"), "\xC3\xBF\xC3\xBEP");
}

TEST(DecodeTextTest, AnyUtf16BytesGiveValidUtf8) {
    // Every code unit in both byte orders, with an odd byte at the end.
    for (const bool bigEndian : {false, true}) {
        std::string bytes;
        for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
            const auto high = static_cast<char>(unit >> 8);
            const auto low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        bytes.push_back('x');
        EXPECT_TRUE(IsValidUtf8(Utf16ToUtf8(bytes, bigEndian)));
    }
}

}  // namespace
}  // namespace tolvan::platform
