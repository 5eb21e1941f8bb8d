// The name offered for saving a table.

#include "tables/csv_file_name.h"

#include <gtest/gtest.h>

namespace tolvan::tables {
namespace {

struct CsvNameCase {
    const char* currentFile;
    tables::ViewCode view;
    const char* name;
};

// Only the last extension goes: game.end.stats.txt in view 2 gives
// game.end.stats-acquired-cap.csv. The leading dot of .hidden starts no extension, an empty file
// name drops the hyphen too, and view -1 is named like view 0.
TEST(SuggestedCsvName, StatisticsFileAndViewName) {
    const CsvNameCase cases[] = {
        {"Game_End_Stats.txt", 0, "Game_End_Stats-ru.csv"},
        {"Game_End_Stats.txt", 1, "Game_End_Stats-damage.csv"},
        {"Ann_DIED_STATS.txt", 8, "Ann_DIED_STATS-killed-fighters.csv"},
        {"R&&D_DIED_STATS.txt", 13, "R&&D_DIED_STATS-lost-noncombat.csv"},
        {"game.end.stats.txt", 2, "game.end.stats-acquired-cap.csv"},
        {"NoExtension", 5, "NoExtension-acquired-noncombat.csv"},
        {".hidden", 0, ".hidden-ru.csv"},
        {"", 0, "ru.csv"},
        {"", -1, "ru.csv"},  // the empty table of start-up
        {"Game_End_Stats.txt", -1, "Game_End_Stats-ru.csv"},
    };
    for (const CsvNameCase& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the file and view are printed to tell
        // the rows apart.
        EXPECT_EQ(SuggestedCsvName(c.currentFile, c.view), c.name)
            << c.currentFile << " " << c.view;
    }
}

}  // namespace
}  // namespace tolvan::tables
