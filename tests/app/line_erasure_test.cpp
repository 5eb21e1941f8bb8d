// --import's progress line is taken back before its closing line: with ESC [ K where the
// terminal takes it, else with spaces, so that no console shows a raw sequence.

#include "app/line_erasure.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace tolvan::app {
namespace {

TEST(LineErasure, ErasesWithTheSequenceOnlyWhereTheTerminalTakesIt) {
    struct Case {
        bool sequences;
        std::size_t shown;
        std::string wanted;
    };
    // "seen 1200 files, added 300" is 26 characters.
    const Case cases[] = {
        {true, 26, "\r\x1b[K"},
        {true, 0, "\r\x1b[K"},
        {false, 26, "\r                          \r"},
        {false, 1, "\r \r"},
        {false, 0, "\r\r"},
    };
    for (const Case& c : cases) {
        const std::string erasure = LineErasure(c.sequences, c.shown);
        EXPECT_EQ(erasure, c.wanted) << c.sequences << " " << c.shown;
        if (!c.sequences) {
            EXPECT_EQ(erasure.find('\x1b'), std::string::npos);
            EXPECT_EQ(erasure.size(), c.shown + 2);
        }
    }
}

}  // namespace
}  // namespace tolvan::app
