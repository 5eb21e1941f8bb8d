// The statistics reader on any bytes: as they come, and decoded the way a file is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/text_decoding.h"
#include "stats/stats_reader.h"
#include "stats/text_lines.h"
#include "stats/text_rules.h"

namespace {

using tolvan::stats::StatsRecord;

bool SameFigures(const StatsRecord& a, const StatsRecord& b) {
    return a.PlayerCount == b.PlayerCount && a.Names == b.Names && a.TimeOfDeath == b.TimeOfDeath &&
           a.Resources == b.Resources && a.Damage == b.Damage && a.Ships == b.Ships;
}

void Check(std::string_view text, bool utf8) {
    StatsRecord first;
    tolvan::stats::ReadStatsText(text, first);

    // The count is that of the "Player Name:" lines.
    long names = 0;
    tolvan::stats::ForEachLine(text, [&](std::string_view line) {
        if (line.starts_with("Player Name:")) ++names;
    });
    TOLVAN_FUZZ_CHECK(first.PlayerCount == (names > 32767 ? 32767 : names));

    // Reading the same file again over the record gives the same record.
    StatsRecord second = first;
    tolvan::stats::ReadStatsText(text, second);
    TOLVAN_FUZZ_CHECK(SameFigures(first, second));

    for (int p = 1; p <= tolvan::stats::kMaxPlayers; ++p) {
        // Names are cut next to ASCII markers only, so UTF-8 stays UTF-8.
        if (utf8) TOLVAN_FUZZ_CHECK(tolvan::platform::IsValidUtf8(first.Names[p]));
        if (p <= names) continue;
        // A player the file does not reach keeps the reset figures.
        TOLVAN_FUZZ_CHECK(first.Names[p].empty() && first.TimeOfDeath[p] == 0);
        for (int v = 0; v <= 7; ++v) TOLVAN_FUZZ_CHECK(first.Damage[v][p] == -1);
        for (const auto& stat : first.Resources) TOLVAN_FUZZ_CHECK(stat[p] == 0);
        for (const auto& lists : first.Ships) {
            for (const auto& list : lists) TOLVAN_FUZZ_CHECK(list[p] == 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, false);
    const std::string text = tolvan::platform::DecodeText(bytes);
    TOLVAN_FUZZ_CHECK(tolvan::platform::IsValidUtf8(text));
    Check(text, true);
    return 0;
}
