// Importing folders and files into a real database, cut short by a kill and shared by two
// processes storing at once.

#include "history/import.h"
#include "support/forwarding_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <thread>

#include "child_import.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

// `count` small statistics files, each of its own bytes, in `folder`.
void WriteGames(const fs::path& folder, int first, int count) {
    fs::create_directories(folder);
    for (int i = first; i < first + count; ++i) {
        WriteWhole(folder / ("game" + std::to_string(i) + ".txt"),
                   "Player Name: P" + std::to_string(i % 7) +
                       "\r\nRU's Collected: " + std::to_string(i) + "\r\n");
    }
}

std::int64_t Count(const std::string& db, const char* sql) {
    SQLite::Database conn(db, SQLite::OPEN_READONLY);
    return conn.execAndGet(sql).getInt64();
}

TEST_F(HistoryTest, ImportWalksTheTreeAndCountsEachOutcome) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const std::vector<std::string> paths = {(kFixtures / "games").string()};
    std::vector<ImportCounts> seen;
    const ImportOutcome first = Import(*history, files_, paths, [&](const ImportCounts& c) {
        seen.push_back(c);
        return true;
    });
    EXPECT_EQ(first.error, "");
    EXPECT_TRUE(first.unreadable.empty());
    // one.txt, two.TXT and the died file are added, notes.txt holds no player, readme.md
    // is no text file and passes unseen.
    EXPECT_EQ(first.counts.seen, 4);
    EXPECT_EQ(first.counts.added, 3);
    EXPECT_EQ(first.counts.addedDied, 1);
    EXPECT_EQ(first.counts.keptAlready, 0);
    EXPECT_EQ(first.counts.notStatistics, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().seen, 0);
    EXPECT_EQ(seen.back().added, 3);

    const ImportOutcome again = Import(*history, files_, paths);
    EXPECT_EQ(again.counts.added, 0);
    EXPECT_EQ(again.counts.addedDied, 0);
    EXPECT_EQ(again.counts.keptAlready, 3);
    EXPECT_EQ(again.counts.notStatistics, 1);

    // The file's own modification time and name without folder are kept.
    const fs::path one = kFixtures / "games/one.txt";
    const auto time = fs::last_write_time(one);
    const std::int64_t modified =
        std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(time))
            .time_since_epoch()
            .count();
    const std::vector<GameRow> rows = history->Games({"Bob", {}, 0, -1}).value;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "one.txt");
    EXPECT_EQ(rows[0].modified, modified);
}

// Only regular files of at most the limit are read: a pipe, a device and a large (sparse) file
// are passed over at once with their reason, each counted as no statistics file, and none of
// them is read whole. A named pipe and /dev/zero are POSIX's, which Windows has not.
#ifndef _WIN32
TEST_F(HistoryTest, ImportPassesOverPipesDevicesAndLargeFilesUnread) {
    const fs::path games = folder_.Path() / "games";
    WriteGames(games, 1, 1);
    const fs::path pipe = games / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path large = games / "large.txt";
    WriteWhole(large, "Player Name: Big\r\n");
    fs::resize_file(large, std::uintmax_t{1} << 30);
    const fs::path justOver = games / "just_over.txt";
    WriteWhole(justOver, "Player Name: Over\r\n");
    fs::resize_file(justOver, static_cast<std::uintmax_t>(platform::kLargestBytesRead) + 1);
    const fs::path atLimit = games / "at_limit.txt";
    WriteWhole(atLimit, "Player Name: Limit\r\n");
    fs::resize_file(atLimit, static_cast<std::uintmax_t>(platform::kLargestBytesRead));

    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const auto started = std::chrono::steady_clock::now();
    const ImportOutcome outcome =
        Import(*history, files_, {games.string(), "/dev/zero", pipe.string()});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.unreadable.empty());
    EXPECT_EQ(outcome.counts.added, 2);  // game1.txt and at_limit.txt
    EXPECT_EQ(outcome.counts.notStatistics, 5);
    EXPECT_EQ(outcome.passedOver,
              (std::vector<std::string>{
                  justOver.string() + ": not a statistics file (too large)",
                  large.string() + ": not a statistics file (too large)",
                  pipe.string() + ": not a statistics file (not a regular file)",
                  "/dev/zero: not a statistics file (not a regular file)",
                  pipe.string() + ": not a statistics file (not a regular file)",
              }));
}
#endif

