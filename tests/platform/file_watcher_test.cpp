/*
 * Checks on real files in a temporary folder that a FileWatcher signals when its file is written,
 * replaced or appears, and stays quiet when the file is removed or a neighbour changes. Each test
 * attaches a QSignalSpy to the watcher, names the file with Watch and then alters the disk.
 * Signals arrive while the event loop runs, which the spy's wait sees to, so a count means little
 * before a test has waited.
 */
#include "platform/file_watcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include <fstream>

namespace tolvan::platform {
namespace {

// Truncating rewrites an existing file in place instead of putting a new one under its name. The
// stream closes on return, so the bytes are written out before a test starts to wait.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class FileWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path().toStdString() + "/game/";
        std::filesystem::create_directories(folder_);
        // The file is just named here, not made: each test decides whether it exists before the
        // watch begins.
        file_ = folder_ + "Game_End_Stats.txt";
    }

    // Waits until the watcher has signalled more often than `count`.
    static bool SignalledMoreThan(QSignalSpy& spy, qsizetype count) {
        // The count is looked at first because wait reports only signals that come after it is
        // called; one already recorded would otherwise cost the full five seconds and fail.
        return spy.count() > count || spy.wait(5000);
    }

    QTemporaryDir dir_;
    std::string folder_;
    std::string file_;
};

TEST_F(FileWatcherTest, SignalsWritesAndReplacementsOfTheFileAgainAndAgain) {
    Write(file_, "first");
    FileWatcher watcher;
    QSignalSpy spy(&watcher, &FileWatcher::changed);
    watcher.Watch(file_);

    Write(file_, "second, written in place");
    ASSERT_TRUE(SignalledMoreThan(spy, 0));

    // Replaced by a rename: the old file's watch is gone and must be set on the new one.
    for (int round = 0; round < 2; ++round) {
        // Earlier rounds have left signals in the spy, so each step measures from the count just
        // before it.
        const qsizetype before = spy.count();
        Write(file_ + ".new", "replaced " + std::to_string(round));
        std::filesystem::rename(file_ + ".new", file_);
        ASSERT_TRUE(SignalledMoreThan(spy, before)) << "replacement " << round;
        const qsizetype afterReplace = spy.count();
        Write(file_, "written after replacement " + std::to_string(round) + " with more bytes");
        ASSERT_TRUE(SignalledMoreThan(spy, afterReplace)) << "write after replacement " << round;
    }
}

TEST_F(FileWatcherTest, SignalsAFileThatAppears) {
    FileWatcher watcher;
    QSignalSpy spy(&watcher, &FileWatcher::changed);
    watcher.Watch(file_);
    Write(file_, "the game has ended");
    EXPECT_TRUE(SignalledMoreThan(spy, 0));
}

TEST_F(FileWatcherTest, SignalsAFileWhoseFolderIsCreatedLater) {
    // Neither "later" nor "sub" exists when the watch is set, so the watcher has to notice two
    // levels of folders appearing before the file can.
    const std::string later = dir_.path().toStdString() + "/later/sub/Game_End_Stats.txt";
    FileWatcher watcher;
    QSignalSpy spy(&watcher, &FileWatcher::changed);
    watcher.Watch(later);
    std::filesystem::create_directories(dir_.path().toStdString() + "/later/sub");
    Write(later, "stats");
    EXPECT_TRUE(SignalledMoreThan(spy, 0));
}

TEST_F(FileWatcherTest, OtherFilesOfTheFolderAndARemovalDoNotSignal) {
    Write(file_, "stats");
    FileWatcher watcher;
    QSignalSpy spy(&watcher, &FileWatcher::changed);
    watcher.Watch(file_);
    Write(folder_ + "Ann_DIED_STATS.txt", "another file");
    std::filesystem::remove(file_);
    // The marker file comes last: once its signal is there, the events before it are through.
    const std::string marker = folder_ + "marker.txt";
    FileWatcher markerWatcher;
    QSignalSpy markerSpy(&markerWatcher, &FileWatcher::changed);
    markerWatcher.Watch(marker);
    Write(marker, "done");
    ASSERT_TRUE(SignalledMoreThan(markerSpy, 0));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FileWatcherTest, WatchingAnotherFileForgetsTheFirst) {
    Write(file_, "stats");
    const std::string other = folder_ + "Ann_DIED_STATS.txt";
    Write(other, "ann");
    FileWatcher watcher;
    QSignalSpy spy(&watcher, &FileWatcher::changed);
    watcher.Watch(file_);
    watcher.Watch(other);
    EXPECT_EQ(watcher.WatchedFile().toStdString(), other);
    Write(other, "ann, later");
    ASSERT_TRUE(SignalledMoreThan(spy, 0));
    watcher.Watch("");
    EXPECT_TRUE(watcher.WatchedFile().isEmpty());
}

}  // namespace
}  // namespace tolvan::platform
