/*
 * Checks the exact progress line for pairs of seen and added counts: only a seen count of 1 gives
 * "file", so 0 takes the plural, and 1200 is written without a separator.
 */
#include "app/import_text.h"

#include <gtest/gtest.h>

namespace tolvan::app {
namespace {

TEST(ImportProgressText, OneFileIsAFileAndEveryOtherCountKeepsItsWords) {
    struct Case {
        std::int64_t seen, added;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "seen 0 files, added 0"},
        {1, 0, "seen 1 file, added 0"},
        {1, 1, "seen 1 file, added 1"},
        {2, 1, "seen 2 files, added 1"},
        {1200, 300, "seen 1200 files, added 300"},
    };
    for (const Case& c : cases) EXPECT_EQ(ImportProgressText(c.seen, c.added), c.text);
}

}  // namespace
}  // namespace tolvan::app
