#pragma once

#include <cstring>
#include <string_view>

namespace tolvan::stats {

// Calls `onLine` for every line of `text`. A line ends at CR LF, at a lone CR or at a lone
// LF; the line break itself is not passed. A last line without a break is passed too, an
// empty text has no lines.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto next = [end](const char* from, char c) {
        const void* at = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return at ? static_cast<const char*>(at) : end;
    };
    // The next CR and the next LF are looked up with memchr and kept until the walk passes
    // them, so a file whose lines end in LF alone is searched for CR only once.
    if (p == end) return;  // memchr must not see the null data of an empty text
    const char* cr = next(p, '\r');
    const char* lf = next(p, '\n');
    while (p < end) {
        if (cr < p) cr = next(p, '\r');
        if (lf < p) lf = next(p, '\n');
        const char* q = cr < lf ? cr : lf;
        onLine(std::string_view(p, static_cast<std::size_t>(q - p)));
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n') ++q;
        p = q + 1;
    }
}

}  // namespace tolvan::stats
