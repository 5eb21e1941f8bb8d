// A history damaged in its middle, on a real database file: it is found before any write,
// never written, and repaired into a sound one that keeps every file that can still be read.
// And one whose pages are all in their place while kept files' bytes were overwritten: the
// check asked for names them, and a repair keeps them as damaged.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "damage_support.h"
#include "history/repair.h"
#include "history/soundness.h"
#include "history_test_support.h"
#include "support/forwarding_files.h"

namespace tolvan::history::test {
namespace {

using test_support::AlterKeptBytes;
using test_support::DamageTheFilesTable;
using test_support::GameText;

constexpr int kGames = 2000;

class Damaged : public HistoryTest {
  protected:
    // One file in ten a died file.
    static std::string Name(int i) {
        return "g" + std::to_string(i) + (i % 10 == 3 ? "_DIED_STATS" : "") + ".txt";
    }

    // kGames games, g0.txt to g1999.txt with the ids 1 to 2000, and P1 and P2 joined as Pat.
    void MakeHistory() {
        const std::unique_ptr<History> history = OpenHistory();
        ASSERT_TRUE(history);
        std::vector<FileToStore> files;
        for (int i = 0; i < kGames; ++i) {
            files.push_back({Name(i), 1700000000 + i, GameText(i)});
        }
        const BatchOutcome stored = history->StoreBatch(files);
        ASSERT_EQ(stored.error, "");
        ASSERT_TRUE(history->Join({"P1", "P2"}, "Pat").ok);
    }
    void MakeDamagedHistory() {
        MakeHistory();
        DamageTheFilesTable(DbPath());
    }
};

TEST_F(Damaged, ADamagedHistoryIsRefusedBeforeAnyWrite) {
    MakeDamagedHistory();
    const std::string before = ReadWhole(DbPath());

    Answer<std::unique_ptr<History>> writing = History::Open(DbPath(), files_);
    EXPECT_FALSE(writing.ok);
    EXPECT_EQ(writing.failure, Failure::Damaged);
    EXPECT_EQ(writing.error.rfind(DbPath() + ": is damaged (", 0), 0u) << writing.error;
    EXPECT_NE(writing.error.find("nothing is written into it; --repair"), std::string::npos)
        << writing.error;

    OpenOptions reading;
    reading.access = Access::ReadOnly;
    reading.checkReading = true;
    Answer<std::unique_ptr<History>> read = History::Open(DbPath(), files_, reading);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.failure, Failure::Damaged);

