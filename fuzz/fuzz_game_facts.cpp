// The facts reader on any bytes, as they come and decoded the way a file is read: it agrees
// with the tables' reader on the players, their names and their times of death.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/text_decoding.h"
#include "stats/game_facts.h"
#include "stats/stats_reader.h"
#include "stats/stats_record.h"

namespace {

using tolvan::stats::GameFacts;
using tolvan::stats::Race;

void Check(std::string_view text, bool utf8) {
    const GameFacts facts = tolvan::stats::ReadGameFacts(text);
    TOLVAN_FUZZ_CHECK(tolvan::stats::ReadGameFacts(text) == facts);

    tolvan::stats::StatsRecord record;
    tolvan::stats::ReadStatsText(text, record);
    // Every player block, nine and more too; the record counts up to its 16-bit limit.
    const std::size_t counted = std::min<std::size_t>(facts.players.size(), 32767);
    TOLVAN_FUZZ_CHECK(static_cast<std::size_t>(record.PlayerCount) == counted);
    const std::size_t shown =
        std::min<std::size_t>(facts.players.size(), tolvan::stats::kMaxPlayers);
    for (std::size_t i = 0; i < shown; ++i) {
        const tolvan::stats::PlayerFacts& player = facts.players[i];
        TOLVAN_FUZZ_CHECK(player.name == record.Names[i + 1]);
        TOLVAN_FUZZ_CHECK(player.timeOfDeath == record.TimeOfDeath[i + 1]);
    }
    for (const tolvan::stats::PlayerFacts& player : facts.players) {
        TOLVAN_FUZZ_CHECK(player.race == Race::Unknown || player.race == Race::Kushan ||
                          player.race == Race::Taiidan);
        // Trimmed, and cut next to ASCII only, so UTF-8 stays UTF-8.
        TOLVAN_FUZZ_CHECK(player.spelled.empty() ||
                          (player.spelled.front() != ' ' && player.spelled.back() != ' '));
        if (utf8) TOLVAN_FUZZ_CHECK(tolvan::platform::IsValidUtf8(player.spelled));
    }
    const std::string_view line = facts.outOfStep;
    TOLVAN_FUZZ_CHECK(line.empty() || line.starts_with("RAND SYNC ERR") ||
                      line.starts_with("UNIV SYNC ERR") || line.starts_with("PKT SYNC ERR"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, false);
    Check(tolvan::platform::DecodeText(bytes), true);
    return 0;
}
