/*
 * Checks how ForEachLine cuts a text, by collecting each line handed to its callback. A line end
 * closes a line and opens none, so "a\r\n" is one line.
 */
#include "text/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tolvan::text {
namespace {

TEST(TextLinesTest, LinesEndAtCrLfLoneCrAndLoneLf) {
    struct Case {
        std::string_view text;
        std::vector<std::string> lines;
    };
    // The row with a zero byte gives its lengths, as a bare literal would end at that byte.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {std::string_view("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        ForEachLine(c.text, [&](std::string_view line) { got.emplace_back(line); });
        EXPECT_EQ(got, c.lines);
    }
}

}  // namespace
}  // namespace tolvan::text