    const Answer<Soundness> checked = CheckHistory(DbPath(), files_);
    ASSERT_TRUE(checked.ok) << checked.error;
    EXPECT_FALSE(checked.value.sound);
    EXPECT_NE(checked.value.damage, "");
    EXPECT_EQ(ReadWhole(DbPath()), before);
    // Known from now on: the next open is refused without reading the file again.
    EXPECT_EQ(KnownDamage(DbPath()), checked.value.damage);
    EXPECT_FALSE(History::Open(DbPath(), files_).ok);
}

// A sound copy put back over a damaged history (a backup) is used again at once.
TEST_F(Damaged, ASoundFilePutBackOverADamagedOneIsUsedAgain) {
    MakeHistory();
    const std::string sound = ReadWhole(DbPath());
    DamageTheFilesTable(DbPath());
    ASSERT_FALSE(History::Open(DbPath(), files_).ok);
    ASSERT_TRUE(KnownDamage(DbPath()));
    // The backup's own time, which the damaged file did not have.
    const auto damagedAt = std::filesystem::last_write_time(DbPath());
    WriteWhole(DbPath(), sound);
    std::filesystem::last_write_time(DbPath(), damagedAt - std::chrono::hours(1));
    EXPECT_FALSE(KnownDamage(DbPath()));
    Answer<std::unique_ptr<History>> reopened = History::Open(DbPath(), files_);
    ASSERT_TRUE(reopened.ok) << reopened.error;
    EXPECT_EQ(reopened.value->CountGames("").value, kGames);
}

TEST_F(Damaged, ASoundHistoryIsCheckedOnceWhileItsCheckerIsOpen) {
    MakeHistory();
    const Answer<Soundness> checked = CheckHistory(DbPath(), files_);
    ASSERT_TRUE(checked.ok) << checked.error;
    EXPECT_TRUE(checked.value.sound);
    EXPECT_EQ(checked.value.damage, "");
    {
        const std::unique_ptr<History> first = OpenHistory();
        ASSERT_TRUE(first);
        EXPECT_TRUE(SoundWhileOpen::Known(DbPath()));
        const std::unique_ptr<History> second = OpenHistory();
        ASSERT_TRUE(second);
    }
    // Once closed, the next open checks again: damage found since is not missed.
    EXPECT_FALSE(SoundWhileOpen::Known(DbPath()));
    DamageTheFilesTable(DbPath());
    EXPECT_FALSE(History::Open(DbPath(), files_).ok);
}

// The history windows' way: opened without the check, which waits for the first write.
TEST_F(Damaged, AHistoryOpenedToReadFirstIsCheckedBeforeItsFirstWrite) {
    OpenOptions readFirst;
    readFirst.checkBeforeFirstWrite = true;

    MakeHistory();
    {
        Answer<std::unique_ptr<History>> sound = History::Open(DbPath(), files_, readFirst);
        ASSERT_TRUE(sound.ok) << sound.error;
        EXPECT_FALSE(SoundWhileOpen::Known(DbPath()));  // not checked yet
        const Answer<std::int64_t> joined = sound.value->Join({"P3"}, "Pat");
        ASSERT_TRUE(joined.ok) << joined.error;
        EXPECT_TRUE(SoundWhileOpen::Known(DbPath()));
    }

    DamageTheFilesTable(DbPath());
    const std::string before = ReadWhole(DbPath());
    Answer<std::unique_ptr<History>> damaged = History::Open(DbPath(), files_, readFirst);
    ASSERT_TRUE(damaged.ok) << damaged.error;
    const struct {
        const char* what;
        std::function<Failure(History&)> write;
    } writes[] = {
        {"join", [](History& h) { return h.Join({"P4"}, "Pat").failure; }},
        {"split", [](History& h) { return h.Split("Pat").failure; }},
        {"delete", [](History& h) { return h.DeleteGames({1}).failure; }},
        {"store",
         [](History& h) {
             return h.Store({"new.txt", 1800000000, GameText(kGames)}).failure;
         }},
    };
    for (const auto& w : writes) {
        EXPECT_EQ(w.write(*damaged.value), Failure::Damaged) << w.what;
    }
    EXPECT_EQ(ReadWhole(DbPath()), before);
    EXPECT_TRUE(KnownDamage(DbPath()));
}

// A file that opening must bring up to date is checked at once, however it is opened.
TEST_F(Damaged, AHistoryThatOpeningWritesIntoIsCheckedAtOnce) {
    MakeHistory();
    SQLite::Database(DbPath(), SQLite::OPEN_READWRITE)
        .exec("UPDATE files SET figures_version = 0 WHERE id = 1");
    DamageTheFilesTable(DbPath());
    const std::string before = ReadWhole(DbPath());
    OpenOptions readFirst;
    readFirst.checkBeforeFirstWrite = true;
    Answer<std::unique_ptr<History>> opened = History::Open(DbPath(), files_, readFirst);
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.failure, Failure::Damaged) << opened.error;
    EXPECT_EQ(ReadWhole(DbPath()), before);
}

