// Faults tried for real: damaged files, a lock held past the timeout, a read-only place, a
// newer layout, a full disk. Each gives a clear error, and a database the program cannot use
// keeps every byte it had.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <functional>
#include <random>

#include "damage_support.h"
#include "history/history.h"
#include "history/import.h"
#include "history/repair.h"
#include "history/schema.h"
#include "history/soundness.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

// The standard fixes what mt19937 yields for a seed, so the same size and seed give the same bytes
// in every run, and a failure can be repeated. The low eight bits of each draw are kept, so zero
// bytes and line ends can turn up too.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A history of `games` files, closed again so that everything is in the main file.
void MakeHistory(const std::string& path, int games) {
    const platform::LocalFileSystem files;
    Answer<std::unique_ptr<History>> opened = History::Open(path, files);
    // A failed ASSERT returns from this helper only, not from the test that called it; the test
    // goes on but is marked as failed.
    ASSERT_TRUE(opened.ok) << opened.error;
    std::vector<FileToStore> batch;
    for (int i = 0; i < games; ++i) {
        // Name, time and figure follow i, so i = 2 gives g2.txt, time 2, player P2 and 2
        // collected. The text must differ from file to file, since files with the same lines are
        // kept only once; the 2000 spaces add bulk.
        batch.push_back({"g" + std::to_string(i) + ".txt", i,
                         "Player Name: P" + std::to_string(i) + "\r\nRU's Collected: " +
                             std::to_string(i) + "\r\n" + std::string(2000, ' ')});
    }
    const BatchOutcome stored = opened.value->StoreBatch(batch);
    ASSERT_EQ(stored.error, "");
}

// Every use the program makes of a history, each expected to end in an answer or a clear
// error naming the file.
void UseEveryWay(const std::string& path) {
    const platform::LocalFileSystem files;
    // Reading and writing comes first, so the read-only pass meets whatever the first one left
    // behind. This checks only the errors; the caller compares the file's bytes afterwards.
    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        OpenOptions options;
        options.access = access;
        // Declared inside the loop, so the history of one access is closed before the next one is
        // opened.
        Answer<std::unique_ptr<History>> opened = History::Open(path, files, options);
        if (!opened.ok) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the error begins with the path.
            EXPECT_EQ(opened.error.rfind(path + ": ", 0), 0u) << opened.error;
            continue;
        }
        History& history = *opened.value;
        const StoreOutcome stored = history.Store({"new.txt", 1, "Player Name: New\r\n"});
        // Damage may lie where a use never reads, so success is accepted as well; only a failure
        // without a message is wrong. The reads below are held to the same rule.
        if (stored.result == StoreResult::Failed) {
            EXPECT_NE(stored.error, "");
        }
        const Answer<std::vector<GameRow>> games = history.Games({});
        if (!games.ok) {
            EXPECT_NE(games.error, "");
        }
        const Answer<std::vector<PlayerTotals>> totals = history.Totals();
        if (!totals.ok) {
            EXPECT_NE(totals.error, "");
        }
        (void)history.DeleteGames({1});
        (void)Import(history, files, {(kFixtures / "games").string()});
    }
}

TEST_F(HistoryTest, AFileOfJunkIsNoDatabaseAndStaysAsItIs) {
    const std::string junk = RandomBytes(8192, 1);
    WriteWhole(DbPath(), junk);
    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        OpenOptions options;
        options.access = access;
        const Answer<std::unique_ptr<History>> opened = History::Open(DbPath(), files_, options);
        EXPECT_FALSE(opened.ok);
        EXPECT_EQ(opened.error, DbPath() +
                                    ": is not a database (it is damaged, or some other "
                                    "kind of file)");
        EXPECT_EQ(opened.failure, Failure::Damaged);
    }
    UseEveryWay(DbPath());
    // Compared after both accesses have been tried with stores, a deletion and an import, so a
    // single byte written by any of them shows here.
    EXPECT_EQ(ReadWhole(DbPath()), junk);
    EXPECT_FALSE(fs::exists(DbPath() + "-wal"));
}

