// Which files of the game folder hold the game's statistics, by name.

#include "stats/game_files.h"

#include <gtest/gtest.h>

namespace tolvan::stats {
namespace {

TEST(IsGameStatisticsName, TheStatisticsFileAndEachDefeatedPlayersFile) {
    struct Case {
        const char* name;
        bool statistics;
    };
    const Case cases[] = {
        {"Game_End_Stats.txt", true},
        {"Ann_DIED_STATS.txt", true},
        {"R&&D_DIED_STATS.TXT", true},
        {"_DIED_STATS.txt", true},      // a player without a name still fell
        {"game_end_stats.txt", false},  // as the game spells it, case and all
        {"GAME_END_STATS.TXT", false},
        {"ann_died_stats.txt", false},
        {"Game_End_Stats.txt.txt", false},
        {"Old Game_End_Stats.txt", false},
        {"notes.txt", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsGameStatisticsName(c.name), c.statistics) << c.name;
}

}  // namespace
}  // namespace tolvan::stats
