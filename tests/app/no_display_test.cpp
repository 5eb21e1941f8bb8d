// The window without a display to show it on: one line on standard error and status 1, not
// Qt's four lines and an abort.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace {

TEST(NoDisplay, TheWindowSaysSoInOneLineAndEndsWithStatusOne) {
    struct Case {
        const char* what;
        std::vector<std::string> environment;  // all of it, as env -i leaves it
        std::string line;
    };
    const Case cases[] = {
        {"no display named",
         {},
         "tolvan-viewer: no display to show the window on (DISPLAY is not set); the "
         "command-line modes need none (see --help)\n"},
        // Qt itself finds that the display named cannot be reached.
        {"a display that is not there",
         {"DISPLAY=:9731"},
         "tolvan-viewer: the window cannot be shown: could not connect to display :9731\n"},
    };
    const tolvan::test_support::ScratchFolder home("tolvan-no-display");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"-i", "HOME=" + home.Path().string()};
        args.insert(args.end(), c.environment.begin(), c.environment.end());
        args.push_back(TOLVAN_VIEWER_PROGRAM);
        const tolvan::test_support::ProgramRun run =
            tolvan::test_support::RunProgram("/usr/bin/env", args, home.Path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.out, "");
    }
}

TEST(NoDisplay, TheCommandLineModesNeedNone) {
    const tolvan::test_support::ScratchFolder home("tolvan-no-display");
    const tolvan::test_support::ProgramRun run = tolvan::test_support::RunProgram(
        "/usr/bin/env", {"-i", TOLVAN_VIEWER_PROGRAM, "--version"}, home.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("Tolvan Viewer ", 0), 0u) << run.out;
}

}  // namespace
