// Translated texts filled with the program's own bytes.

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

#include "window_parts/filled_text.h"

namespace tolvan::window {
namespace {

TEST(Filled, PutsEachArgumentsBytesInItsPlace) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> args;
        std::string filled;
    };
    const Case cases[] = {
        {"Error", {}, "Error"},
        {"File Not Found\r\n%1\r\nClick Setup",
         {"Kit.txt"},
         "File Not Found\r\nKit.txt\r\nClick Setup"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        // A name that is not UTF-8 keeps its bytes.
        {"saved as %1", {"R\xe9my.csv"}, "saved as R\xe9my.csv"},
        // An argument's own markers are not filled again.
        {"%1 and %2", {"%2", "b"}, "%2 and b"},
        // Markers without an argument, and a lone "%", stay.
        {"%1 of %3, 100%", {"a"}, "a of %3, 100%"},
        {"%0 %", {"a"}, "%0 %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filled(QString::fromUtf8(c.text), c.args), c.filled) << c.text;
    }
}

TEST(Filled, KeepsTheTranslationsOwnCharactersAsUtf8) {
    EXPECT_EQ(Filled(QStringLiteral("Fichier introuvable\u00a0: %1"), {"x"}),
              "Fichier introuvable\xc2\xa0: x");
}

}  // namespace
}  // namespace tolvan::window