// Bytes above the limit are no statistics file, however they reach the history.
TEST_F(HistoryTest, BytesAboveTheLimitAreNeverStored) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    std::string bytes = "Player Name: Big\r\n";
    bytes.resize(static_cast<std::size_t>(platform::kLargestBytesRead) + 1, ' ');
    EXPECT_EQ(history->Store({"big.txt", 0, bytes}).result, StoreResult::NotStatistics);
    bytes.pop_back();
    EXPECT_EQ(history->Store({"limit.txt", 0, bytes}).result, StoreResult::Added);
}

// The local file system, where the history file cannot be seen: the reading thread of an
// import then opens no connection of its own to look the files up.
class HistoryHidden final : public test_support::ForwardingFiles {
  public:
    explicit HistoryHidden(std::string history) : history_(std::move(history)) {}

    [[nodiscard]] bool Exists(const std::string& name) const override {
        return name != history_ && ForwardingFiles::Exists(name);
    }

  private:
    std::string history_;
    platform::LocalFileSystem local_;
};

// Files are looked up and their figures derived by the reading thread through a connection of
// its own, or, without one, by the writing thread. Either way each outcome counts alike, and
// the same bytes twice in one batch are kept once.
TEST_F(HistoryTest, AnImportCountsAlikeWithOrWithoutItsOwnLookups) {
    const fs::path games = folder_.Path() / "games";
    fs::create_directory(games);
    WriteWhole(games / "a.txt", "Player Name: Ann\r\n");
    WriteWhole(games / "b.txt", "Player Name: Ann\r\n");
    WriteWhole(games / "c.txt", "no player here\r\n");
    WriteWhole(games / "d.txt", "Player Name: Bob\r\n");
    for (const bool ownLookups : {true, false}) {
        SCOPED_TRACE(ownLookups ? "own lookups" : "no lookups of its own");
        const std::string path = folder_ / (ownLookups ? "own.sqlite" : "none.sqlite");
        const std::unique_ptr<History> history = OpenHistory(Access::ReadWrite, path);
        ASSERT_TRUE(history);
        const HistoryHidden hidden(ownLookups ? std::string() : path);
        const ImportOutcome first = Import(*history, hidden, {games.string()});
        EXPECT_EQ(first.error, "");
        EXPECT_EQ(first.counts.seen, 4);
        EXPECT_EQ(first.counts.added, 2);
        EXPECT_EQ(first.counts.keptAlready, 1);
        EXPECT_EQ(first.counts.notStatistics, 1);
        const ImportOutcome again = Import(*history, hidden, {games.string()});
        EXPECT_EQ(again.counts.added, 0);
        EXPECT_EQ(again.counts.keptAlready, 3);
        EXPECT_EQ(again.counts.notStatistics, 1);
        EXPECT_EQ(history->Totals().value, (std::vector<PlayerTotals>{
                                               {"Ann", 1, {0, 0, 0, 0, 0}, 1},
                                               {"Bob", 1, {0, 0, 0, 0, 0}, 1},
                                           }));
    }
}

TEST_F(HistoryTest, AFileNamedDirectlyIsTakenWhateverItsName) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const std::string missing = folder_ / "gone.txt";
    const ImportOutcome outcome =
        Import(*history, files_, {(kFixtures / "games/readme.md").string(), missing});
    EXPECT_EQ(outcome.counts.added, 1);
    EXPECT_EQ(outcome.counts.unreadable, 1);
    ASSERT_EQ(outcome.unreadable.size(), 1u);
    EXPECT_EQ(outcome.unreadable[0].rfind(missing + ": cannot be read: ", 0), 0u)
        << outcome.unreadable[0];
    EXPECT_EQ(history->Games({}).value.at(0).names,
              std::vector<std::string>{"Nobody of a markdown file"});
}

