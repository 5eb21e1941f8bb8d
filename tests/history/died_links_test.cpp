// The rules by which a died file finds its game, apart from the history's tables.

#include "history/died_links.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tolvan::history {
namespace {

const std::vector<std::string> kFour = {"Ann", "Bo", "R&D", "Mira"};

TEST(BelongsTo, SameNamesInTheSameOrderAndEveryTimeItSets) {
    const LinkFacts end{kFour, {2514, 0, 1980, 0}};
    const struct {
        LinkFacts died;
        bool belongs;
        bool after;  // FallsAfterTheEnd
    } cases[] = {
        {{kFour, {2514, 0, 1980, 0}}, true, false},     // the last fall: as the end
        {{kFour, {0, 0, 1980, 0}}, true, false},        // the first fall
        {{kFour, {0, 0, 0, 0}}, true, false},           // sets no time: nothing disagrees
        {{kFour, {2514, 0, 1981, 0}}, false, false},    // a second off
        {{kFour, {2514, 0, 1980, 3000}}, false, true},  // Mira falls after the end's last fall
        {{kFour, {0, 0, 1980, 2000}}, false, false},    // before it: no end of this game
        // Ann's file without R&D's fall at 1980, before hers: the end file's game had it.
        {{kFour, {2514, 0, 0, 0}}, false, false},
        {{kFour, {1980, 0, 0, 0}}, false, false},  // another player's time
        {{kFour, {0, 0, 0, 3000}}, false, false},  // after, but without both falls before it
        {{kFour, {2514, 2600, 1980, 2700}}, false, true},  // two falls after the end
        {{kFour, {0, 0, 1980, 3000}}, false, false},       // after, but without Ann's fall before
        {{{"Ann", "Bo", "R&D"}, {2514, 0, 1980}}, false, false},
        {{{"Bo", "Ann", "R&D", "Mira"}, {0, 2514, 1980, 0}}, false, false},  // another order
        {{{"ann", "Bo", "R&D", "Mira"}, {2514, 0, 1980, 0}}, false, false},  // another spelling
        {{kFour, {2514, 0, 1980}}, false, false},                            // times missing
    };
    for (const auto& c : cases) {
        const std::string what = DeathsText(c.died.deaths);
        EXPECT_EQ(BelongsTo(c.died, end), c.belongs) << what;
        EXPECT_EQ(FallsAfterTheEnd(c.died, end), c.after) << what;
    }
}

TEST(Nearer, TheEndModifiedNearestAfterTheDiedFile) {
    const std::int64_t died = 1000;
    const struct {
        EndCandidate a;
        EndCandidate b;
        bool aNearer;
    } cases[] = {
        {{1, 1100}, {2, 1500}, true},  // both after: the nearer
        {{1, 1500}, {2, 1100}, false},
        {{1, 1000}, {2, 1001}, true},  // the same second counts as after
        {{1, 1900}, {2, 999}, true},   // after wins over before, however near
        {{1, 900}, {2, 500}, true},    // neither after: the nearest before
        {{1, 500}, {2, 900}, false},
        {{1, 1200}, {2, 1200}, true},  // the one kept first among equals
        {{2, 1200}, {1, 1200}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Nearer(died, c.a, c.b), c.aNearer) << c.a.modified << " " << c.b.modified;
        EXPECT_EQ(Nearer(died, c.b, c.a), !c.aNearer) << c.a.modified << " " << c.b.modified;
    }
}

stats::GameFacts Facts(const std::vector<std::string>& names,
                       const std::vector<std::int32_t>& deaths) {
    stats::GameFacts facts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        facts.players.push_back({names[i], names[i], deaths[i], stats::Race::Unknown});
    }
    return facts;
}

TEST(FallenSeat, TheLatestTimeOfDeathAndTheNameAmongEqualOnes) {
    const struct {
        std::vector<std::int32_t> deaths;
        const char* file;
        int fallen;
        int named;
        unsigned notes;
    } cases[] = {
        {{2514, 0, 1980, 0}, "Ann_DIED_STATS.txt", 1, 1, 0},
        {{0, 0, 1980, 0}, "R&D_DIED_STATS.txt", 3, 3, 0},
        // Named after another player than the one who fell last.
        {{2514, 0, 1980, 0}, "R&D_DIED_STATS.txt", 1, 3, kNamedForAnother},
        // Named after nobody of the game.
        {{2514, 0, 1980, 0}, "Zed_DIED_STATS.txt", 1, 0, kNamedForNone},
        {{2514, 0, 1980, 0}, "Ann.txt", 1, 0, kNamedForNone},
        {{2514, 0, 1980, 0}, "ann_DIED_STATS.txt", 1, 0, kNamedForNone},
        // Two fell in the same second: the file's name tells which file this is.
        {{1980, 0, 1980, 0}, "R&D_DIED_STATS.txt", 3, 3, 0},
        {{1980, 0, 1980, 0}, "Ann_DIED_STATS.txt", 1, 1, 0},
        {{1980, 0, 1980, 0}, "Zed_DIED_STATS.txt", 1, 0, kNamedForNone},
        // No time set: the name alone.
        {{0, 0, 0, 0}, "Mira_DIED_STATS (2).txt", 4, 4, kSetsNoTime},
        {{0, 0, 0, 0}, "x_DIED_STATS.txt", 0, 0, kNamedForNone | kSetsNoTime},
    };
    for (const auto& c : cases) {
        const stats::GameFacts facts = Facts(kFour, c.deaths);
        EXPECT_EQ(FallenSeat(facts, c.file), c.fallen) << c.file;
        EXPECT_EQ(NamedSeat(facts, c.file), c.named) << c.file;
        EXPECT_EQ(OwnNotes(facts, c.file), c.notes) << c.file;
    }
    // The longest name that the file's name begins with.
    const stats::GameFacts prefixes = Facts({"Ann", "Ann_D"}, {0, 0});
    EXPECT_EQ(NamedSeat(prefixes, "Ann_D_DIED_STATS.txt"), 2);
    EXPECT_EQ(NamedSeat(prefixes, "Ann_DIED_STATS.txt"), 1);
    // As the file spells it, ampersands and all, or as the tables show it.
    stats::GameFacts spelled = Facts({"R&D"}, {5});
    spelled.players[0].spelled = "R&&D";
    EXPECT_EQ(NamedSeat(spelled, "R&&D_DIED_STATS.txt"), 1);
    EXPECT_EQ(NamedSeat(spelled, "R&D_DIED_STATS.txt"), 1);
}

