// What a typed part of a name stands for in the Games filter: every shown name that holds it,
// without regard to case in any script, composed characters taken alike.

#include "window_history/name_finder.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

namespace tolvan::window {
namespace {

TEST(NameFinder, FindsEveryShownNameThatHoldsTheTypedText) {
    NameFinder finder;
    // Bob is joined into R&D; Odysseus is written with a final sigma.
    finder.SetNames({{"B\u00f6 J\u00f6nsson", "B\u00f6 J\u00f6nsson"},
                     {"Bob", "R&D"},
                     {"R&D", "R&D"},
                     {"\u00c5sa", "\u00c5sa"},
                     {"\u039f\u03b4\u03c5\u03c3\u03c3\u03b5\u03cd\u03c2",
                      "\u039f\u03b4\u03c5\u03c3\u03c3\u03b5\u03cd\u03c2"},
                     {"anna", "anna"},
                     {"ANNA", "ANNA"}});
    struct Case {
        QString typed;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("b\u00f6"), {"B\u00f6 J\u00f6nsson"}},
        {QStringLiteral("  B\u00d6 J\u00d6NSSON "), {"B\u00f6 J\u00f6nsson"}},
        {QStringLiteral("bo\u0308"), {"B\u00f6 J\u00f6nsson"}},  // o and a combining diaeresis
        {QStringLiteral("bo"), {}},                              // o is not \u00f6
        {QStringLiteral("bob"), {}},  // Bob shows as R&D, and R&D is what filters
        {QStringLiteral("r&"), {"R&D"}},
        {QStringLiteral("\u00e5"), {"\u00c5sa"}},
        // Capital, small and final sigma are one letter without regard to case.
        {QStringLiteral("\u03a3\u0395\u038e\u03a3"),
         {"\u039f\u03b4\u03c5\u03c3\u03c3\u03b5\u03cd\u03c2"}},
        {QStringLiteral("nN"), {"anna", "ANNA"}},  // both spellings: each a shown name
        {QStringLiteral(""), {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("%"), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = finder.Find(c.typed);
        std::vector<std::string> expected = c.found;
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.typed.toStdString();
    }
}

}  // namespace
}  // namespace tolvan::window
