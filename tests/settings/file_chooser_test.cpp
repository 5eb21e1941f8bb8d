/*
 * Covers the text entries of a file chooser, from folder listing to chosen file. DiedStatsName
 * extracts a player name from a file name, ChooserEntry joins name and file with a separator of
 * twenty spaces and a colon, and ChooserEntries builds the sorted list. FileOfEntry goes the other
 * way and recovers the file from an entry, so both directions must agree on the separator.
 */
#include "settings/file_chooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvan::settings {
namespace {

// Parentheses matter: with braces this would be a string of two characters.
const std::string kTwenty(20, ' ');

TEST(DiedStatsName, TakesTheTextBeforeTheMarkerWhenTwoOrMoreCharactersStandThere) {
    struct Case {
        const char* file;
        std::optional<std::string> name;
    };
    // A doubled ampersand gives one and a single one vanishes, so "R&&D" reads as "R&D" and "&Bob"
    // as "Bob". The extension may be in upper case, but the marker may not be in lower case.
    const Case cases[] = {
        {"Ann_DIED_STATS.txt", "Ann"},
        {"R&&D_DIED_STATS.txt", "R&D"},
        {"&Bob_DIED_STATS.txt", "Bob"},
        {"Jo_DIED_STATS.txt", "Jo"},
        {"X_DIED_STATS.txt", std::nullopt},  // one character before the marker
        {"_DIED_STATS.txt", std::nullopt},
        {"ann_died_stats.txt", std::nullopt},  // the marker's case matters
        {"Game_End_Stats.txt", std::nullopt},
        {"Ann_DIED_STATS_DIED_STATS.txt", "Ann"},  // the first marker counts
        {"Ann _DIED_STATS.TXT", "Ann "},
    };
    for (const Case& c : cases) EXPECT_EQ(DiedStatsName(c.file), c.name) << c.file;
}

TEST(ChooserEntries, ListTheStatisticsFileFirstAndTheDeathFilesSortedWithoutCase) {
    // Three of these names yield no entry: "notes.txt", the one-letter "X" and the lower-case
    // marker. "bea" must come before "R&D", which plain byte order would reverse.
    const std::vector<std::string> names{"R&&D_DIED_STATS.txt", "notes.txt",
                                         "X_DIED_STATS.txt",    "ann_died_stats.txt",
                                         "Ann_DIED_STATS.txt",  "bea_DIED_STATS.TXT"};
    const std::vector<std::string> expected{
        "  Game_End_Stats" + kTwenty + ":Game_End_Stats.txt",
        "Ann" + kTwenty + ":Ann_DIED_STATS.txt",
        "bea" + kTwenty + ":bea_DIED_STATS.TXT",
        "R&D" + kTwenty + ":R&&D_DIED_STATS.txt",
    };
    EXPECT_EQ(ChooserEntries(names), expected);
}

TEST(ChooserEntries, HoldTheStatisticsFileEvenForAnEmptyFolder) {
    EXPECT_EQ(ChooserEntries({}),
              std::vector<std::string>{"  Game_End_Stats" + kTwenty + ":Game_End_Stats.txt"});
}

// "ZOE" and "zoe" are equal without case, so something other than the folder order has to settle
// which comes first. The test does not fix which one it is.
TEST(ChooserEntries, GiveTheSameOrderWhateverTheFolderOrder) {
    const std::vector<std::string> a{"ZOE_DIED_STATS.txt", "zoe_DIED_STATS.txt",
                                     "Al_DIED_STATS.txt"};
    const std::vector<std::string> b{"zoe_DIED_STATS.txt", "Al_DIED_STATS.txt",
                                     "ZOE_DIED_STATS.txt"};
    EXPECT_EQ(ChooserEntries(a), ChooserEntries(b));
    EXPECT_EQ(ChooserEntries(a)[1], "Al" + kTwenty + ":Al_DIED_STATS.txt");
}

TEST(FileOfEntry, TakesEverythingAfterTheFirstTwentySpacesAndColon) {
    struct Case {
        std::string entry;
        std::string file;
    };
    // With 25 spaces the match is the last twenty before the colon, so the five extra ones count
    // as part of the name. An entry without a separator comes back whole.
    const Case cases[] = {
        {"  Game_End_Stats" + kTwenty + ":Game_End_Stats.txt", "Game_End_Stats.txt"},
        {"R&D" + kTwenty + ":R&&D_DIED_STATS.txt", "R&&D_DIED_STATS.txt"},
        {"A" + kTwenty + ":b" + kTwenty + ":c.txt", "b" + kTwenty + ":c.txt"},
        {"A" + std::string(25, ' ') + ":x.txt", "x.txt"},  // the run that ends at the colon
        {"no separator", "no separator"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FileOfEntry(c.entry), c.file) << c.entry;
}

TEST(ChooserEntry, JoinsNameTwentySpacesColonAndFile) {
    EXPECT_EQ(ChooserEntry("Ann", "Ann_DIED_STATS.txt"), "Ann" + kTwenty + ":Ann_DIED_STATS.txt");
    // A round trip, which fails if only one of the two functions changes its separator.
    EXPECT_EQ(FileOfEntry(ChooserEntry("x", "y")), "y");
}

}  // namespace
}  // namespace tolvan::settings
