// The figures that the tables show and the history keeps alike.

#include "stats/record_figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tolvan::stats {
namespace {

TEST(RecordFigures, ShownPlayersAreOneToEight) {
    const struct {
        std::int16_t count;
        int shown;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {5, 5}, {8, 8}, {9, 8}, {300, 8}};
    for (const auto& c : cases) {
        StatsRecord record;
        record.PlayerCount = c.count;
        EXPECT_EQ(ShownPlayers(record), c.shown) << c.count;
    }
}

TEST(RecordFigures, MagnitudeOfFlaggedAndPlainFigures) {
    EXPECT_EQ(Magnitude(0), 0);
    EXPECT_EQ(Magnitude(1250), 1250);
    EXPECT_EQ(Magnitude(-1250), 1250);
    EXPECT_EQ(Magnitude(std::numeric_limits<std::int32_t>::min()), 2147483648LL);
}

TEST(RecordFigures, ResourceTotalAddsTheIncomeAndSubtractsWhatLeft) {
    StatsRecord record;
    auto& r = record.Resources;
    // Player 2: 1000 + 20 + 300 + 4000 + 50000 + 600000 - 7 - 80, flags ignored; current
    // RU's count for nothing.
    r[Started][2] = 1000;
    r[Collected][2] = -20;
    r[Received][2] = 300;
    r[Injected][2] = 4000;
    r[ViaBounties][2] = 50000;
    r[Generated][2] = 600000;
    r[Spent][2] = -7;
    r[Given][2] = 80;
    r[Current][2] = 999999;
    r[Started][3] = 5;  // another player's figure
    EXPECT_EQ(ResourceTotal(record, 2), 655233);
    EXPECT_EQ(ResourceTotal(record, 1), 0);

    // Eight of the largest figures need more than 32 bits.
    const std::int32_t low = std::numeric_limits<std::int32_t>::min();
    for (const ResourceStat stat : {Started, Collected, Received, Injected, ViaBounties, Generated})
        r[stat][4] = low;
    EXPECT_EQ(ResourceTotal(record, 4), 6 * 2147483648LL);
}

}  // namespace
}  // namespace tolvan::stats