TEST_F(HistoryTest, ATruncatedDatabaseIsNeverWrittenOver) {
    MakeHistory(DbPath(), 300);
    // Kept in memory so that each cut is taken from the whole file and not from the cut before it.
    const std::string whole = ReadWhole(DbPath());
    for (const std::size_t tenths : {5u, 1u}) {
        // Multiplied before dividing, in whole numbers: of 1,000,005 bytes, 5 tenths keep 500,002
        // and 1 tenth keeps 100,000. Both keep the start of the file, so it still looks like a
        // database at first sight.
        const std::string cut = whole.substr(0, whole.size() * tenths / 10);
        WriteWhole(DbPath(), cut);
        UseEveryWay(DbPath());
        EXPECT_EQ(ReadWhole(DbPath()), cut) << "cut to " << tenths << " tenths";
    }
}

TEST_F(HistoryTest, ADatabaseOfAnotherProgramIsLeftAlone) {
    {
        // The block closes this connection before the bytes are read below, so that they are those
        // of a finished file.
        SQLite::Database other(DbPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        other.exec("CREATE TABLE recipes (name TEXT); INSERT INTO recipes VALUES ('soup')");
    }
    const std::string before = ReadWhole(DbPath());
    const Answer<std::unique_ptr<History>> opened = History::Open(DbPath(), files_);
    EXPECT_FALSE(opened.ok);
    EXPECT_NE(opened.error.find("is not a history of games"), std::string::npos) << opened.error;
    UseEveryWay(DbPath());
    EXPECT_EQ(ReadWhole(DbPath()), before);
}

TEST_F(HistoryTest, ALockHeldPastTheTimeoutFailsTheStoreAndLosesNothing) {
    MakeHistory(DbPath(), 3);
    OpenOptions options;
    // Short enough to keep the test quick, yet long enough for the wait to be measured below.
    options.busyTimeoutMs = 300;
    Answer<std::unique_ptr<History>> opened = History::Open(DbPath(), files_, options);
    ASSERT_TRUE(opened.ok) << opened.error;

    SQLite::Database other(DbPath(), SQLite::OPEN_READWRITE);
    {
        // In WAL mode an exclusive transaction keeps out other writers but not readers, which is
        // why the count further down can succeed while the store cannot.
        SQLite::Transaction holding(other, SQLite::TransactionBehavior::EXCLUSIVE);
        const auto start = std::chrono::steady_clock::now();
        const StoreOutcome stored = opened.value->Store({"new.txt", 1, "Player Name: New\r\n"});
        // The bound lies 50 ms under the timeout to allow for coarse waiting. There is no upper
        // bound, as a busy machine may take far longer.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
        EXPECT_EQ(stored.result, StoreResult::Failed);
        EXPECT_EQ(stored.error,
                  DbPath() + ": is locked by another program for longer than 1 s; try again later");
        EXPECT_EQ(stored.failure, Failure::Busy);
        // Reading goes on meanwhile.
        EXPECT_EQ(opened.value->CountGames("").value, 3);
    }
    // The transaction was never committed, so leaving its block rolled it back and freed the lock.
    // The same file must now be Added: had the failed store left it behind, the answer would be
    // KeptAlready.
    const StoreOutcome later = opened.value->Store({"new.txt", 1, "Player Name: New\r\n"});
    EXPECT_EQ(later.result, StoreResult::Added) << later.error;
    EXPECT_EQ(later.failure, Failure::None);
}

// Whichever write meets another program's write transaction past the timeout says that the
// history is busy, so that a caller can try again later; once the lock is gone it fails no more.
TEST_F(HistoryTest, EveryWriteThatMeetsALockSaysTheHistoryIsBusy) {
    MakeHistory(DbPath(), 3);
    OpenOptions options;
    options.busyTimeoutMs = 100;
    Answer<std::unique_ptr<History>> opened = History::Open(DbPath(), files_, options);
    ASSERT_TRUE(opened.ok) << opened.error;
    History& history = *opened.value;
    struct Case {
        const char* write;
        // A function rather than a result, because each write runs twice: once under the lock and
        // once after it is gone.
        std::function<Failure()> failure;
    };
    int made = 0;
    // Gives a new file at each call, so that no store is answered with KeptAlready. The first pass
    // takes n1 to n4 and the second n5 to n8.
    const auto next = [&] {
        ++made;
        return FileToStore{"n" + std::to_string(made) + ".txt", made,
                           "Player Name: N" + std::to_string(made) + "\r\n"};
    };
    // The order counts in the second pass: Join puts P1 under P2 before Split takes P2 apart
    // again.
    const Case cases[] = {
        {"Store", [&] { return history.Store(next()).failure; }},
        {"StoreBatch",
         [&] {
             return history.StoreBatch({next(), next()}).failure;
         }},
        {"a file of StoreBatch", [&] { return history.StoreBatch({next()}).files[0].failure; }},
        {"DeleteGames", [&] { return history.DeleteGames({1}).failure; }},
        {"Join", [&] { return history.Join({"P1"}, "P2").failure; }},
        {"Split", [&] { return history.Split("P2").failure; }},
    };
    SQLite::Database other(DbPath(), SQLite::OPEN_READWRITE);
    // Takes the write lock at once, without changing anything; a plain BEGIN would take none until
    // its first statement.
    other.exec("BEGIN IMMEDIATE");
    for (const Case& c : cases) EXPECT_EQ(c.failure(), Failure::Busy) << c.write;
    const Answer<std::int64_t> counted = history.CountGames("");
    EXPECT_TRUE(counted.ok);
    EXPECT_EQ(counted.failure, Failure::None);
    other.exec("ROLLBACK");
    for (const Case& c : cases) EXPECT_EQ(c.failure(), Failure::None) << c.write;
    // Three games from MakeHistory, four from the second pass (one, two and one), less the deleted
    // game 1: six. Any file kept from the first pass would raise the count.
    EXPECT_EQ(history.CountGames("").value, 3 + 4 - 1);
}

TEST_F(HistoryTest, ANewerLayoutIsOnlyRead) {
    MakeHistory(DbPath(), 3);
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion() + 1));
        // Leaving WAL mode brings the log into the main file and removes it, so one file holds
        // everything. The mode is stored in the file's header, so an open that switched it back to
        // WAL would fail the comparison at the end.
        db.exec("PRAGMA journal_mode = DELETE");
    }
    const std::string before = ReadWhole(DbPath());
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    // Opening succeeds all the same: a newer layout bars the writes, while the counts and totals
    // below still work.
    EXPECT_FALSE(history->Writable());
    EXPECT_NE(history->ReadOnlyReason().find("newer version"), std::string::npos);
    const StoreOutcome stored = history->Store({"new.txt", 1, "Player Name: New\r\n"});
    EXPECT_EQ(stored.result, StoreResult::Failed);
    EXPECT_NE(stored.error.find("only read"), std::string::npos) << stored.error;
    EXPECT_EQ(stored.failure, Failure::ReadOnly);
    const Answer<std::int64_t> deleted = history->DeleteGames({1});
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(deleted.failure, Failure::ReadOnly);
    EXPECT_NE(Import(*history, files_, {(kFixtures / "games").string()}).error, "");
    EXPECT_EQ(history->CountGames("").value, 3);
    EXPECT_EQ(history->Totals().value.size(), 3u);
    EXPECT_EQ(ReadWhole(DbPath()), before);
}