TEST_F(Damaged, RepairKeepsEveryReadableFileTheJoinsAndTheDamagedFileBesideIt) {
    MakeDamagedHistory();
    const std::string before = ReadWhole(DbPath());
    ASSERT_FALSE(History::Open(DbPath(), files_).ok);
    ASSERT_TRUE(KnownDamage(DbPath()));
    const Answer<RepairOutcome> repaired = RepairHistory(DbPath(), files_);
    ASSERT_TRUE(repaired.ok) << repaired.error;
    EXPECT_FALSE(KnownDamage(DbPath()));
    // The bytes are a table of their own, so every file's bytes are still there; the names
    // and times on the damaged page are not.
    EXPECT_EQ(repaired.value.files, kGames);
    EXPECT_EQ(repaired.value.joins, 2);
    EXPECT_GT(repaired.value.nameless, 0);
    EXPECT_LT(repaired.value.nameless, kGames / 2);
    EXPECT_EQ(repaired.value.keptAs.rfind(DbPath() + ".damaged-", 0), 0u);
    EXPECT_EQ(repaired.value.keptAs.size(), DbPath().size() + 24);  // .damaged-YYYYMMDD-HHMMSS
    EXPECT_EQ(ReadWhole(repaired.value.keptAs), before);

    const Answer<Soundness> checked = CheckHistory(DbPath(), files_);
    ASSERT_TRUE(checked.ok) << checked.error;
    EXPECT_TRUE(checked.value.sound) << checked.value.damage;

    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->CountGames("").value, kGames);
    std::int64_t nameless = 0;
    for (std::int64_t id = 1; id <= kGames; ++id) {
        const auto bytes = history->GameBytes(id).value;
        ASSERT_TRUE(bytes) << id;
        EXPECT_EQ(*bytes, GameText(static_cast<int>(id - 1)));
        const auto row = history->Game(id).value;
        ASSERT_TRUE(row);
        const int i = static_cast<int>(id - 1);
        const bool died = i % 10 == 3;
        if (row->name.starts_with("recovered-")) {
            ++nameless;
            EXPECT_EQ(row->name,
                      "recovered-" + std::to_string(id) + (died ? "_DIED_STATS" : "") + ".txt");
        } else {
            EXPECT_EQ(row->name, Name(i));
        }
        // The time, from the index where the row is lost.
        EXPECT_EQ(row->modified, 1700000000 + i);
        EXPECT_EQ(row->kind, died ? FileKind::Died : FileKind::Game);
    }
    EXPECT_EQ(nameless, repaired.value.nameless);
    // P1 and P2 still show as Pat: the games of i % 7 in 1 and 2, died files left out.
    const std::vector<PlayerTotals> totals = history->Totals().value;
    const auto pat = std::find_if(totals.begin(), totals.end(),
                                  [](const PlayerTotals& t) { return t.name == "Pat"; });
    ASSERT_NE(pat, totals.end());
    EXPECT_EQ(pat->games, 515);
    // Nothing but the two histories is left: no half-made new one.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "history.sqlite", fs::path(repaired.value.keptAs).filename().string()}));
}

TEST_F(Damaged, AFileThatIsNoDatabaseIsLeftAsItIs) {
    const std::string text = "Player Name: Ann\r\nthis is no database\r\n";
    WriteWhole(DbPath(), text);
    const Answer<RepairOutcome> repaired = RepairHistory(DbPath(), files_);
    EXPECT_FALSE(repaired.ok);
    EXPECT_NE(repaired.error.find("it is left as it is"), std::string::npos) << repaired.error;
    EXPECT_EQ(ReadWhole(DbPath()), text);
    const Answer<Soundness> checked = CheckHistory(DbPath(), files_);
    ASSERT_TRUE(checked.ok) << checked.error;
    EXPECT_FALSE(checked.value.sound);
}

// The figure of game i (id i + 1) overwritten in its kept bytes.
void AlterFigure(const std::string& path, int i) {
    AlterKeptBytes(path, i + 1, "Collected: " + std::to_string(i) + "\r\n", "Collected: 9999\r\n");
}

