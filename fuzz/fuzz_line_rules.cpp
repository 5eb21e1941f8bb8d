// The rules that read a statistics line (its figure and its player name), on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "stats/line_rules.h"
#include "text/number_rules.h"
#include "text/text_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvan::stats;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto line = MyStr(text);
    TOLVAN_FUZZ_CHECK(MyStr2(text) == line);
    // The described form of MyStr2: MyStr plus one half, floored, with long rounding.
    if (line) {
        TOLVAN_FUZZ_CHECK(tolvan::text::RoundLong(tolvan::text::Floor(*line + 0.5)) == line);
    }
    if (tolvan::text::Find(text, ":") == 0) TOLVAN_FUZZ_CHECK(line == 0);

    const std::string name = PName(text);
    TOLVAN_FUZZ_CHECK(name.size() <= text.size());
    return 0;
}
