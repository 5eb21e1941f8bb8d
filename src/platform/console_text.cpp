#include "platform/console_text.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace tolvan::platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// How many bytes the character that `lead` starts has, and the range its second byte must
// be in (which rules out long forms, surrogates and numbers beyond U+10FFFF); 0 for a byte
// that starts none.
struct Lead {
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {};
}

void Append(std::u16string& out, std::uint32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::u16string ConsoleText::Take(std::string_view bytes) {
    std::string text = std::move(held_);
    held_.clear();
    text.append(bytes);
    std::u16string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++at;
            continue;
        }
        const Lead lead = LeadOf(byte);
        if (lead.length == 0) {
            out.push_back(kReplacement);
            ++at;
            continue;
        }
        // The bytes that follow as they may in this character.
        std::uint32_t code = byte & (0xFFu >> (lead.length + 1));
        std::size_t have = 1;
        while (have < lead.length && at + have < text.size()) {
            const auto next = static_cast<unsigned char>(text[at + have]);
            const unsigned char low = have == 1 ? lead.low : 0x80;
            const unsigned char high = have == 1 ? lead.high : 0xBF;
            if (next < low || next > high) break;
            code = (code << 6) | (next & 0x3Fu);
            ++have;
        }
        if (have == lead.length) {
            Append(out, code);
        } else if (at + have == text.size()) {
            held_ = text.substr(at);  // the rest of it comes with the next piece
        } else {
            out.push_back(kReplacement);
        }
        at += have;
    }
    return out;
}

}  // namespace tolvan::platform