TEST_F(Damaged, TheCheckNamesEveryKeptFileWhoseBytesDifferFromTheirDigest) {
    const struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
        std::vector<AlteredFile> altered;  // none: the history is sound
        std::string damage;
    } cases[] = {
        {"a figure overwritten",
         [](const std::string& path) { AlterFigure(path, 11); },
         {{12, "g11.txt"}},
         "the bytes of kept file 12 (g11.txt) differ from its digest"},
        {"two figures, a died file's among them",
         [](const std::string& path) {
             AlterFigure(path, 1999);
             AlterFigure(path, 13);
         },
         {{14, "g13_DIED_STATS.txt"}, {2000, "g1999.txt"}},
         "the bytes of 2 kept files differ from their digests: 14 (g13_DIED_STATS.txt), 2000 "
         "(g1999.txt)"},
        {"more than are named",
         [](const std::string& path) {
             for (int i = 100; i < 125; ++i) AlterFigure(path, i);
         },
         {},  // filled in below
         "the bytes of 25 kept files differ from their digests: 101 (g100.txt), 102 (g101.txt), "
         "103 (g102.txt), 104 (g103_DIED_STATS.txt), 105 (g104.txt), 106 (g105.txt), 107 "
         "(g106.txt), 108 (g107.txt), 109 (g108.txt), 110 (g109.txt), 111 (g110.txt), 112 "
         "(g111.txt), 113 (g112.txt), 114 (g113_DIED_STATS.txt), 115 (g114.txt), 116 "
         "(g115.txt), 117 (g116.txt), 118 (g117.txt), 119 (g118.txt), 120 (g119.txt), and 5 "
         "more"},
        {"bytes gone",
         [](const std::string& path) {
             SQLite::Database(path, SQLite::OPEN_READWRITE)
                 .exec("DELETE FROM file_bytes WHERE file_id = 40");
         },
         {{40, "g39.txt"}},
         "the bytes of kept file 40 (g39.txt) differ from its digest"},
        // The same lines with other line ends are the same game.
        {"line ends alone",
         [](const std::string& path) { AlterKeptBytes(path, 12, "\r\n", "\n"); },
         {},
         ""},
        // Kept before line ends were set aside, and not given its new digest yet.
        {"a digest of the bytes, still to be taken again",
         [](const std::string& path) {
             SQLite::Database db(path, SQLite::OPEN_READWRITE);
             SQLite::Statement give(db, "UPDATE files SET digest = ? WHERE id = 12");
             const Digest old = DigestOfBytes(GameText(11));
             give.bind(1, old.bytes.data(), static_cast<int>(old.bytes.size()));
             give.exec();
             db.exec("INSERT INTO stale_digests VALUES (12)");
         },
         {},
         ""},
        {"a digest of the bytes on a file given its new one",
         [](const std::string& path) {
             SQLite::Database db(path, SQLite::OPEN_READWRITE);
             SQLite::Statement give(db, "UPDATE files SET digest = ? WHERE id = 12");
             const Digest old = DigestOfBytes(GameText(11));
             give.bind(1, old.bytes.data(), static_cast<int>(old.bytes.size()));
             give.exec();
         },
         {{12, "g11.txt"}},
         "the bytes of kept file 12 (g11.txt) differ from its digest"},
    };
    MakeHistory();
    const std::string sound = ReadWhole(DbPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWhole(DbPath(), sound);
        c.change(DbPath());
        std::vector<AlteredFile> altered = c.altered;
        if (c.damage.find("25 kept files") != std::string::npos) {
            for (int i = 100; i < 125; ++i) altered.push_back({i + 1, Name(i)});
        }
        const std::string before = ReadWhole(DbPath());
        const Answer<Soundness> checked = CheckHistory(DbPath(), files_);
        ASSERT_TRUE(checked.ok) << checked.error;
        EXPECT_EQ(checked.value.sound, altered.empty());
        EXPECT_EQ(checked.value.damage, c.damage);
        EXPECT_EQ(checked.value.altered, altered);
        EXPECT_EQ(ReadWhole(DbPath()), before);
        // Not sound: nothing is written into it until a repair.
        EXPECT_EQ(History::Open(DbPath(), files_).ok, altered.empty());
        ForgetDamage(DbPath());
    }
}

