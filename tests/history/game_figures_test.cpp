#include "history/game_figures.h"

#include <gtest/gtest.h>

#include "history/digest.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

TEST(KindOfName, DiedWhenTheNameHoldsTheMarker) {
    struct Case {
        const char* name;
        FileKind kind;
    };
    const Case cases[] = {
        {"Game_End_Stats.txt", FileKind::Game},
        {"Ann_DIED_STATS.txt", FileKind::Died},
        {"_DIED_STATS", FileKind::Died},
        {"ann_died_stats.txt", FileKind::Game},  // the marker is case-sensitive
        {"notes.txt", FileKind::Game},
    };
    for (const Case& c : cases) EXPECT_EQ(KindOfName(c.name), c.kind) << c.name;
    EXPECT_EQ(KindFromText(KindText(FileKind::Died)), FileKind::Died);
    EXPECT_EQ(KindFromText(KindText(FileKind::Game)), FileKind::Game);
    EXPECT_EQ(KindFromText("other"), std::nullopt);
}

TEST(DeriveFigures, SeatsOfAFileAsWorkedOutByHand) {
    const auto seats = DeriveFigures(ReadWhole(kFixtures / "games/one.txt"));
    ASSERT_TRUE(seats);
    // Neither has a "Time Of Death" line: both were alive at the end.
    EXPECT_EQ(*seats, (std::vector<SeatFigures>{{1, "Ann", {500, 1195, 3, 1, 2}, true},
                                                {2, "Bob", {200, 1100, 1, 0, 0}, true}}));
}

// The game writes a time of death only for a player who died; 0 or no line is alive.
TEST(DeriveFigures, ASeatSurvivedWhenItsTimeOfDeathIsZero) {
    struct Case {
        const char* lines;
        std::vector<bool> survived;
    };
    const Case cases[] = {
        {"Player Name: Ann\r\n", {true}},
        {"Player Name: Ann\r\nTime Of Death: 0\r\n", {true}},
        {"Player Name: Ann\r\nTime Of Death: 1234\r\n", {false}},
        {"Player Name: Ann\r\nTime Of Death: 1\r\nPlayer Name: Bo\r\n"
         "Player Name: Cy\r\nTime Of Death: 99\r\n",
         {false, true, false}},
        // A time of death before the first player is no seat's.
        {"Time Of Death: 50\r\nPlayer Name: Ann\r\n", {true}},
    };
    for (const Case& c : cases) {
        const auto seats = DeriveFigures(c.lines);
        ASSERT_TRUE(seats) << c.lines;
        std::vector<bool> survived;
        for (const SeatFigures& seat : *seats) survived.push_back(seat.survived);
        EXPECT_EQ(survived, c.survived) << c.lines;
    }
}

TEST(DeriveFigures, ShowsAtMostEightPlayersAndDecodesLikeAFile) {
    const auto nine =
        DeriveFigures(ReadWhole(fs::path(TOLVAN_TEST_DATA_DIR) / "stats/nine_players.txt"));
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->size(), 8u);

    const auto zed = DeriveFigures(ReadWhole(kSamples / "Zed_DIED_STATS.txt"));
    ASSERT_TRUE(zed);
    ASSERT_EQ(zed->size(), 2u);
    EXPECT_EQ((*zed)[0].name, "Andr\xc3\xa9");
    EXPECT_EQ((*zed)[0].figures.ruTotal, 2060);
    EXPECT_EQ((*zed)[1].figures.ruTotal, 0);
}

TEST(DeriveFigures, FiguresAtTheEdgesOfTheirRangeAddUpExactly) {
    // The largest figures the reader stores: 32-bit, warned (negative) ones by magnitude.
    std::string text = "Player Name: Max\r\n";
    text += "RU's Started: 2147483647\r\nRU's Collected: 2147483648  WARNING: x\r\n";
    text += "RU's Received: 2147483647\r\nRU's Injected: 2147483647\r\n";
    text += "RU's via Bounties: 2147483647\r\nRU's Generated: 2147483647\r\n";
    text += "Total Acquired Ships: 1\r\n";
    for (const char* ship : {"SCOUT", "INTERCEPTOR", "DESTROYER", "CARRIER"}) {
        text += std::string(ship) + ": 2147483647\r\n";
    }
    const auto seats = DeriveFigures(text);
    ASSERT_TRUE(seats);
    ASSERT_EQ(seats->size(), 1u);
    EXPECT_EQ((*seats)[0].figures.ruCollected, 2147483648LL);
    EXPECT_EQ((*seats)[0].figures.ruTotal, 5 * 2147483647LL + 2147483648LL);
    EXPECT_EQ((*seats)[0].figures.shipsAcquired, 4 * 2147483647LL);
}

TEST(DeriveFigures, NoPlayerIsNoStatisticsFile) {
    for (const std::string& bytes : {std::string(), std::string("Shopping list\r\n"),
                                     std::string("\0\x01\xff\xfe Player Name: x", 19),
                                     std::string("player name: lower case\r\n")}) {
        EXPECT_EQ(DeriveFigures(bytes), std::nullopt);
    }
}

TEST(Digest, IsTheXxh3Of128BitsOfTheLines) {
    // The digest of no bytes as the XXH3 reference gives it (seed 0): no lines.
    EXPECT_EQ(HexText(DigestOf("")), "99aa06d3014798d86001c324468d497f");
    EXPECT_NE(DigestOf("a"), DigestOf("b"));
    EXPECT_EQ(DigestOf(std::string("x\0y", 3)), DigestOf(std::string("x\0y", 3)));
}

// Lines end at CR LF, a lone CR or a lone LF, as the reader reads them: files that differ only
// there are one game. What differs inside the lines, or in the lines' number, still tells them
// apart.
TEST(Digest, SetsTheLineEndsAside) {
    const Digest lf = DigestOf("Player Name: Ann\nRU's Collected: 5\n");
    for (const char* same :
         {"Player Name: Ann\r\nRU's Collected: 5\r\n", "Player Name: Ann\rRU's Collected: 5\r",
          "Player Name: Ann\r\nRU's Collected: 5\n", "Player Name: Ann\nRU's Collected: 5"}) {
        EXPECT_EQ(DigestOf(same), lf) << same;
    }
    for (const char* other :
         {"Player Name: Ann\n\nRU's Collected: 5\n",
          "Player Name: Ann\r\n\r\nRU's Collected: 5\r\n", "Player Name: Ann RU's Collected: 5\n",
          "Player Name: Ann\nRU's Collected: 5 \n", "Player Name: Ann\nRU's Collected: 5\n\n"}) {
        EXPECT_NE(DigestOf(other), lf) << other;
    }
}

}  // namespace
}  // namespace tolvan::history::test