TEST_F(HistoryTest, CancelStopsAndKeepsWhatWasRead) {
    WriteGames(folder_.Path() / "many", 0, 50);
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const ImportOutcome outcome = Import(*history, files_, {folder_ / "many"},
                                         [](const ImportCounts& c) { return c.seen < 10; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.counts.seen, 10);
    EXPECT_EQ(history->CountGames("").value, 10);
    const ImportOutcome rest = Import(*history, files_, {folder_ / "many"});
    EXPECT_EQ(rest.counts.added, 40);
    EXPECT_EQ(rest.counts.keptAlready, 10);
}

TEST_F(HistoryTest, ImportIntoAHistoryOpenForReadingStopsAtOnce) {
    { ASSERT_TRUE(OpenHistory()); }
    const std::unique_ptr<History> reading = OpenHistory(Access::ReadOnly);
    ASSERT_TRUE(reading);
    const ImportOutcome outcome = Import(*reading, files_, {(kFixtures / "games").string()});
    EXPECT_NE(outcome.error.find("reading only"), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.counts.seen, 0);
}

TEST_F(HistoryTest, AnImportKilledAtAnyMomentLeavesASoundHistoryThatTheNextCompletes) {
    constexpr int kFiles = 600;
    WriteGames(folder_.Path() / "games", 0, kFiles);
    const std::vector<std::string> paths = {folder_ / "games"};
    // Killed at several moments: while creating the file, between batches, in one.
    for (const int delayMs : {0, 5, 30, 80}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        fs::remove(DbPath());
        fs::remove(DbPath() + "-wal");
        fs::remove(DbPath() + "-shm");
        {
            ChildImport child(DbPath(), paths, 8);
            ASSERT_TRUE(child.Started());
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            child.Kill();
            child.Wait();
        }

        if (fs::exists(DbPath())) {
            SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
            EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
            SQLite::Statement orphans(db, "PRAGMA foreign_key_check");
            EXPECT_FALSE(orphans.executeStep());
        }
        const std::unique_ptr<History> history = OpenHistory();
        ASSERT_TRUE(history);
        const std::int64_t before = history->CountGames("").value;
        const ImportOutcome rest = Import(*history, files_, paths);
        EXPECT_EQ(rest.error, "");
        EXPECT_EQ(rest.counts.keptAlready, before);
        EXPECT_EQ(rest.counts.added, kFiles - before);
        EXPECT_EQ(history->CountGames("").value, kFiles);
        // Every file once, and the totals are those of every file once.
        EXPECT_EQ(Count(DbPath(), "SELECT count(DISTINCT digest) FROM files"), kFiles);
        EXPECT_EQ(Count(DbPath(), "SELECT sum(ru_collected) FROM name_totals"),
                  kFiles * (kFiles - 1) / 2);
        EXPECT_EQ(Count(DbPath(), "SELECT sum(games) FROM name_totals"), kFiles);
    }
}

TEST_F(HistoryTest, TwoProcessesImportingAtOnceLoseNothing) {
    WriteGames(folder_.Path() / "a", 0, 500);
    WriteGames(folder_.Path() / "b", 250, 500);
    // A third set holds the same bytes as half of the second, under other names.
    WriteGames(folder_.Path() / "c", 400, 100);
    // Into a history made before, and into one that both make at the same moment.
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made ? "history made before" : "history made by both");
        for (const char* tail : {"", "-wal", "-shm"}) fs::remove(DbPath() + tail);
        if (made) {
            ASSERT_TRUE(OpenHistory());
        }
        ChildImport first(DbPath(), {folder_ / "a", folder_ / "c"}, 16);
        ChildImport second(DbPath(), {folder_ / "b"}, 16);
        for (ChildImport* child : {&first, &second}) {
            ASSERT_TRUE(child->Started());
            EXPECT_EQ(child->Wait(), 0) << "an import reported a failure";
        }
        EXPECT_EQ(Count(DbPath(), "SELECT count(*) FROM files"), 750);
        EXPECT_EQ(Count(DbPath(), "SELECT sum(games) FROM name_totals"), 750);
        EXPECT_EQ(Count(DbPath(), "SELECT sum(ru_collected) FROM name_totals"), 750 * 749 / 2);
    }
}

}  // namespace
}  // namespace tolvan::history::test
