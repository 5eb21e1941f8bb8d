// The re-read scheduler on its own: one re-read queued at a time, none while a box is open, the
// one asked for meanwhile run once the last box is closed, and waiting messages shown first.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "window/re_read_scheduler.h"

namespace tolvan::window {
namespace {

using ModalScope = ReReadScheduler::ModalScope;
using Log = std::vector<std::string>;

class SchedulerTest : public ::testing::Test {
  protected:
    // What the event loop has queued runs, as when the window is idle or a box's own event
    // loop runs.
    static void RunQueued() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    QObject context_;
    Log log_;
    // Runs inside each message box, as the toolkit's nested event loop does.
    std::function<void()> whileMessageOpen_;
    ReReadScheduler scheduler_{context_,
                               [this](const platform::Message& message) {
                                   shown_.push_back(message);
                                   log_.push_back(message.title + ": " + message.text);
                                   if (whileMessageOpen_) whileMessageOpen_();
                               },
                               [this] { log_.push_back("re-read"); }};
    std::vector<platform::Message> shown_;
};

TEST_F(SchedulerTest, RequestsBeforeTheLoopRunsAreOneReRead) {
    for (int i = 0; i < 3; ++i) scheduler_.RequestReRead();
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(scheduler_.Pending());
    RunQueued();
    EXPECT_EQ(log_, Log{"re-read"});
    EXPECT_FALSE(scheduler_.Pending());
    RunQueued();
    EXPECT_EQ(log_, Log{"re-read"});
}

TEST_F(SchedulerTest, AReReadAskedForWhileABoxIsOpenRunsOnceTheLastBoxIsClosed) {
    struct Case {
        const char* what;
        std::function<void(ReReadScheduler&)> whileOpen;  // runs while the boxes are open
        int boxes;                                        // boxes open one inside the other
    };
    const Case cases[] = {
        {"asked for, and the box's loop runs",
         [](ReReadScheduler& s) {
             s.RequestReRead();
             RunQueued();
         },
         1},
        {"asked for, still queued when the box closes",
         [](ReReadScheduler& s) { s.RequestReRead(); }, 1},
        {"run at once", [](ReReadScheduler& s) { s.ReReadNow(); }, 1},
        {"asked for in the inner of two boxes",
         [](ReReadScheduler& s) {
             s.RequestReRead();
             RunQueued();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        {
            const ModalScope outer(scheduler_);
            if (c.boxes == 2) {
                {
                    const ModalScope inner(scheduler_);
                    c.whileOpen(scheduler_);
                }
                // The inner box is closed, the outer still open.
                RunQueued();
                EXPECT_TRUE(log_.empty());
                EXPECT_TRUE(scheduler_.Pending());
            } else {
                c.whileOpen(scheduler_);
            }
            RunQueued();
            EXPECT_TRUE(log_.empty());
            EXPECT_TRUE(scheduler_.Pending());
            EXPECT_FALSE(scheduler_.Free());
        }
        RunQueued();
        EXPECT_EQ(log_, Log{"re-read"});
        EXPECT_FALSE(scheduler_.Pending());
        EXPECT_TRUE(scheduler_.Free());
    }
}

TEST_F(SchedulerTest, ABoxWithNoRequestLeavesNothingToRun) {
    { const ModalScope modal(scheduler_); }
    RunQueued();
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(scheduler_.Pending());
}

TEST_F(SchedulerTest, WaitingMessagesAreShownInTurnBeforeTheReRead) {
    scheduler_.HoldMessage("settings", "Error");
    RunQueued();
    // Held only: nothing asked for a re-read yet.
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(scheduler_.Free());
    scheduler_.ShowWhenFree("history", "History of Games");
    RunQueued();
    EXPECT_EQ(log_, (Log{"Error: settings", "History of Games: history", "re-read"}));
    EXPECT_TRUE(scheduler_.Free());
}

TEST_F(SchedulerTest, AWaitingMessageKeepsItsIconAndDetails) {
    scheduler_.HoldMessage("settings", "Error");
    scheduler_.ShowWhenFree(
        {"sound", "History of Games", platform::MessageIcon::Information, "the details"});
    RunQueued();
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(shown_[0].details, "");
    EXPECT_EQ(shown_[1].icon, platform::MessageIcon::Information);
    EXPECT_EQ(shown_[1].details, "the details");
}

TEST_F(SchedulerTest, AMessageWaitsWhileABoxIsOpen) {
    {
        const ModalScope modal(scheduler_);
        scheduler_.ShowWhenFree("history", "History of Games");
        RunQueued();
        EXPECT_TRUE(log_.empty());
    }
    RunQueued();
    EXPECT_EQ(log_, (Log{"History of Games: history", "re-read"}));
}

TEST_F(SchedulerTest, AReReadAskedForWhileAMessageIsOpenRunsAfterIt) {
    scheduler_.HoldMessage("first", "Error");
    scheduler_.HoldMessage("second", "Error");
    int nested = 0;
    whileMessageOpen_ = [&] {
        ++nested;
        EXPECT_FALSE(scheduler_.Free());
        scheduler_.RequestReRead();
        RunQueued();
    };
    scheduler_.ReReadNow();
    // The re-read of this call, then the one asked for inside the boxes.
    EXPECT_EQ(log_, (Log{"Error: first", "Error: second", "re-read"}));
    whileMessageOpen_ = nullptr;
    RunQueued();
    EXPECT_EQ(log_, (Log{"Error: first", "Error: second", "re-read", "re-read"}));
    EXPECT_EQ(nested, 2);
    EXPECT_FALSE(scheduler_.Pending());
}

}  // namespace
}  // namespace tolvan::window
