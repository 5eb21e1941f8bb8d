#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tolvan::text {

// The pieces the reader compares are a few characters long: compared in place, eight bytes at a
// time, they cost less than a call to memcmp would.
inline bool SameBytes(const char* a, const char* b, std::size_t count) {
    for (; count >= 8; a += 8, b += 8, count -= 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

inline bool StartsWithBytes(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && SameBytes(text.data(), head.data(), head.size());
}

}  // namespace tolvan::text
