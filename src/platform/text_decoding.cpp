/*
 * Turns bytes of unknown encoding into UTF-8 by testing them, since nothing but a leading byte
 * order mark tells how a text was saved. A marked text goes to the UTF-16 decoder. Otherwise the
 * validator decides for the text as a whole: it is kept as it stands, or every byte is read as
 * Windows-1252. Both converters build their output through one encoder, and the functions share no
 * changing state.
 */
#include "platform/text_decoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tolvan::platform {

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Statistics files are almost all ASCII: pass 32 such bytes at a time.
        if (end - p >= 32) {
            std::uint64_t chunk[4];
            std::memcpy(chunk, p, 32);
            // The OR keeps a top bit set in any of the 32 bytes, so one test covers them all,
            // whatever the machine's byte order. A block that fails is walked one character at a
            // time, and the block test is tried again after each.
            if (((chunk[0] | chunk[1] | chunk[2] | chunk[3]) & 0x8080808080808080ULL) == 0) {
                p += 32;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        // C0 and C1 could only start overlong forms, and 80 to BF only continue a character, so
        // none of them may lead.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end when the last
        // character is cut short.
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        p += length;
    }
    return true;
}

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; the rest equal their byte value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Does not check `code`: callers must pass no surrogate and nothing above 0x10FFFF, or the output
// is not valid UTF-8.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII are copied as they are.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size()) break;
        const auto c = static_cast<unsigned char>(bytes[run]);
        // The run stopped at a byte of 0x80 or more, so the index stays within 0 to 31. Byte 0x80
        // becomes U+20AC, while 0xE9 stays U+00E9.
        AppendUtf8(out, c <= 0x9F ? char32_t{kHighControls[c - 0x80]} : char32_t{c});
        i = run + 1;
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        // The bound is tested before the next unit is read, so a high surrogate in last place
        // reads nothing beyond the text.
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // Only this unit is replaced; the one after it is decoded on its own.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    // Half a character at the end: the file was cut short.
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
    return out;
}

std::string DecodeText(std::string bytes) {
    // A single invalid byte sends the whole text to Windows-1252, so a valid C3 A9 elsewhere in it
    // comes out as two characters.
    if (IsValidUtf8(bytes)) return bytes;
    return Windows1252ToUtf8(bytes);
}

// Judges `bytes` alone, not what `out` holds, so a character must not be split between two calls.
void AppendDecodedText(std::string& out, std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        out += bytes;
    } else {
        out += Windows1252ToUtf8(bytes);
    }
}

std::string DecodeTextWithMark(std::string bytes) {
    // Notepad's "Unicode" and "Unicode big endian": the byte order mark becomes UTF-8's own.
    const std::string_view view(bytes);
    // Tested before DecodeText, because FF and FE never occur in UTF-8 and the text would be taken
    // for Windows-1252.
    if (view.starts_with("\xFF\xFE")) return Utf16ToUtf8(view, false);
    if (view.starts_with("\xFE\xFF")) return Utf16ToUtf8(view, true);
    return DecodeText(std::move(bytes));
}

}  // namespace tolvan::platform