// A history of layout 4, kept before line ends were set aside, holds the digests of the bytes
// as they stand; a check that only reads it compares the bytes with those.
TEST_F(Damaged, AHistoryOfAnOlderLayoutIsCheckedByTheDigestsItKept) {
    MakeHistory();
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        SQLite::Transaction transaction(db);
        SQLite::Statement give(db, "UPDATE files SET digest = ? WHERE id = ?");
        for (int i = 0; i < kGames; ++i) {
            const Digest old = DigestOfBytes(GameText(i));
            give.bind(1, old.bytes.data(), static_cast<int>(old.bytes.size()));
            give.bind(2, i + 1);
            give.exec();
            give.reset();
        }
        db.exec("DROP TABLE stale_digests");
        db.exec("PRAGMA user_version = 4");
        transaction.commit();
    }
    Answer<Soundness> checked = CheckHistory(DbPath(), files_);
    ASSERT_TRUE(checked.ok) << checked.error;
    EXPECT_TRUE(checked.value.sound) << checked.value.damage;

    AlterFigure(DbPath(), 11);
    checked = CheckHistory(DbPath(), files_);
    ASSERT_TRUE(checked.ok) << checked.error;
    EXPECT_FALSE(checked.value.sound);
    EXPECT_EQ(checked.value.altered, (std::vector<AlteredFile>{{12, "g11.txt"}}));
}

TEST_F(Damaged, RepairKeepsAFileWhoseBytesDifferFromTheirDigestAsDamaged) {
    MakeHistory();
    AlterFigure(DbPath(), 11);
    AlterFigure(DbPath(), 13);  // a died file
    const Answer<RepairOutcome> repaired = RepairHistory(DbPath(), files_);
    ASSERT_TRUE(repaired.ok) << repaired.error;
    EXPECT_EQ(repaired.value.altered,
              (std::vector<AlteredFile>{{12, "g11.txt"}, {14, "g13_DIED_STATS.txt"}}));
    EXPECT_EQ(repaired.value.files, kGames);
    EXPECT_EQ(repaired.value.nameless, 0);

    const Answer<Soundness> checked = CheckHistory(DbPath(), files_);
    ASSERT_TRUE(checked.ok) << checked.error;
    EXPECT_TRUE(checked.value.sound) << checked.value.damage;
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    for (std::int64_t id = 1; id <= kGames; ++id) {
        const int i = static_cast<int>(id - 1);
        const auto row = history->Game(id).value;
        ASSERT_TRUE(row) << id;
        const bool altered = id == 12 || id == 14;
        // Under a name that says so, with its times and its kind; its bytes as they are now.
        EXPECT_EQ(row->name, altered ? "damaged-" + std::to_string(id) + "-" + Name(i) : Name(i));
        EXPECT_EQ(row->modified, 1700000000 + i);
        EXPECT_EQ(row->kind, i % 10 == 3 ? FileKind::Died : FileKind::Game);
        std::string bytes = GameText(i);
        if (altered) {
            bytes.replace(bytes.find("Collected: "), std::string::npos, "Collected: 9999\r\n");
        }
        EXPECT_EQ(history->GameBytes(id).value, bytes) << id;
    }
}

// Ids with gaps, as deleted games leave them: the repair goes on past each gap.
TEST_F(Damaged, RepairOverAGapInTheIdsKeepsEveryOtherFile) {
    const std::vector<std::int64_t> gaps[] = {{1}, {700}, {700, 701, 702, 1500}, {kGames}};
    for (const std::vector<std::int64_t>& gap : gaps) {
        SCOPED_TRACE(testing::PrintToString(gap));
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        MakeHistory();
        {
            const std::unique_ptr<History> history = OpenHistory();
            ASSERT_TRUE(history);
            ASSERT_EQ(history->DeleteGames(gap).value, static_cast<std::int64_t>(gap.size()));
        }
        DamageTheFilesTable(DbPath());
        const Answer<RepairOutcome> repaired = RepairHistory(DbPath(), files_);
        ASSERT_TRUE(repaired.ok) << repaired.error;
        EXPECT_EQ(repaired.value.files, kGames - static_cast<std::int64_t>(gap.size()));
        const std::unique_ptr<History> history = OpenHistory();
        ASSERT_TRUE(history);
        // The ids whose bytes are not what they were: none.
        const std::set<std::int64_t> gone(gap.begin(), gap.end());
        std::vector<std::int64_t> wrong;
        for (std::int64_t id = 1; id <= kGames; ++id) {
            const auto bytes = history->GameBytes(id).value;
            const bool right =
                gone.contains(id) ? !bytes : bytes == GameText(static_cast<int>(id - 1));
            if (!right) wrong.push_back(id);
        }
        EXPECT_EQ(wrong.size(), 0u) << "the first: " << (wrong.empty() ? 0 : wrong.front());
    }
}

