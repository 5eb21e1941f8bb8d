/*
 * Checks how the text of a stats file becomes a StatsRecord, mostly by listing the cells in which
 * two records differ. Effect reads some base lines, then the same lines with more added, so a case
 * fails for a stray write as well as for a missing one. Lines depend on those before them: a name
 * line selects the player column, a section line opens a ship list, and a row of underscores
 * closes it. Later tests read twice into one record to pin what a read resets and what it keeps,
 * then go through ReadStats for failing files, line ends and encodings.
 */
#include "stats/stats_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_file_system.h"
#include "support/fake_file_system.h"
#include "support/scratch_folder.h"

namespace tolvan::stats {
namespace {

using test_support::FakeFileSystem;

// The end goes after each line, the last one included, so the text ends in a break unless there
// are no lines at all.
std::string Join(const std::vector<std::string_view>& lines, std::string_view end = "\r\n") {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// Starts from a new record, so nothing from an earlier read can show up in the result. The read
// itself sets most damage cells to -1, which is why a damage figure of 0 counts as a change in the
// cases below.
StatsRecord Read(const std::vector<std::string_view>& lines) {
    StatsRecord record;
    ReadStatsText(Join(lines), record);
    return record;
}

// Every cell in which two records differ, written as "Field[i][j]=value in after".
std::set<std::string> Differences(const StatsRecord& before, const StatsRecord& after) {
    using std::to_string;
    // A set, so a case may list its cells in whatever order reads best; both sides are sorted
    // before they are compared.
    std::set<std::string> out;
    if (before.PlayerCount != after.PlayerCount) {
        out.insert("PlayerCount=" + to_string(after.PlayerCount));
    }
    // Runs from 0 to kMaxPlayers inclusive, because column 0 takes the figures that come before
    // the first name line.
    for (std::size_t p = 0; p <= kMaxPlayers; ++p) {
        const std::string pl = "[" + to_string(p) + "]";
        if (before.Names[p] != after.Names[p]) out.insert("Names" + pl + "=" + after.Names[p]);
        if (before.TimeOfDeath[p] != after.TimeOfDeath[p]) {
            out.insert("TimeOfDeath" + pl + "=" + to_string(after.TimeOfDeath[p]));
        }
        // The stats are numbered from 1, with Started at 1 and Current at 9. Row 0 is compared as
        // well, so that a write to it by mistake is noticed.
        for (std::size_t s = 0; s <= kStatCount; ++s) {
            if (before.Resources[s][p] != after.Resources[s][p]) {
                out.insert("Resources[" + to_string(s) + "]" + pl + "=" +
                           to_string(after.Resources[s][p]));
            }
        }
        // The victim is the first index and the player whose block holds the line is the second:
        // "Total Damage to Player 3: 120" in player 1's block is Damage[3][1].
        for (std::size_t v = 0; v <= kMaxVictim; ++v) {
            if (before.Damage[v][p] != after.Damage[v][p]) {
                out.insert("Damage[" + to_string(v) + "]" + pl + "=" +
                           to_string(after.Damage[v][p]));
            }
        }
        for (std::size_t i = 0; i < kShipClassCount; ++i) {
            // The four lists are 0 for acquired, 1 for kills, 2 for losses and 3 for the by-class
            // part.
            for (std::size_t s = 0; s < 4; ++s) {
                if (before.Ships[i][s][p] != after.Ships[i][s][p]) {
                    out.insert("Ships[" + to_string(i) + "][" + to_string(s) + "]" + pl + "=" +
                               to_string(after.Ships[i][s][p]));
                }
            }
        }
    }
    return out;
}

// The cells that `added` lines change after `base` lines have been read.
std::set<std::string> Effect(const std::vector<std::string_view>& base,
                             const std::vector<std::string_view>& added) {
    // The base is read again together with the added lines, because each read resets the figures
    // and the added lines need the player and the open list that the base sets up. An added line
    // that writes the value a cell already has does not show in the result.
    std::vector<std::string_view> all = base;
    all.insert(all.end(), added.begin(), added.end());
    return Differences(Read(base), Read(all));
}

// One input line and the full set of cells it changes. An empty set means that the record must
// come out the same as without the line, whether the line was skipped or stored an equal value.
struct LineCase {
    std::string_view line;
    std::set<std::string> changes;
};

// googletest finds this overload by the argument's type and uses it to print the parameter, so a
// failure shows the line itself instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class OneLineTest : public ::testing::TestWithParam<LineCase> {};

// One line in player 1's block, and exactly the cells it must change.
TEST_P(OneLineTest, ChangesOnlyItsCell) {
    // The base line makes A player 1, so a figure lands in column 1. A name line under test
    // therefore adds player 2.
    EXPECT_EQ(Effect({"Player Name: A"}, {GetParam().line}), GetParam().changes) << GetParam().line;
}

// The figure is the number after the colon, and the text "WARNING:" after it turns it negative:
// "RU's Spent: 300  WARNING: over budget" is stored as -300. The names of the figures are matched
// by case and from the start of the line, so "RU's Via Bounties" and a leading space store
// nothing. 3000000000 is above the 32-bit limit of 2147483647 and is skipped, not cut to fit.
INSTANTIATE_TEST_SUITE_P(
    ResourceLines, OneLineTest,
    ::testing::Values(LineCase{"RU's Started: 3000", {"Resources[1][1]=3000"}},
                      LineCase{"RU's Collected: 8450", {"Resources[2][1]=8450"}},
                      LineCase{"RU's Spent: 12650", {"Resources[3][1]=12650"}},
                      LineCase{"RU's Given: 250", {"Resources[4][1]=250"}},
                      LineCase{"RU's Received: 40", {"Resources[5][1]=40"}},
                      LineCase{"RU's Injected: 1000", {"Resources[6][1]=1000"}},
                      LineCase{"RU's via Bounties: 120", {"Resources[7][1]=120"}},
                      LineCase{"RU's Generated: 400", {"Resources[8][1]=400"}},
                      LineCase{"Current RU's: 800", {"Resources[9][1]=800"}},
                      LineCase{"RU's Spent: 300  WARNING: over budget", {"Resources[3][1]=-300"}},
                      LineCase{"RU's Generated: 400  WARNING: x", {"Resources[8][1]=-400"}},
                      LineCase{"RU's Started:3000", {"Resources[1][1]=3000"}},
                      LineCase{"RU's Started", {}},  // no colon: the figure 0, as before
                      LineCase{"RU's Lost: 5", {}}, LineCase{"RU's Via Bounties: 5", {}},
                      LineCase{"ru's spent: 1", {}}, LineCase{" RU's Spent: 1", {}},
                      LineCase{"RU's Spent: 5 COLLECTOR",
                               {"Resources[3][1]=5"}},  // resource rule first
                      LineCase{"Current RU's: 3000000000", {}},
                      LineCase{"RU's Spent:WARNING: 5", {}}, LineCase{"RU's WARNING: 5", {}}));

// A time of 3.5 is stored as 4, so the fraction is rounded and not dropped, and 1E10 is skipped
// because it does not fit in 32 bits. A name line needs its colon but not a name: "Player Name:"
// still raises the count to 2. The name rule comes before the ship classes, so "SCOUT: 3" can be a
// name, and a doubled ampersand is stored as a single one.
INSTANTIATE_TEST_SUITE_P(
    DeathAndNameLines, OneLineTest,
    ::testing::Values(LineCase{"Time Of Death: 2514", {"TimeOfDeath[1]=2514"}},
                      LineCase{"Time Of Death: 3.5", {"TimeOfDeath[1]=4"}},
                      LineCase{"Time Of Death: 1E10", {}}, LineCase{"Time of Death: 9", {}},
                      LineCase{"Player Name: Bo", {"PlayerCount=2", "Names[2]=Bo"}},
                      LineCase{"Player Name: R&&D", {"PlayerCount=2", "Names[2]=R&D"}},
                      LineCase{"Player Name: SCOUT: 3", {"PlayerCount=2", "Names[2]=SCOUT: 3"}},
                      LineCase{"Player Name:", {"PlayerCount=2"}}, LineCase{"Player Name", {}},
                      LineCase{"player name: x", {}}));

// The victim is read from the two characters after the first "Player", with 0 when they hold no
// number. "Player3:" gives "3:" and so 3, and ".6" rounds to 1. "Player12" gives 12 and "Player-1"
// gives -1; both are outside 0 to 8, so the whole line is skipped. A line without a colon stores
// 0, which shows as a change because the cell held -1.
INSTANTIATE_TEST_SUITE_P(
    DamageLines, OneLineTest,
    ::testing::Values(LineCase{"Total Damage to Player 3: 120", {"Damage[3][1]=120"}},
                      LineCase{"Total Damage vs Player3: 80", {"Damage[3][1]=80"}},
                      LineCase{"Total Damage: 50", {"Damage[0][1]=50"}},
                      LineCase{"Total Damage to Player 0: 7", {"Damage[0][1]=7"}},
                      LineCase{"Total Damage to Player 8: 7", {"Damage[8][1]=7"}},
                      LineCase{"Total Damage to Player 3: 0", {"Damage[3][1]=0"}},
                      LineCase{"Total Damage to Player 3", {"Damage[3][1]=0"}},
                      LineCase{"Total Damage to Player: 9", {"Damage[0][1]=9"}},
                      // Only the two characters after "Player" count: " 1" of " 12".
                      LineCase{"Total Damage to Player 12: 7", {"Damage[1][1]=7"}},
                      LineCase{"Total Damage to Player.6: 4", {"Damage[1][1]=4"}},
                      LineCase{"Total Damage by Player 2 to Player 3: 5", {"Damage[2][1]=5"}},
                      LineCase{"Total Damage to Player 9: 7", {}},
                      LineCase{"Total Damage to Player12: 7", {}},
                      LineCase{"Total Damage to Player-1: 7", {}},
                      LineCase{"Total Damage to Player 3: 2147483648", {}},
                      LineCase{"total damage: 5", {}}));

// None of these lines may touch the record. "SCOUT: 3" is a valid class line, but it counts only
// after a section line has opened a list.
INSTANTIATE_TEST_SUITE_P(IgnoredLines, OneLineTest,
                         ::testing::Values(LineCase{"SCOUT: 3", {}},  // no list is open yet
                                           LineCase{"Total Kills", {}}, LineCase{"", {}},
                                           LineCase{"________", {}},
                                           LineCase{"Game Duration: 2731", {}},
                                           LineCase{"\x01\xff\xfe binary", {}}));

// A run of lines read after a base, for rules that need more than one line. Only cells that differ
// from the result of the base alone belong in the changes.
struct BlockCase {
    std::string_view name;
    std::vector<std::string_view> base;
    std::vector<std::string_view> lines;
    std::set<std::string> changes;
};

void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockTest : public ::testing::TestWithParam<BlockCase> {};

// Turns the case name into the last part of the test's name. googletest accepts only letters,
// digits and underscores there and wants each name once within a suite, so case names are written
// as one word.
std::string CaseName(const ::testing::TestParamInfo<BlockCase>& param) {
    return std::string(param.param.name);
}

TEST_P(BlockTest, ChangesExactlyTheseCells) {
    EXPECT_EQ(Effect(GetParam().base, GetParam().lines), GetParam().changes);
}

// A section line chooses the list for the class lines after it, and its own figure is stored
// nowhere: "Total Kills: 4" changes no cell. The list stays open across damage, time and name
// lines, until another section line replaces it or a line of at least eight underscores closes it.
// "Total Acquired Ships By Class:" begins like "Total Acquired Ships" but must open list 3, not
// list 0. A repeated class line replaces the count, while one whose count does not fit leaves the
// earlier count in place.
INSTANTIATE_TEST_SUITE_P(
    Sections, BlockTest,
    ::testing::Values(
        BlockCase{"UnderscoresCloseTheList",
                  {"Player Name: A"},
                  {"Total Kills: 4", "SCOUT: 3", "INTERCEPTOR: 1", "________", "SCOUT: 9"},
                  {"Ships[31][1][1]=3", "Ships[32][1][1]=1"}},
        BlockCase{"SevenUnderscoresDoNotClose",
                  {"Player Name: A"},
                  {"Total Kills: 1", "_______", "SCOUT: 3"},
                  {"Ships[31][1][1]=3"}},
        BlockCase{"LongUnderscoreLineCloses",
                  {"Player Name: A"},
                  {"Total Kills: 1", "________________________", "SCOUT: 3"},
                  {}},
        BlockCase{
            "SectionLineNeedsItsColon", {"Player Name: A"}, {"Total Kills 4", "SCOUT: 3"}, {}},
        BlockCase{
            "EachListHasItsSection",
            {"Player Name: A"},
            {"Total Acquired Ships: 1", "SCOUT: 1", "Total Kills: 1", "SCOUT: 2", "Total Losses: 1",
             "SCOUT: 3", "Total Acquired Ships By Class:", "SCOUT: 4"},
            {"Ships[31][0][1]=1", "Ships[31][1][1]=2", "Ships[31][2][1]=3", "Ships[31][3][1]=4"}},
        BlockCase{"LaterLineReplacesTheEarlier",
                  {"Player Name: A"},
                  {"Total Losses: 2", "SCOUT: 2", "SCOUT: 5"},
                  {"Ships[31][2][1]=5"}},
        BlockCase{"BadCountKeepsTheEarlier",
                  {"Player Name: A"},
                  {"Total Losses: 2", "SCOUT: 2", "SCOUT: 99999999999"},
                  {"Ships[31][2][1]=2"}},
        BlockCase{"ListStaysOpenOverOtherLines",
                  {"Player Name: A"},
                  {"Total Kills: 1", "Total Damage: 5", "Time Of Death: 7", "Game: x", "SCOUT: 3"},
                  {"Damage[0][1]=5", "TimeOfDeath[1]=7", "Ships[31][1][1]=3"}},
        BlockCase{"ListStaysOpenIntoTheNextPlayer",
                  {"Player Name: A"},
                  {"Total Kills: 1", "SCOUT: 1", "Player Name: B", "SCOUT: 3"},
                  {"Ships[31][1][1]=1", "PlayerCount=2", "Names[2]=B", "Ships[31][1][2]=3"}},
        BlockCase{
            "ClassesThatLookAlike",
            {"Player Name: A"},
            {"Total Acquired Ships: 6", "DRONE FRIGATE: 1", "DRONES: 24", "RESOURCE COLLECTOR: 3",
             "RESOURCE CONTROLLER: 1", "HEAVY CRUISER: 1", "CRUISER: 2", "MISSILE DESTROYER: 5",
             "DESTROYER: 4"},
            {"Ships[20][0][1]=1", "Ships[21][0][1]=24", "Ships[0][0][1]=3", "Ships[1][0][1]=1",
             "Ships[13][0][1]=1", "Ships[14][0][1]=2", "Ships[16][0][1]=5", "Ships[15][0][1]=4"}},
        BlockCase{
            "ClassLineOfEveryGroup",
            {"Player Name: A"},
            {"Total Losses: 4", "PROBE: 1", "ION CANNON FRIGATE: 2", "REPAIR CORVETTE: 3",
             "ADVANCED SWARMER: 4"},
            {"Ships[3][2][1]=1", "Ships[19][2][1]=2", "Ships[30][2][1]=3", "Ships[38][2][1]=4"}}),
    CaseName);

// A mothership line switches to list 3 when the player already has a mothership count above 0 in
// the open list. In the first case the first "MOTHERSHIP: 1" goes to Ships[9][0][1]; the second
// finds that 1, goes to Ships[9][3][1] itself, and takes "SCOUT: 5" along to list 3. An earlier
// count of 0 or -1 does not switch, so the next line just replaces it. Player B starts with 0 in
// his own column, so A's mothership does not count for him.
INSTANTIATE_TEST_SUITE_P(
    Motherships, BlockTest,
    ::testing::Values(
        BlockCase{
            "SecondLineOpensTheByClassPart",
            {"Player Name: A"},
            {"Total Acquired Ships: 3", "MOTHERSHIP: 1", "CARRIER: 1", "MOTHERSHIP: 1", "SCOUT: 5"},
            {"Ships[9][0][1]=1", "Ships[8][0][1]=1", "Ships[9][3][1]=1", "Ships[31][3][1]=5"}},
        BlockCase{"SectionLineAfterTheByClassPart",
                  {"Player Name: A"},
                  {"Total Acquired Ships: 3", "MOTHERSHIP: 1", "MOTHERSHIP: 1", "Total Kills: 1",
                   "SCOUT: 2"},
                  {"Ships[9][0][1]=1", "Ships[9][3][1]=1", "Ships[31][1][1]=2"}},
        BlockCase{"InTheKillsList",
                  {"Player Name: A"},
                  {"Total Kills: 2", "MOTHERSHIP: 1", "MOTHERSHIP: 1", "SCOUT: 4"},
                  {"Ships[9][1][1]=1", "Ships[9][3][1]=1", "Ships[31][3][1]=4"}},
        BlockCase{"ZeroIsNoMothership",
                  {"Player Name: A"},
                  {"Total Acquired Ships:", "MOTHERSHIP: 0", "MOTHERSHIP: 2", "SCOUT: 1"},
                  {"Ships[9][0][1]=2", "Ships[31][0][1]=1"}},
        BlockCase{"NegativeIsNoMothership",
                  {"Player Name: A"},
                  {"Total Acquired Ships:", "MOTHERSHIP: -1", "MOTHERSHIP: 1"},
                  {"Ships[9][0][1]=1"}},
        // A line that cannot be stored has no effect at all, the switch included.
        BlockCase{"UnreadableSecondLineIsSkipped",
                  {"Player Name: A"},
                  {"Total Acquired Ships:", "MOTHERSHIP: 1", "MOTHERSHIP: 9999999999", "SCOUT: 5"},
                  {"Ships[9][0][1]=1", "Ships[31][0][1]=5"}},
        BlockCase{"EachPlayerHasHisOwnMothership",
                  {"Player Name: A"},
                  {"Total Acquired Ships:", "MOTHERSHIP: 1", "Player Name: B", "MOTHERSHIP: 1"},
                  {"Ships[9][0][1]=1", "PlayerCount=2", "Names[2]=B", "Ships[9][0][2]=1"}}),
    CaseName);

// Until a name line comes, the player number is 0 and figures go to column 0. In the second case
// the 4 stays there, and since the base has already put it there, only the 6 in column 1 shows as
// a change.
INSTANTIATE_TEST_SUITE_P(
    WithoutPlayers, BlockTest,
    ::testing::Values(BlockCase{"FiguresLandUnderPlayerZero",
                                {},
                                {"RU's Started: 5", "Total Damage to Player 1: 9",
                                 "Time Of Death: 3", "Total Kills: 1", "SCOUT: 2"},
                                {"Resources[1][0]=5", "Damage[1][0]=9", "TimeOfDeath[0]=3",
                                 "Ships[31][1][0]=2"}},
                      BlockCase{"LinesBeforeTheFirstPlayer",
                                {"Game Type: Skirmish", "Current RU's: 4"},
                                {"Player Name: A", "Current RU's: 6"},
                                {"PlayerCount=1", "Names[1]=A", "Resources[9][1]=6"}}),
    CaseName);

TEST(StatsReaderTest, SkippedLinesKeepTheEarlierValue) {
    // Each figure appears first with a readable value and then in a line that must be skipped. The
    // first value has to survive, so a failed conversion may not clear the cell or store a clipped
    // number.
    const StatsRecord r = Read({
        "Player Name: A",
        "RU's Started: 100",
        "RU's Started:WARNING: 5",  // the first colon is the one of "WARNING:"
        "Current RU's: 7",
        "Current RU's: 2147483648",
        "Time Of Death: 12",
        "Time Of Death: -3000000000",
        "Total Damage to Player 2: 30",
        "Total Damage to Player 2: 1E20",
    });
    EXPECT_EQ(r.Resources[Started][1], 100);
    EXPECT_EQ(r.Resources[Current][1], 7);
    EXPECT_EQ(r.TimeOfDeath[1], 12);
    EXPECT_EQ(r.Damage[2][1], 30);
}

TEST(StatsReaderTest, PlayersPastEightAreCountedButNotStored) {
    // Holds the text that the views in `lines` point into, so it must be complete before they are
    // made and outlive the read.
    std::vector<std::string> owned;
    for (int n = 1; n <= 10; ++n) {
        owned.push_back("Player Name: P" + std::to_string(n));
        owned.push_back("RU's Started: " + std::to_string(n * 100));
        owned.push_back("Total Damage to Player 0: " + std::to_string(n));
        owned.push_back("Total Kills: 1");
        owned.push_back("SCOUT: " + std::to_string(n));
    }
    std::vector<std::string_view> lines(owned.begin(), owned.end());
    const StatsRecord r = Read(lines);
    EXPECT_EQ(r.PlayerCount, 10);
    // The figures grow with the player number, so a leak from a later block would show: slot 8
    // must hold 800, not the 900 or 1000 of players 9 and 10.
    for (std::int32_t p = 1; p <= kMaxPlayers; ++p) {
        const auto slot = static_cast<std::size_t>(p);
        EXPECT_EQ(r.Names[slot], "P" + std::to_string(p));
        EXPECT_EQ(r.Resources[Started][slot], p * 100);
        EXPECT_EQ(r.Damage[0][slot], p);
        EXPECT_EQ(r.Ships[31][Killed][slot], p);
    }
    // Column 0 must stay empty too, since the figures of players 9 and 10 may not fall back to it.
    EXPECT_EQ(r.Names[0], "");
    EXPECT_EQ(r.Resources[Started][0], 0);
}

TEST(StatsReaderTest, ReadingResetsFiguresButKeepsNamesAndSomeDamage) {
    StatsRecord r;
    // Each kind of cell gets its own non-zero value, so the checks below can tell a kept cell from
    // a reset one.
    r.PlayerCount = 5;
    for (std::size_t p = 0; p <= kMaxPlayers; ++p) {
        r.Names[p] = "old" + std::to_string(p);
        r.TimeOfDeath[p] = 11;
        for (auto& stat : r.Resources) stat[p] = 12;
        for (auto& victim : r.Damage) victim[p] = 13;
        for (auto& lists : r.Ships) {
            for (auto& list : lists) list[p] = 14;
        }
    }
    // With empty text only the reset at the start of a read takes place.
    ReadStatsText("", r);
    EXPECT_EQ(r.PlayerCount, 0);
    for (std::size_t p = 0; p <= kMaxPlayers; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(r.Names[p], "old" + std::to_string(p));
        EXPECT_EQ(r.TimeOfDeath[p], 0);
        for (std::size_t s = 0; s <= kStatCount; ++s) EXPECT_EQ(r.Resources[s][p], 0);
        for (std::size_t i = 0; i < kShipClassCount; ++i) {
            for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(r.Ships[i][s][p], 0);
        }
        // Victims 0 to 7 of players 1 to 8 lose their figure; victim 8 and player 0 keep it.
        for (std::size_t v = 0; v <= kMaxVictim; ++v) {
            // For example, victim 7 of player 8 goes to -1, while victim 8 of player 1 and victim
            // 0 of player 0 keep their 13.
            const bool reset = p >= 1 && v <= 7;
            EXPECT_EQ(r.Damage[v][p], reset ? -1 : 13) << "victim " << v;
        }
    }
}

TEST(StatsReaderTest, SecondReadOfAShorterFile) {
    StatsRecord r;
    // The first line comes before a name and lands in Damage[1][0]. Ann, Bo and Cy then fill
    // columns 1 to 3, so the shorter second read leaves two columns without new lines.
    ReadStatsText(
        Join({"Total Damage to Player 1: 5", "Player Name: Ann", "Total Damage to Player 1: 10",
              "Player Name: Bo", "Total Damage to Player 0: 20", "Total Damage to Player 8: 44",
              "RU's Spent: 9", "Player Name: Cy", "Total Damage: 30"}),
        r);
    ASSERT_EQ(r.PlayerCount, 3);
    ReadStatsText(Join({"Player Name: Zed", "Total Damage to Player 2: 1"}), r);
    EXPECT_EQ(r.PlayerCount, 1);
    // Names are only overwritten, not cleared: "Bo" and "Cy" stay in slots 2 and 3 although the
    // count is now 1. Whoever uses the names has to go by PlayerCount, not by which slots hold
    // text.
    EXPECT_EQ(r.Names[1], "Zed");
    EXPECT_EQ(r.Names[2], "Bo");
    EXPECT_EQ(r.Names[3], "Cy");
    EXPECT_EQ(r.Damage[2][1], 1);
    // Held 10 after the first read. The new file says nothing about victim 1, so the cell shows
    // the reset value.
    EXPECT_EQ(r.Damage[1][1], -1);
    EXPECT_EQ(r.Damage[0][2], -1);
    EXPECT_EQ(r.Damage[0][3], -1);
    EXPECT_EQ(r.Damage[8][2], 44);  // victim 8 is not part of the reset
    EXPECT_EQ(r.Damage[1][0], 5);   // nor is player 0
    EXPECT_EQ(r.Resources[Spent][2], 0);
}

TEST(StatsReaderTest, EveryKindOfLineEndGivesTheSameRecord) {
    const std::vector<std::string_view> lines = {
        "Player Name: Ann", "RU's Started: 3000", "Total Kills: 2", "SCOUT: 2", "________", "",
        "Player Name: Bo",  "Current RU's: 12"};
    StatsRecord crlf;
    ReadStatsText(Join(lines, "\r\n"), crlf);
    // These checks make sure that the reference record holds something. If no line had been read,
    // the comparisons below would only find empty records equal.
    ASSERT_EQ(crlf.PlayerCount, 2);
    ASSERT_EQ(crlf.Resources[Current][2], 12);
    ASSERT_EQ(crlf.Ships[31][Killed][1], 2);

    std::string mixed;
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (std::size_t i = 0; i < lines.size(); ++i) mixed += std::string(lines[i]) + ends[i % 3];
    // The last text loses the final two characters, its closing CR LF, so the last line has to be
    // read without a break after it.
    const std::string texts[] = {Join(lines, "\n"), Join(lines, "\r"), mixed,
                                 Join(lines, "\r\n").substr(0, Join(lines, "\r\n").size() - 2)};
    for (const std::string& text : texts) {
        StatsRecord r;
        ReadStatsText(text, r);
        EXPECT_EQ(Differences(crlf, r), std::set<std::string>{});
        EXPECT_EQ(r.PlayerCount, 2);
        EXPECT_EQ(r.Names[2], "Bo");
    }
}

TEST(StatsReaderTest, OneLongLineWithoutBreaksIsOneLine) {
    // Without a break after the name, everything after it belongs to the name line.
    StatsRecord r;
    ReadStatsText("Player Name: Ann RU's Started: 5", r);
    EXPECT_EQ(r.PlayerCount, 1);
    EXPECT_EQ(r.Names[1], "Ann RU's Started: 5");
    EXPECT_EQ(r.Resources[Started][1], 0);
}

TEST(ReadStatsTest, ReadsThroughTheFileSystem) {
    FakeFileSystem files;
    files.files["C:\\Game\\Game_End_Stats.txt"] = Join({"Player Name: Ann", "RU's Spent: 40"});
    StatsRecord r;
    ReadStats("C:\\Game\\Game_End_Stats.txt", r, files);
    // The path must reach the file system unchanged and be read exactly once.
    EXPECT_EQ(files.reads, std::vector<std::string>{"C:\\Game\\Game_End_Stats.txt"});
    EXPECT_EQ(r.PlayerCount, 1);
    EXPECT_EQ(r.Names[1], "Ann");
    EXPECT_EQ(r.Resources[Spent][1], 40);
}

TEST(ReadStatsTest, ReadThatFailsMidwayKeepsWhatWasRead) {
    FakeFileSystem files;
    files.files["old.txt"] = Join({"Player Name: Old1", "Player Name: Old2", "Total Damage: 8"});
    // Hands over this text and then fails. The cut falls inside a line, and "RU's Coll" has no
    // colon and no complete figure name, so nothing may be stored for it.
    files.unreadable["cut.txt"] = {"Player Name: Ann\r\nRU's Started: 5\r\nRU's Coll"};
    StatsRecord r;
    ReadStats("old.txt", r, files);
    ReadStats("cut.txt", r, files);
    // The count comes from the partial file, while "Old2" is left from the first read, because
    // names outlast the reset. The 8 that Old2 had in Damage[0][2] is gone.
    EXPECT_EQ(r.PlayerCount, 1);
    EXPECT_EQ(r.Names[1], "Ann");
    EXPECT_EQ(r.Names[2], "Old2");
    EXPECT_EQ(r.Resources[Started][1], 5);
    EXPECT_EQ(r.Resources[Collected][1], 0);
    EXPECT_EQ(r.Damage[0][2], -1);
}

TEST(ReadStatsTest, FailedOpenLeavesTheResetRecord) {
    FakeFileSystem files;
    files.files["old.txt"] = Join({"Player Name: Old1", "RU's Started: 3", "Total Damage: 8"});
    StatsRecord r;
    ReadStats("old.txt", r, files);
    // No such path was added to the fake, so the open fails. The reset has to happen all the same:
    // otherwise the old player's figures would pass for those of the missing file.
    ReadStats("gone.txt", r, files);
    EXPECT_EQ(r.PlayerCount, 0);
    EXPECT_EQ(r.Names[1], "Old1");
    EXPECT_EQ(r.Resources[Started][1], 0);
    EXPECT_EQ(r.Damage[0][1], -1);
}

StatsRecord ReadFile(const std::string& path) {
    platform::LocalFileSystem files;
    // A failed open only leaves a reset record, so this check names the missing path before the
    // figures start to fail. It is an EXPECT because googletest's ASSERT macros cannot be used in
    // a function that returns a value.
    EXPECT_TRUE(files.Exists(path)) << path;
    StatsRecord r;
    ReadStats(path, r, files);
    return r;
}

TEST(ReadStatsTest, SampleGameEnd) {
    const StatsRecord r = ReadFile(TOLVAN_SAMPLES_DIR "/Game_End_Stats.txt");
    ASSERT_EQ(r.PlayerCount, 4);
    EXPECT_EQ(r.Names[1], "Ann");
    EXPECT_EQ(r.Names[2], "Bo");
    EXPECT_EQ(r.Names[3], "R&D");
    EXPECT_EQ(r.Names[4], "Mira");
    // Written as [player][stat], one row per player, while the record is indexed [stat][player];
    // the loop below swaps the two. Row 0 and column 0 are fillers that keep the numbering from 1.
    // A negative figure is one whose line carries a warning, such as the -10875 that player 1
    // spent.
    const std::int32_t resources[5][10] = {
        {},
        {0, 3000, 8450, -10875, 250, 0, 0, 120, 0, 445},
        {0, 3000, 14200, 12650, 0, 250, 500, 1340, 0, 6640},
        {0, 3000, 4100, 6900, 0, 0, 0, 0, -400, 600},
        {0, 3000, 11800, 13420, -500, 0, 1000, 760, 0, 2640},
    };
    // Also one row per player, with victims 0 to 3 as the columns. The -1 is the value a read
    // starts from, and it falls at victim p - 1 in the row of player p.
    const std::int32_t damage[5][4] = {{},
                                       {-1, 6420, 3110, 780},
                                       {7350, -1, 2890, 1460},
                                       {450, 920, -1, 2210},
                                       {1980, 2240, 6710, -1}};
    // Players 2 and 4 keep the 0 of the reset.
    const std::int32_t death[5] = {0, 2514, 0, 1980, 0};
    for (std::size_t p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        for (std::size_t s = 1; s <= kStatCount; ++s) {
            EXPECT_EQ(r.Resources[s][p], resources[p][s]) << s;
        }
        for (std::size_t v = 0; v < 4; ++v) EXPECT_EQ(r.Damage[v][p], damage[p][v]) << v;
        EXPECT_EQ(r.TimeOfDeath[p], death[p]);
    }
    // Bo's second mothership line opens the by-class part: 8 collectors and 10 interceptors
    // stay acquired, the 3 and 4 after it do not.
    EXPECT_EQ(r.Ships[0][Acquired][2], 8);
    EXPECT_EQ(r.Ships[32][Acquired][2], 10);
    EXPECT_EQ(r.Ships[0][ByClass][2], 3);
    // The 1 drone frigate and the 32 drones must land in separate classes, though both lines begin
    // with "DRONE".
    EXPECT_EQ(r.Ships[20][Acquired][2], 1);
    EXPECT_EQ(r.Ships[21][Acquired][2], 32);
    EXPECT_EQ(r.Ships[1][Acquired][2], 2);
    EXPECT_EQ(r.Ships[21][Lost][2], 12);
    EXPECT_EQ(r.Ships[31][ByClass][1], 2);
    EXPECT_EQ(r.Ships[31][Acquired][1], 6);
    EXPECT_EQ(r.Ships[35][Killed][4], 4);
}

TEST(ReadStatsTest, SampleDeathFileInWindows1252WithLineFeedsOnly) {
    const StatsRecord r = ReadFile(TOLVAN_SAMPLES_DIR "/Zed_DIED_STATS.txt");
    ASSERT_EQ(r.PlayerCount, 2);
    // The accented letter is one byte in Windows-1252 and comes out as the two bytes of its UTF-8
    // form.
    EXPECT_EQ(r.Names[1], "Andr\xc3\xa9");
    EXPECT_EQ(r.Names[2], "Zed");
    EXPECT_EQ(r.TimeOfDeath[2], 1744);
    EXPECT_EQ(r.Resources[Current][1], 2060);
    EXPECT_EQ(r.Damage[1][1], 3920);
    EXPECT_EQ(r.Damage[0][2], 1210);
    EXPECT_EQ(r.Ships[29][Lost][2], 1);
}

TEST(ReadStatsTest, FixtureWithCarriageReturnsOnly) {
    const StatsRecord r = ReadFile(TOLVAN_TEST_DATA_DIR "/stats/cr_only.txt");
    ASSERT_EQ(r.PlayerCount, 2);
    EXPECT_EQ(r.Names[1], "Ann");
    EXPECT_EQ(r.Names[2], "Bo");
    EXPECT_EQ(r.Resources[Started][1], 1500);
    EXPECT_EQ(r.Resources[Spent][2], -700);
    EXPECT_EQ(r.Ships[31][Acquired][1], 4);
    EXPECT_EQ(r.Ships[33][Killed][2], 2);
}

TEST(ReadStatsTest, FixtureWithNinePlayers) {
    const StatsRecord r = ReadFile(TOLVAN_TEST_DATA_DIR "/stats/nine_players.txt");
    // The count goes past the eight slots that are stored, so code that loops up to PlayerCount
    // has to cap it first, as ShownPlayers does. Slot 8 must still hold Hal's own figures, not
    // those of the ninth player.
    EXPECT_EQ(r.PlayerCount, 9);
    EXPECT_EQ(r.Names[8], "Hal");
    EXPECT_EQ(r.Resources[Current][8], 800);
    EXPECT_EQ(r.Damage[0][8], 80);
}

// The file is read piece by piece and decoded afterwards: only the names this read stored are
// taken as Windows-1252; the cuts next to a non-ASCII character come out as if the whole file
// had been decoded first.
TEST(ReadStatsTest, Windows1252FileDecodesOnlyTheNamesItStored) {
    namespace fs = std::filesystem;
    const std::string dir = test_support::MakeScratchFolder("tolvan-reader").string();
    const std::string utf8 = dir + "/utf8.txt";
    const std::string cp1252 = dir + "/cp1252.txt";
    // The unnamed stream is destroyed at the end of the statement, which writes the file out and
    // closes it before it is read.
    std::ofstream(utf8, std::ios::binary)
        << Join({"Player Name: Andr\xc3\xa9", "Player Name: B\xc3\xb6", "Total Damage: 4"});
    // Some literals are split after \xe9 because a hex escape takes in all the hex digits that
    // follow it: the "3" and the "C" of "COLLECTOR" would otherwise become part of the escape.
    std::ofstream(cp1252, std::ios::binary) << Join({
        "Player Name:  &\xe9ric&&\x80 ",
        "RU's Spent: 300\xe9WARNING: over",
        "RU's Given:\xe9WARNING:",
        "Total Damage to Player\xe9"
        "3: 5",
        "Total Damage to Player2\xe9: 6",
        "Total Kills: 1",
        "SCOUT\xe9: 7",
        "\xe9"
        "COLLECTOR: 8",
    });
    platform::LocalFileSystem files;
    StatsRecord r;
    // This read leaves two names that are already UTF-8. The next file stores only one, so the
    // second name is still there when the Windows-1252 decoding runs, and decoding it again would
    // garble it.
    ReadStats(utf8, r, files);
    ReadStats(cp1252, r, files);
    // The record already holds the results, so the folder can go before the checks.
    fs::remove_all(dir);
    EXPECT_EQ(r.PlayerCount, 1);
    EXPECT_EQ(r.Names[1], "\xc3\xa9ric&\xe2\x82\xac");  // "éric&€"
    EXPECT_EQ(r.Names[2], "B\xc3\xb6");                 // kept as it was, not decoded again
    EXPECT_EQ(r.Resources[Spent][1], -300);             // the "é" before "WARNING:" is left out
    EXPECT_EQ(r.Resources[Given][1], 0);                // "é" alone is cut away: nothing, 0
    EXPECT_EQ(r.Damage[0][1], 5);                       // "é3" has no number: victim 0
    EXPECT_EQ(r.Damage[2][1], 6);                       // "2é" reads 2
    EXPECT_EQ(r.Ships[31][Killed][1], 7);
    EXPECT_EQ(r.Ships[0][Killed][1], 8);
}

TEST(ReadStatsTest, FixtureWithBinaryBytes) {
    // Bytes that are not UTF-8 read as Windows-1252: the names become valid UTF-8 and the
    // lines around the noise are still read.
    const StatsRecord r = ReadFile(TOLVAN_TEST_DATA_DIR "/stats/binary_noise.txt");
    // Exactly one player: the noise may not be taken for another name line.
    ASSERT_EQ(r.PlayerCount, 1);
    EXPECT_EQ(r.Names[1], "Ann\xe2\x82\xac");  // byte 0x80 is the euro sign
    EXPECT_EQ(r.Resources[Started][1], 250);
    EXPECT_EQ(r.Resources[Collected][1], 0);
    EXPECT_EQ(r.Resources[Current][1], 9);
}

}  // namespace
}  // namespace tolvan::stats
