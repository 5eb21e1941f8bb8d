#include "platform/folder_watcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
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

    // The files told of since the last call, once the events have settled.
    std::vector<std::string> Told() {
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
    EXPECT_EQ(Told(), std::vector<std::string>{stats_});
    Write(died_, "second");
    Write(notes_, "second");  // not watched
    EXPECT_EQ(Told(), std::vector<std::string>{died_});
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
    EXPECT_EQ(Told(), std::vector<std::string>{stats_});
}

TEST_F(FolderWatcherTest, AnotherFolderOrNoneEndsTheWatch) {
    watcher_.Watch(std::string(), {});
    Write(stats_, "second");
    Write(folder_ + "Bo_DIED_STATS.txt", "new");
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(folderChanges_.count(), 0);
    // A folder that does not exist is not watched, and nothing is told.
    watcher_.Watch(folder_ + "missing/", {folder_ + "missing/Game_End_Stats.txt"});
    Write(stats_, "third");
    EXPECT_TRUE(Told().empty());
}

}  // namespace
}  // namespace tolvan::platform