TEST_F(HistoryTest, APathThatCannotHoldADatabaseIsAClearError) {
    // A plain file, used below as if it were a folder, so that no folder can be created under that
    // path.
    WriteWhole(folder_ / "file", "x");
    struct Case {
        std::string path;
        std::string error;
    };
    // The last path is given its length of 3, as without it the string would end at the zero byte
    // and be the valid name "a".
    const Case cases[] = {
        {folder_.Path().string(), "is a folder"},
        {folder_ / "file/history.sqlite", "cannot create its folder"},
        {"", "invalid file name"},
        {std::string("a\0b", 3), "invalid file name"},
    };
    for (const Case& c : cases) {
        const Answer<std::unique_ptr<History>> opened = History::Open(c.path, files_);
        EXPECT_FALSE(opened.ok);
        EXPECT_NE(opened.error.find(c.error), std::string::npos) << opened.error;
    }
    EXPECT_EQ(ReadWhole(folder_ / "file"), "x");
}

// Windows has no small file system to mount for a test, read-only or full.
#ifndef _WIN32
// A small file system of its own, mounted for the test (needs the right to mount).
class Mounted : public HistoryTest {
  protected:
    void SetUp() override {
        mount_ = folder_.Path() / "mount";
        fs::create_directory(mount_);
        // Room for a small history of pages of 32 KiB and its log, and not much more.
        if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=6m") != 0) {
            // A skip in SetUp leaves out the test's body, but TearDown still runs; mounted_ tells
            // it whether there is anything to unmount.
            GTEST_SKIP() << "cannot mount a small file system here (needs root)";
        }
        mounted_ = true;
    }
    void TearDown() override {
        // Detaching works even while a file there is still open. TearDown runs before the
        // fixture's members are destroyed, so the mount is gone by the time folder_ is.
        if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    }
    void ReadOnly() {
        // A remount ignores the source and the type, hence the null pointers. It is refused while
        // a file there is open for writing, so histories must be closed first. Unlike file
        // permissions, a read-only mount binds root too.
        ASSERT_EQ(::mount(nullptr, mount_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    }

    fs::path mount_;
    bool mounted_ = false;
};

TEST_F(Mounted, ADatabaseInAReadOnlyPlaceIsReadButNeverWritten) {
    const std::string path = (mount_ / "history.sqlite").string();
    MakeHistory(path, 3);
    const std::string before = ReadWhole(path);
    ReadOnly();

    // Asking to write where that is impossible still yields a history, one that is only read and
    // gives its reason, rather than a failed open.
    const std::unique_ptr<History> writing = OpenHistory(Access::ReadWrite, path);
    ASSERT_TRUE(writing);
    EXPECT_FALSE(writing->Writable());
    EXPECT_NE(writing->ReadOnlyReason().find("read-only place"), std::string::npos);
    const StoreOutcome stored = writing->Store({"new.txt", 1, "Player Name: New\r\n"});
    EXPECT_EQ(stored.result, StoreResult::Failed);
    EXPECT_EQ(stored.failure, Failure::ReadOnly);
    EXPECT_EQ(writing->CountGames("").value, 3);

    const std::unique_ptr<History> reading = OpenHistory(Access::ReadOnly, path);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->Totals().value.size(), 3u);

    // A new history cannot be made there.
    const Answer<std::unique_ptr<History>> fresh =
        History::Open((mount_ / "new.sqlite").string(), files_);
    EXPECT_FALSE(fresh.ok);
    EXPECT_EQ(fresh.error.rfind((mount_ / "new.sqlite").string() + ": ", 0), 0u);
    EXPECT_EQ(ReadWhole(path), before);
}

