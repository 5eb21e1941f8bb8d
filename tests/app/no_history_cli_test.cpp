// A build without the history answers every history mode with one error line and exit status
// 1, and keeps its other modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

TEST(NoHistory, EveryHistoryModeSaysSo) {
    const test_support::ProgramFolder folder("tolvan-no-history");
    const fs::path dir = folder.Work();
    const std::string samples = TOLVAN_SAMPLES_DIR;
    // --csv counts as a history mode here only through --game. --import gets the samples folder
    // that the --csv run below reads from, so a missing path cannot be what ends it with status 1.
    const std::vector<std::vector<std::string>> modes = {{"--import", samples},
                                                         {"--games"},
                                                         {"--players", "--history", "h.sqlite"},
                                                         {"--csv", "0", "--game", "1"},
                                                         {"--story", "--game", "1"},
                                                         {"--check"},
                                                         {"--repair"}};
    for (const std::string program : {TOLVAN_VIEWER_PROGRAM, TOLVAN_STATS_PROGRAM}) {
        // The name without the ".exe" of Windows.
        const std::string name = fs::path(program).stem().string();
        for (const auto& args : modes) {
            const test_support::ProgramRun run = test_support::RunProgram(program, args, dir);
            EXPECT_EQ(run.status, 1) << args.front();
            EXPECT_EQ(run.out, "");
            // The sentence is the same for each mode and lists them all; only the program's name
            // in front differs between the two programs.
            EXPECT_EQ(run.err, name +
                                   ": this build keeps no history of games, so --import, "
                                   "--games, --players, --story, --check, --repair and --game "
                                   "are not "
                                   "available\n");
        }
        // The --csv 0 that fails with --game 1 must succeed when a statistics file takes the place
        // of the kept game.
        const test_support::ProgramRun csv =
            test_support::RunProgram(program, {"--csv", "0", samples + "/Game_End_Stats.txt"}, dir);
        EXPECT_EQ(csv.status, 0) << csv.err;
        // rfind from position 0 can match only at the very start. The header's second field has a
        // line break inside its quotes, so the header runs past the first line of output.
        EXPECT_EQ(csv.out.rfind("Name,\"RU's\nStart\",", 0), 0u) << csv.out;
    }
    // Covers the runs of both programs, the successful --csv included, since each was given this
    // one folder.
    EXPECT_TRUE(fs::is_empty(dir)) << "a history mode wrote something";
}

}  // namespace
}  // namespace tolvan
