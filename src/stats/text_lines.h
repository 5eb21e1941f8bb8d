#pragma once

#include <string_view>

namespace tolvan::stats {

// Calls `onLine` for every line of `text`. A line ends at CR LF, at a lone CR or at a lone
// LF; the line break itself is not passed. A last line without a break is passed too, an
// empty text has no lines.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* q = p;
        while (q < end && *q != '\n' && *q != '\r') ++q;
        onLine(std::string_view(p, static_cast<std::size_t>(q - p)));
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n') ++q;
        p = q + 1;
    }
}

}  // namespace tolvan::stats