TEST_F(Mounted, AFullDiskStopsTheImportAndKeepsEveryBatchBeforeIt) {
    const std::string path = (mount_ / "history.sqlite").string();
    // Files of 40 kB of their own bytes each: the disk of 4 MB fills after some dozens, as
    // each is written to the log and then to the file.
    const fs::path games = folder_.Path() / "games";
    // The games lie outside the mount, so only the history uses up the small disk.
    fs::create_directory(games);
    // Sixty files of 40,000 random bytes make 2.4 MB that no compression could shrink, and each
    // has its own seed, so none counts as a copy of another.
    for (int i = 0; i < 60; ++i) {
        WriteWhole(games / ("g" + std::to_string(i) + ".txt"),
                   "Player Name: P" + std::to_string(i) + "\r\n" +
                       RandomBytes(40000, static_cast<unsigned>(i) + 7));
    }
    const std::unique_ptr<History> history = OpenHistory(Access::ReadWrite, path);
    ASSERT_TRUE(history);
    ImportBatching batching;
    // Small batches let several be finished before the disk fills; the one that fails should cost
    // no more than its own files.
    batching.files = 4;
    const ImportOutcome outcome = Import(*history, files_, {games.string()}, {}, batching);
    EXPECT_EQ(outcome.error, path + ": cannot grow: the disk is full");
    EXPECT_GT(outcome.counts.added, 0);
    EXPECT_LT(outcome.counts.added, 60);
    // What was added is there and whole.
    EXPECT_EQ(history->CountGames("").value, outcome.counts.added);
    for (const GameRow& row : history->Games({}).value) {
        const auto bytes = history->GameBytes(row.id).value;
        ASSERT_TRUE(bytes);
        // The row's name leads back to the file it was imported from, so every kept game is
        // compared byte for byte with its source.
        EXPECT_EQ(*bytes, ReadWhole(games / row.name));
    }
    // A file larger than the room left cannot be kept either, and says why.
    const StoreOutcome large =
        history->Store({"large.txt", 1, "Player Name: L\r\n" + RandomBytes(2 << 20, 99)});
    EXPECT_EQ(large.result, StoreResult::Failed);
    // 2 << 20 is 2,097,152 bytes, too many for what the import left free. The single store must
    // report Full as the reason, and the count must stay the same.
    EXPECT_EQ(large.failure, Failure::Full) << large.error;
    EXPECT_EQ(history->CountGames("").value, outcome.counts.added);
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    // SQLite answers with the single row "ok" only when it finds no fault, so the failed writes
    // did not harm the file's structure.
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

// A repair that cannot finish, its folder full before or while the new history is written,
// removes what it made of the new history and leaves the damaged one as it was.
TEST_F(Mounted, ARepairCutShortByAFullDiskLeavesNoHalfMadeHistory) {
    const std::string path = (mount_ / "history.sqlite").string();
    struct Case {
        const char* when;
        std::uintmax_t roomKiB;  // left free beside the damaged history
        std::string error;       // how it begins after "PATH: "
    };
    const Case cases[] = {
        {"before the new history has its tables", 96, "the new history cannot be made: "},
        {"while the files are stored", 1024, path + ".repair-"},
    };
    for (const Case& c : cases) {
        {
            // The block closes the history before its file is damaged and read as plain bytes.
            const std::unique_ptr<History> history = OpenHistory(Access::ReadWrite, path);
            ASSERT_TRUE(history);
            std::vector<FileToStore> batch;
            // The random part alone comes to 1500 times 600, or 900,000 bytes. That does not
            // compress, so storing it again through a log and a file needs more than the 1024 KiB
            // of the second case.
            for (int i = 0; i < 1500; ++i) {
                batch.push_back(
                    {"g" + std::to_string(i) + ".txt", 1700000000 + i,
                     test_support::GameText(i) + RandomBytes(600, static_cast<unsigned>(i))});
            }
            ASSERT_EQ(history->StoreBatch(batch).error, "");
        }
        test_support::DamageTheFilesTable(path);
        const std::string damaged = ReadWhole(path);
        // Measured once the damaged history is in place, so that the filler leaves exactly the
        // wanted room beside it.
        const std::uintmax_t free = fs::space(mount_).available;
        // The sizes are unsigned: with less free than the room wanted, the subtraction below would
        // wrap round to a huge filler.
        ASSERT_GT(free, c.roomKiB << 10) << c.when;
        // Shifting by 10 turns KiB into bytes. With 3,145,728 bytes free and 96 KiB wanted, the
        // filler takes 3,145,728 - 98,304 = 3,047,424.
        WriteWhole(mount_ / "filler", std::string(free - (c.roomKiB << 10), 'f'));

        const Answer<RepairOutcome> repaired = RepairHistory(path, files_);
        EXPECT_FALSE(repaired.ok) << c.when;
        EXPECT_EQ(repaired.error.rfind(path + ": " + c.error, 0), 0u) << repaired.error;
        EXPECT_NE(repaired.error.find("cannot grow: the disk is full"), std::string::npos)
            << repaired.error;
        EXPECT_EQ(ReadWhole(path), damaged) << c.when;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mount_)) {
            const std::string name = entry.path().filename().string();
            // SQLite's own beside the damaged file, left by reading it.
            if (name != "history.sqlite-wal" && name != "history.sqlite-shm") names.push_back(name);
        }
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared. Anything left of the new history would appear as an extra name.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"filler", "history.sqlite"})) << c.when;
        // The next case builds its history at the same path and needs the whole disk for it, so
        // the filler and the damaged file must both go.
        fs::remove(mount_ / "filler");
        fs::remove(path);
        ForgetDamage(path);
    }
}
#endif

}  // namespace
}  // namespace tolvan::history::test
