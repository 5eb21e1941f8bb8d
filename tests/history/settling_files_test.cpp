// A file is ready to keep once it has looked the same for the settling time, and a file whose
// bytes were settled is not looked up again.

#include "history/settling_files.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tolvan::history {
namespace {

using namespace std::chrono_literals;
using Clock = SettlingFiles::Clock;

const Clock::time_point t0{};
const FileLook kHalf{120, 1000, "half"};
const FileLook kWhole{300, 1001, "whole"};

TEST(SettlingFiles, AFileIsReadyOnceItLookedTheSameForTheSettlingTime) {
    SettlingFiles files(2s);
    EXPECT_EQ(files.Look("a", kWhole, t0), Readiness::Waiting);
    EXPECT_EQ(files.Due("a"), t0 + 2s);
    EXPECT_EQ(files.Look("a", kWhole, t0 + 1999ms), Readiness::Waiting);
    EXPECT_EQ(files.Look("a", kWhole, t0 + 2s), Readiness::Ready);
    files.Settled("a", kWhole);
    EXPECT_EQ(files.Due("a"), std::nullopt);
    // Read again, unchanged: nothing to do, at once and later.
    EXPECT_EQ(files.Look("a", kWhole, t0 + 3s), Readiness::Done);
    EXPECT_EQ(files.Look("a", kWhole, t0 + 60s), Readiness::Done);
}

TEST(SettlingFiles, EveryChangeStartsTheSettlingTimeAgain) {
    struct Case {
        const char* what;
        FileLook later;
    };
    const Case cases[] = {
        {"grown", {121, 1000, "half+"}},
        {"touched", {120, 1001, "half"}},
        // Written again within the same second to the same size: only the bytes tell.
        {"rewritten in place", {120, 1000, "HALF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettlingFiles files(2s);
        ASSERT_EQ(files.Look("a", kHalf, t0), Readiness::Waiting);
        EXPECT_EQ(files.Look("a", c.later, t0 + 1500ms), Readiness::Waiting);
        EXPECT_EQ(files.Due("a"), t0 + 3500ms);
        EXPECT_EQ(files.Look("a", c.later, t0 + 3s), Readiness::Waiting);
        EXPECT_EQ(files.Look("a", c.later, t0 + 3500ms), Readiness::Ready);
    }
}

TEST(SettlingFiles, SettledBytesTouchedLaterAreDoneButNewBytesWaitAgain) {
    SettlingFiles files(2s);
    files.Settled("a", kHalf);
    EXPECT_EQ(files.Look("a", {120, 2000, "half"}, t0), Readiness::Done);  // touched only
    EXPECT_EQ(files.Look("a", kWhole, t0), Readiness::Waiting);
    EXPECT_EQ(files.Look("a", kWhole, t0 + 2s), Readiness::Ready);
    // Each file by its own name.
    EXPECT_EQ(files.Look("b", kHalf, t0), Readiness::Waiting);
}

TEST(SettlingFiles, ALostFileAndDroppedWaitingStartAfresh) {
    SettlingFiles files(2s);
    ASSERT_EQ(files.Look("a", kWhole, t0), Readiness::Waiting);
    files.Lost("a");
    EXPECT_EQ(files.Due("a"), std::nullopt);
    EXPECT_EQ(files.Look("a", kWhole, t0 + 2s), Readiness::Waiting);
    files.Settled("b", kHalf);
    files.DropWaiting();
    EXPECT_EQ(files.Look("a", kWhole, t0 + 4s), Readiness::Waiting);
    EXPECT_EQ(files.Look("b", kHalf, t0 + 4s), Readiness::Done);  // settled stays settled
}

// A file that settled but could not be kept (the history could not take it) is ready again at
// once when it is still the same, and waits anew once it changed.
TEST(SettlingFiles, AReadyFileNotKeptStaysReadyUntilItChanges) {
    SettlingFiles files(2s);
    ASSERT_EQ(files.Look("a", kHalf, t0), Readiness::Waiting);
    ASSERT_EQ(files.Look("a", kHalf, t0 + 2s), Readiness::Ready);
    EXPECT_EQ(files.Look("a", kHalf, t0 + 30s), Readiness::Ready);
    EXPECT_EQ(files.Look("a", kWhole, t0 + 31s), Readiness::Waiting);
    EXPECT_EQ(files.Due("a"), t0 + 33s);
}

// After a repair each file is looked up again as at the start; what waits goes on waiting.
TEST(SettlingFiles, ForgottenSettledFilesAreLookedUpAgainAndWaitingOnesStayReady) {
    SettlingFiles files(2s);
    files.Settled("kept", kWhole);
    ASSERT_EQ(files.Look("unkept", kHalf, t0), Readiness::Waiting);
    ASSERT_EQ(files.Look("unkept", kHalf, t0 + 2s), Readiness::Ready);
    files.ForgetSettled();
    EXPECT_EQ(files.Look("unkept", kHalf, t0 + 3s), Readiness::Ready);
    EXPECT_EQ(files.Look("kept", kWhole, t0 + 3s), Readiness::Waiting);
    EXPECT_EQ(files.Look("kept", kWhole, t0 + 5s), Readiness::Ready);
}

}  // namespace
}  // namespace tolvan::history
