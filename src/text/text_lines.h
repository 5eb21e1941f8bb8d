#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tolvan::text {

// Where the first CR or LF of [from, end) stands, or `end`. Statistics lines are a few dozen
// bytes long, too short for a library search to pay for its call: eight bytes are tested at a
// time, and the lowest byte flagged is the first break (flags above a true one may be false,
// never those below it).
inline const char* NextBreak(const char* from, const char* end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - from >= 8; from += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, from, 8);
            const std::uint64_t cr = word ^ (kOnes * '\r');
            const std::uint64_t lf = word ^ (kOnes * '\n');
            const std::uint64_t found =
                ((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs);
            if (found != 0) return from + std::countr_zero(found) / 8;
        }
    }
    for (; from < end; ++from) {
        if (*from == '\r' || *from == '\n') return from;
    }
    return end;
}

// Calls `onLine` for every line of `text`. A line ends at CR LF, at a lone CR or at a lone
// LF; the line break itself is not passed. A last line without a break is passed too, an
// empty text has no lines.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* q = NextBreak(p, end);
        onLine(std::string_view(p, static_cast<std::size_t>(q - p)));
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n') ++q;
        p = q + 1;
    }
}

}  // namespace tolvan::text
