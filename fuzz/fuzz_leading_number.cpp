// The leading-number rule, the rounding and the pattern test, on any bytes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "text/number_rules.h"
#include "text/text_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvan::text;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double number = LeadingNumber(text);
    TOLVAN_FUZZ_CHECK(!std::isnan(number));
    if (const auto whole = RoundLong(number)) {
        TOLVAN_FUZZ_CHECK(std::fabs(static_cast<double>(*whole) - number) <= 0.5);
    } else {
        TOLVAN_FUZZ_CHECK(!(std::fabs(number) < 2147483647.0));
    }
    if (const auto shortWhole = RoundShort(number)) {
        TOLVAN_FUZZ_CHECK(RoundLong(number) == *shortWhole);
    }

    // Blanks before a number do not change it.
    const double spaced = LeadingNumber(" \t" + std::string(text));
    TOLVAN_FUZZ_CHECK(spaced == number || (std::isnan(spaced) && std::isnan(number)));

    // The bytes split in two, a pattern and a text: the pattern taken apart once agrees with
    // the pattern test.
    const std::size_t cut = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % text.size();
    const std::string_view pattern = text.substr(0, cut);
    const std::string_view rest = text.substr(cut);
    TOLVAN_FUZZ_CHECK(LinePattern(pattern).Matches(rest) == Like(rest, pattern));

    TOLVAN_FUZZ_CHECK(Like(text, "*"));
    // A star of the pattern may stand for itself, so any text matches itself.
    TOLVAN_FUZZ_CHECK(Like(text, text));
    TOLVAN_FUZZ_CHECK(Like(text, "*" + std::string(Right(text, 3))));
    return 0;
}