// The local file system, on which the moves a case picks fail, as a file held by another
// program or a vanished folder makes them fail.
class FailingMoves final : public test_support::ForwardingFiles {
  public:
    using Fails = std::function<bool(const std::string& from, const std::string& to)>;
    explicit FailingMoves(Fails fails) : fails_(std::move(fails)) {}

    [[nodiscard]] platform::WriteOutcome MoveFile(const std::string& from,
                                                  const std::string& to) const override {
        if (fails_(from, to)) return {false, "refused"};
        return ForwardingFiles::MoveFile(from, to);
    }

  private:
    Fails fails_;
    platform::LocalFileSystem local_;
};

// A repair that cannot finish once the damaged file is set aside puts it back with both parts
// of its log, and says which part could not go back.
TEST_F(Damaged, ARepairThatCannotFinishPutsTheDamagedFileAndItsLogBack) {
    const std::string path = DbPath();
    const auto isNew = [](const std::string& name) {
        return name.find(".repair-") != std::string::npos;
    };
    const struct Case {
        const char* what;
        FailingMoves::Fails fails;
        std::string said;
        std::vector<std::string> leftAside;  // the parts that stay under the dated name
    } cases[] = {
        {"the new history cannot take its place",
         [&](const std::string& from, const std::string&) { return isNew(from); },
         ".repair-",
         {}},
        {"a part of the log cannot be set aside",
         [&](const std::string& from, const std::string&) { return from == path + "-shm"; },
         path + "-shm cannot be set aside as " + path + ".damaged-",
         {}},
        {"a part of the log cannot go back",
         [&](const std::string& from, const std::string& to) {
             return isNew(from) || to == path + "-wal";
         },
         "-wal could not be moved back to " + path + "-wal: refused; the new history is left as",
         {"-wal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        MakeDamagedHistory();
        // The log a program still holding the history leaves beside it.
        WriteWhole(path + "-wal", "");
        WriteWhole(path + "-shm", "");
        const std::string before = ReadWhole(path);

        const FailingMoves files(c.fails);
        const Answer<RepairOutcome> repaired = RepairHistory(path, files);
        EXPECT_FALSE(repaired.ok);
        EXPECT_NE(repaired.error.find(c.said), std::string::npos) << repaired.error;
        EXPECT_EQ(repaired.value.leftAside, !c.leftAside.empty());
        EXPECT_TRUE(ReadWhole(path) == before) << "the damaged history is not back in its place";
        std::set<std::string> aside;
        std::set<std::string> made;
        for (const auto& entry : fs::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().string();
            // What follows "PATH.damaged-YYYYMMDD-HHMMSS": the part.
            if (name.rfind(path + ".damaged-", 0) == 0) aside.insert(name.substr(path.size() + 24));
            if (isNew(name)) made.insert(name);
        }
        const std::set<std::string> left(c.leftAside.begin(), c.leftAside.end());
        EXPECT_EQ(aside, left);
        for (const char* part : {"-wal", "-shm"}) {
            EXPECT_EQ(fs::exists(path + part), !left.contains(part)) << part;
        }
        // The new history stays only while it is the one whole copy.
        EXPECT_EQ(made.empty(), c.leftAside.empty());
    }
}

TEST(DamagedName, IsTheFileNameWithTheTimeInUtc) {
    EXPECT_EQ(DamagedName("/h/history.sqlite", 1700000000),
              "/h/history.sqlite.damaged-20231114-221320");
    EXPECT_EQ(DamagedName("h", 0), "h.damaged-19700101-000000");
}

}  // namespace
}  // namespace tolvan::history::test
