// The facts of a statistics file that the tables do not show: out of step, times of death,
// races.

#include "stats/game_facts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "stats/stats_reader.h"
#include "stats/stats_record.h"

namespace tolvan::stats {
namespace {

TEST(GameFacts, OutOfStepIsALineBeforeTheFirstPlayer) {
    const struct {
        const char* text;
        const char* outOfStep;
    } cases[] = {
        {"Homeworld\r\nRAND SYNC ERR: Frame 812\r\nPlayer Name: A\r\n", "RAND SYNC ERR: Frame 812"},
        {"UNIV SYNC ERR: Frame 7\nPlayer Name: A\n", "UNIV SYNC ERR: Frame 7"},
        {"  PKT SYNC ERR  \rPlayer Name: A\r", "PKT SYNC ERR"},
        // The first such line counts.
        {"PKT SYNC ERR\nRAND SYNC ERR: Frame 1\nPlayer Name: A\n", "PKT SYNC ERR"},
        // After the first player it is no mark of the game.
        {"Player Name: A\nRAND SYNC ERR: Frame 812\n", ""},
        // Case and words as the game writes them.
        {"rand sync err: Frame 812\nPlayer Name: A\n", ""},
        {"SYNC ERR\nPlayer Name: A\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadGameFacts(c.text).outOfStep, c.outOfStep) << c.text;
    }
}

TEST(GameFacts, TheRaceIsTheEndOfTheLineAfterTheName) {
    const struct {
        const char* line;
        Race race;
    } cases[] = {
        {"Race: R1", Race::Kushan},   {"Rasse: R2", Race::Taiidan},
        {"R1", Race::Kushan},         {"Race: R2  \t", Race::Taiidan},
        {"Race: R12", Race::Unknown}, {"Race: R3", Race::Unknown},
        {"Race: r1", Race::Unknown},  {"Player Number: 0", Race::Unknown},
        {"", Race::Unknown},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("Player Name: Ann\r\n") + c.line + "\r\nR1\r\n";
        const GameFacts facts = ReadGameFacts(text);
        ASSERT_EQ(facts.players.size(), 1u) << c.line;
        EXPECT_EQ(facts.players[0].race, c.race) << c.line;
    }
    // The line must follow the name at once.
    EXPECT_EQ(ReadGameFacts("Player Name: A\nPlayer Number: 0\nRace: R1\n").players[0].race,
              Race::Unknown);
    EXPECT_EQ(RaceName(Race::Kushan), "Kushan");
    EXPECT_EQ(RaceName(Race::Taiidan), "Taiidan");
    EXPECT_EQ(RaceName(Race::Unknown), "");
}

TEST(GameFacts, EveryPlayerWithNameAndTimeOfDeathNineToo) {
    std::string text = "Number Of Players: 9\r\nTime Of Death: 77\r\n";
    for (int i = 1; i <= 9; ++i) {
        text += "Player Name:  P&" + std::to_string(i) + " \r\nRace: R" +
                std::to_string(1 + i % 2) + "\r\nTime Of Death: " + std::to_string(i * 100) +
                ".5\r\n";
    }
    const GameFacts facts = ReadGameFacts(text);
    ASSERT_EQ(facts.players.size(), 9u);
    for (int i = 1; i <= 9; ++i) {
        const PlayerFacts& player = facts.players[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(player.name, "P" + std::to_string(i));
        EXPECT_EQ(player.spelled, "P&" + std::to_string(i));
        // 100.5 rounds to 100 and 300.5 to 300: halves go to the even neighbour.
        EXPECT_EQ(player.timeOfDeath, i * 100) << i;
        EXPECT_EQ(player.race, i % 2 == 0 ? Race::Kushan : Race::Taiidan) << i;
    }
}

TEST(GameFacts, TimesOfDeathAgreeWithTheTablesReader) {
    // The tables' rules: the last line of a block wins, one that cannot be read is passed
    // over, anything beginning "Time Of Death" is one, and a player without a line is alive.
    const std::string text =
        "Player Name: A\nTime Of Death: 50\nTime Of Death: 60\n"
        "Player Name: B\nTime Of Death: 70\nTime Of Death: 99999999999\n"
        "Player Name: C\nTime Of Death:2514.4\n"
        "Player Name: D\nTime of Death: 5\n"
        "Player Name: E\nTime Of Death: 13.5\n";
    const GameFacts facts = ReadGameFacts(text);
    StatsRecord record;
    ReadStatsText(text, record);
    ASSERT_EQ(facts.players.size(), 5u);
    const std::int32_t expected[] = {60, 70, 2514, 0, 14};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(facts.players[i].timeOfDeath, expected[i]) << i;
        EXPECT_EQ(facts.players[i].timeOfDeath, record.TimeOfDeath[i + 1]) << i;
        EXPECT_EQ(facts.players[i].name, record.Names[i + 1]) << i;
    }
}

// Made-up files of the lines that matter, in every line end, against the tables' reader: the
// same names and times of death for the players the record holds.
TEST(GameFacts, MadeUpFilesAgreeWithTheTablesReader) {
    const char* const lines[] = {"Player Name: Ann",
                                 "Player Name:Bo",
                                 "Player Name:  R&&D ",
                                 "Time Of Death: 120",
                                 "Time Of Death:7.5",
                                 "Time Of Death: x",
                                 "Time Of Death: 99999999999",
                                 "Time Of Death",
                                 "  Time Of Death: 5",
                                 "Race: R1",
                                 "RU's Collected: 5",
                                 "Player Name",
                                 "xPlayer Name: Q",
                                 "Time Of Death: -40",
                                 "",
                                 "Player Name: Time Of Death: 3"};
    const char* const breaks[] = {"\r\n", "\n", "\r"};
    std::uint32_t state = 7;
    const auto next = [&](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int file = 0; file < 500; ++file) {
        std::string text;
        const std::uint32_t count = next(40);
        for (std::uint32_t i = 0; i < count; ++i) {
            text += lines[next(std::size(lines))];
            text += breaks[next(std::size(breaks))];
        }
        if (next(2) == 0) text += lines[next(std::size(lines))];  // a last line without a break
        const GameFacts facts = ReadGameFacts(text);
        StatsRecord record;
        ReadStatsText(text, record);
        ASSERT_EQ(static_cast<int>(facts.players.size()), record.PlayerCount) << text;
        for (std::size_t p = 0; p < facts.players.size() && p < kMaxPlayers; ++p) {
            EXPECT_EQ(facts.players[p].name, record.Names[p + 1]) << text;
            EXPECT_EQ(facts.players[p].timeOfDeath, record.TimeOfDeath[p + 1]) << text;
        }
    }
}

TEST(GameFacts, AFileWithoutPlayersHasNone) {
    EXPECT_TRUE(ReadGameFacts("Homeworld\nTime Of Death: 5\nPlayer Name\n").players.empty());
    EXPECT_TRUE(ReadGameFacts(std::string("\0\xff\r\r\n", 5)).players.empty());
}

}  // namespace
}  // namespace tolvan::stats
