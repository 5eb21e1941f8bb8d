#include "platform/folder_watcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace tolvan::platform {
namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class FolderWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path().toStdString() + "/game/";
        std::filesystem::create_directories(folder_);
        stats_ = folder_ + "Game_End_Stats.txt";
        died_ = folder_ + "Ann_DIED_STATS.txt";
        notes_ = folder_ + "notes.txt";
        for (const std::string& file : {stats_, died_, notes_}) Write(file, "first");
        watcher_.Watch(folder_, {stats_, died_});
        QObject::connect(&watcher_, &FolderWatcher::fileChanged,
                         [this](const std::string& name) { changed_.push_back(name); });
    }

    // The files told of since the last call, once the events have settled: at least
    // `expected` of them, however late a loaded machine tells them.
    std::vector<std::string> Told(std::size_t expected = 0) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return changed_.size() >= expected; }, 10000));
        QTest::qWait(300);
        return std::exchange(changed_, {});
    }

    QTemporaryDir dir_;
    std::string folder_, stats_, died_, notes_;
    FolderWatcher watcher_;
    QSignalSpy folderChanges_{&watcher_, &FolderWatcher::folderChanged};
    std::vector<std::string> changed_;
};

TEST_F(FolderWatcherTest, TellsEachWatchedFileWrittenInPlaceOnceABurst) {
    for (int i = 0; i < 5; ++i) Write(stats_, "second " + std::to_string(i));
    EXPECT_EQ(Told(1), std::vector<std::string>{stats_});
    Write(died_, "second");
    Write(notes_, "second");  // not watched
    EXPECT_EQ(Told(1), std::vector<std::string>{died_});
#ifndef _WIN32
    // Windows tells a folder of every write in it as well, so there the folder may be told too.
    EXPECT_EQ(folderChanges_.count(), 0);
#endif
}

TEST_F(FolderWatcherTest, TellsTheFolderOfFilesCreatedAndFilesReplaced) {
    Write(folder_ + "Bo_DIED_STATS.txt", "new");
    EXPECT_TRUE(QTest::qWaitFor([&] { return folderChanges_.count() > 0; }));
    // A file renamed over a watched one: the folder changes, and the file is told.
    folderChanges_.clear();
    Write(stats_ + ".new", "replaced");
    std::filesystem::rename(stats_ + ".new", stats_);
    EXPECT_TRUE(QTest::qWaitFor([&] { return folderChanges_.count() > 0; }));
    // Watched again, the new file is told of its writes.
    watcher_.Watch(folder_, {stats_, died_});
    Told();
    Write(stats_, "written into the new file");
    EXPECT_EQ(Told(1), std::vector<std::string>{stats_});
}

TEST_F(FolderWatcherTest, AnotherFolderOrNoneEndsTheWatch) {
    watcher_.Watch(std::string(), {});
    Write(stats_, "second");
    Write(folder_ + "Bo_DIED_STATS.txt", "new");
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(folderChanges_.count(), 0);
}

TEST_F(FolderWatcherTest, AFolderMadeLaterIsToldWhenItAppears) {
    const std::string later = folder_ + "later/";
    watcher_.Watch(later, {later + "Game_End_Stats.txt"});
    Write(stats_, "second");  // the old folder's file: not watched now
    EXPECT_TRUE(Told().empty());
    folderChanges_.clear();
    std::filesystem::create_directories(later);
    EXPECT_TRUE(QTest::qWaitFor([&] { return folderChanges_.count() > 0; }));
    // Watched again once it is there, its files are told.
    Write(later + "Game_End_Stats.txt", "first");
    watcher_.Watch(later, {later + "Game_End_Stats.txt"});
    Told();
    Write(later + "Game_End_Stats.txt", "second");
    EXPECT_EQ(Told(1), std::vector<std::string>{later + "Game_End_Stats.txt"});
}

}  // namespace
}  // namespace tolvan::platform

namespace tolvan::platform {
namespace {

TEST_F(FolderWatcherTest, AFolderThatNeverRestsIsStillToldWhileItChanges) {
    // Another program makes and removes a file beside the game's every few milliseconds.
    int churns = 0;
    QTimer churn;
    QObject::connect(&churn, &QTimer::timeout, [&] {
        const std::string scratch = folder_ + "scratch-" + std::to_string(churns++ % 2);
        Write(scratch, "x");
        std::filesystem::remove(folder_ + "scratch-" + std::to_string(churns % 2));
    });
    churn.start(5);
    // Counted in changes, not in time: a loaded machine runs the timer late. The watcher must
    // tell of the folder while the changes go on, however long they last.
    EXPECT_TRUE(QTest::qWaitFor([&] { return churns > 50 && folderChanges_.count() > 0; }, 10000))
        << churns << " changes, told " << folderChanges_.count() << " times";
    churn.stop();
}

}  // namespace
}  // namespace tolvan::platform