TEST(FallenSeat, NinePlayersTheNinthBeyondTheTables) {
    std::vector<std::string> names;
    std::vector<std::int32_t> deaths;
    for (int i = 1; i <= 9; ++i) {
        names.push_back("P" + std::to_string(i));
        deaths.push_back(i == 9 ? 700 : 0);
    }
    const stats::GameFacts facts = Facts(names, deaths);
    EXPECT_EQ(FallenSeat(facts, "P9_DIED_STATS.txt"), 9);
    EXPECT_EQ(OwnNotes(facts, "P9_DIED_STATS.txt"), kBeyondEight);
    EXPECT_EQ(NotesText(kBeyondEight, 0, 9),
              "the player who fell is player 9, beyond the eight the tables show");
}

TEST(LinkFacts, TextsGoBothWays) {
    const std::vector<std::string> names = {"Ann", "", "R&D", "Andr\xc3\xa9"};
    EXPECT_EQ(NamesText(names), "Ann\n\nR&D\nAndr\xc3\xa9\n");
    EXPECT_EQ(NamesOfText(NamesText(names)), names);
    EXPECT_TRUE(NamesOfText("").empty());
    const std::vector<std::int32_t> deaths = {2514, 0, -5,
                                              std::numeric_limits<std::int32_t>::max()};
    EXPECT_EQ(DeathsText(deaths), "2514,0,-5,2147483647");
    EXPECT_EQ(DeathsOfText(DeathsText(deaths)), deaths);
    EXPECT_TRUE(DeathsOfText("").empty());
    EXPECT_EQ(DeathsOfText("7,x,"), (std::vector<std::int32_t>{7, 0, 0}));
    EXPECT_EQ(NamesKey(NamesText(names)), NamesKey("Ann\n\nR&D\nAndr\xc3\xa9\n"));
    EXPECT_NE(NamesKey(NamesText(names)), NamesKey(NamesText({"Ann", "R&D", "Andr\xc3\xa9"})));
}

TEST(LengthText, TheLastFallAsMinutesAndSeconds) {
    const struct {
        std::vector<std::int32_t> deaths;
        const char* length;
    } cases[] = {
        {{2514, 0, 1980, 0}, "41:54+"},  // Bo and Mira lived on
        {{2514, 1980}, "41:54"},
        {{59, 0}, "0:59+"},
        {{60, 7}, "1:00"},
        {{7503, 0}, "125:03+"},
        {{0, 0}, ""},  // nobody fell: the files cannot tell
        {{-5, 0}, "-0:05+"},
        {{std::numeric_limits<std::int32_t>::min(), 0}, "-35791394:08+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LengthText(LastDeath(c.deaths), SomeAlive(c.deaths)), c.length)
            << DeathsText(c.deaths);
    }
    EXPECT_EQ(ClockText(0), "0:00");
    EXPECT_EQ(ClockText(754), "12:34");
}

TEST(NotesText, EachNoteInWords) {
    EXPECT_EQ(NotesText(0, 0, 0), "");
    EXPECT_EQ(NotesText(kInProgress | kAfterTheEnd, 12, 2),
              "in progress: no kept end file matches it yet; its fall comes after the end of "
              "file 12");
    EXPECT_EQ(NotesText(kSameFall, 7, 1), "the same fall as file 7");
    EXPECT_EQ(NotesText(kNamedForNone, 0, 1), "its name holds no player of its game");
    EXPECT_EQ(NotesText(kNamedForAnother, 0, 1),
              "it is named after a player other than the one who fell");
    EXPECT_EQ(NotesText(kSetsNoTime, 0, 1),
              "it sets no time of death, so it holds no fall to link it by");
}

}  // namespace
}  // namespace tolvan::history
