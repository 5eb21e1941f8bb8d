// Games the player deleted: they stay deleted whichever way their bytes come again, until a
// store asks for them again; the last deletion can be undone, after a restart too; the layout
// step that remembers them keeps every row; and a repair carries them over.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "history/digest.h"
#include "history/import.h"
#include "history/repair.h"
#include "history/schema.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

// Three small games, Ann collecting 500, Bo 70 and Cy 9 in them.
const std::string kAnn = "Player Name: Ann\r\nRU's Collected: 500\r\n";
// With the name Bo_DIED_STATS.txt this text adds nothing to the totals, while as bo.txt it counts
// as "Bo 1 70". The expected totals below therefore depend on the file name as well as on the
// bytes.
const std::string kBo = "Player Name: Bo\r\nRU's Collected: 70\r\n";
const std::string kCy = "Player Name: Cy\r\nRU's Collected: 9\r\n";

// Each test works on one open history through these helpers. A test that opens the file at
// DbPath() itself, or repairs it, first resets history_ to close that connection.
class DeletedTest : public HistoryTest {
  protected:
    void SetUp() override {
        history_ = OpenHistory();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use history_
        // without checking it for null.
        ASSERT_TRUE(history_);
    }

    // Stores a file that must be new and returns its id. The check is an EXPECT because ASSERT
    // macros only compile in functions returning void, so after a failure the test goes on with
    // whatever id came back.
    std::int64_t Keep(const FileToStore& file) {
        const StoreOutcome stored = history_->Store(file);
        EXPECT_EQ(stored.result, StoreResult::Added) << stored.error;
        return stored.id;
    }

    // One call makes one deletion, which a single UndoDelete brings back whole, so Delete({a, b})
    // differs from two calls. Every id must be of a kept game, since the count is compared with
    // ids.size(). A failed ASSERT leaves only this helper, not the test.
    void Delete(const std::vector<std::int64_t>& ids) {
        const Answer<std::int64_t> deleted = history_->DeleteGames(ids);
        ASSERT_TRUE(deleted.ok) << deleted.error;
        EXPECT_EQ(deleted.value, static_cast<std::int64_t>(ids.size()));
    }

    std::vector<std::int64_t> Ids() {
        std::vector<std::int64_t> ids;
        for (const GameRow& game : history_->Games({}).value) ids.push_back(game.id);
        return ids;
    }

    // The number of files in the latest deletion not yet undone, not the sum over all deletions:
    // after deleting two files and then one it is 1. It is 0 when there is nothing to undo.
    std::int64_t LastDeletedFiles() {
        const Answer<LastDeletion> last = history_->LastDeleted();
        EXPECT_TRUE(last.ok) << last.error;
        return last.value.files;
    }

    // The name, ruCollected and games of each shown name.
    std::vector<std::string> Totals() {
        std::vector<std::string> out;
        for (const PlayerTotals& player : history_->Totals().value) {
            // Builds name, games, then ruCollected: one game of Cy with 9 collected gives "Cy 1
            // 9".
            out.push_back(player.name + " " + std::to_string(player.games) + " " +
                          std::to_string(player.figures.ruCollected));
        }
        return out;
    }

    std::unique_ptr<History> history_;
};

TEST_F(DeletedTest, ADeletedFileStaysOutWhicheverWayItComesAgain) {
    const std::int64_t ann = Keep({"Game_End_Stats.txt", 100, kAnn});
    Keep({"Bo_DIED_STATS.txt", 90, kBo});
    Keep({"cy.txt", 80, kCy});
    Delete({ann});
    // Bo's game is kept too but is missing here, because its file has a _DIED_STATS name.
    EXPECT_EQ(Totals(), (std::vector<std::string>{"Cy 1 9"}));

    struct Case {
        const char* way;
        std::function<StoreResult()> store;
    };
    // An empty batch becomes Failed, so the comparison with Deleted fails cleanly instead of
    // calling front() on an empty vector, which is undefined.
    const auto first = [](const BatchOutcome& batch) {
        return batch.files.empty() ? StoreResult::Failed : batch.files.front().result;
    };
    // The cases run in this order against the same history, so what one leaves behind is there for
    // the next. The lambdas reach history_ through the fixture, so they follow it when the last
    // case replaces it.
    const Case cases[] = {
        {"stored alone",
         [&] {
             return history_->Store({"Game_End_Stats.txt", 100, kAnn}).result;
         }},
        {"under another name and time",
         [&] {
             return history_->Store({"other.txt", 555, kAnn}).result;
         }},
        {"in a batch with a new file",
         [&] {
             const BatchOutcome batch =
                 history_->StoreBatch({{"Game_End_Stats.txt", 100, kAnn},
                                       {"Dee_DIED_STATS.txt", 200, "Player Name: Dee\r\n"}});
             // Dee's file must still go in, so one deleted file does not hold back the rest of its
             // batch. Its _DIED_STATS name keeps Dee out of the totals checked after each case.
             EXPECT_EQ(batch.files.at(1).result, StoreResult::Added);
             return first(batch);
         }},
        {"looked up and derived before, as an import does",
         [&] {
             // Fills in by hand the digest, the seats and both flags. Even with looked set,
             // StorePrepared has to answer Deleted.
             std::vector<PreparedFile> files(1);
             files[0].file = {"Game_End_Stats.txt", 100, kAnn};
             files[0].digest = DigestOf(kAnn);
             files[0].looked = true;
             files[0].derived = true;
             files[0].seats = DeriveFigures(kAnn);
             return first(history_->StorePrepared(files));
         }},
        {"its lines with other line ends",
         [&] {
             // These bytes differ from kAnn, with \n in place of \r\n, and must still be
             // recognised as the deleted file.
             return history_
                 ->Store({"Game_End_Stats.txt", 100,
                          "Player Name: Ann\nRU's "
                          "Collected: 500\n"})
                 .result;
         }},
        {"through a connection opened afresh, as at the next start",
         [&] {
             // The reset has to come first: the assignment alone would open the new connection
             // while the old one was still open, and close the old one only afterwards.
             history_.reset();
             history_ = OpenHistory();
             return history_->Store({"Game_End_Stats.txt", 100, kAnn}).result;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        EXPECT_EQ(c.store(), StoreResult::Deleted);
        // A refused store must leave the deletion as it was, still one file that can be undone.
        EXPECT_EQ(LastDeletedFiles(), 1);
        // Not counted, and its id never comes back.
        EXPECT_EQ(Totals(), (std::vector<std::string>{"Cy 1 9"}));
        for (const std::int64_t id : Ids()) EXPECT_NE(id, ann);
    }
    // Bo, Cy and the Dee file added by the batch case. Games are counted here whether or not they
    // enter the totals.
    EXPECT_EQ(history_->CountGames("").value, 3);
}

TEST_F(DeletedTest, AskedForAgainADeletedFileIsKeptAndItsDeletionForgotten) {
    const std::int64_t ann = Keep({"Game_End_Stats.txt", 100, kAnn});
    Delete({ann});
    FileToStore again{"again.txt", 300, kAnn};
    again.again = true;
    const StoreOutcome kept = history_->Store(again);
    ASSERT_EQ(kept.result, StoreResult::Added) << kept.error;
    // The same bytes come back under a new id, not the one they had before the deletion.
    EXPECT_GT(kept.id, ann);
    EXPECT_EQ(Totals(), (std::vector<std::string>{"Ann 1 500"}));
    EXPECT_EQ(LastDeletedFiles(), 0);
    // Forgotten: stored again, it is kept already; and "again" for bytes never deleted is a
    // plain store.
    EXPECT_EQ(history_->Store({"Game_End_Stats.txt", 100, kAnn}).result, StoreResult::KeptAlready);
    FileToStore fresh{"Game_End_Stats.txt", 400, kBo};
    fresh.again = true;
    EXPECT_EQ(history_->Store(fresh).result, StoreResult::Added);
}

TEST_F(DeletedTest, UndoBringsTheLastDeletionBackFirstEvenAfterARestart) {
    const std::int64_t ann = Keep({"Game_End_Stats.txt", 100, kAnn});
    const std::int64_t bo = Keep({"Bo_DIED_STATS.txt", 90, kBo});
    const std::int64_t cy = Keep({"cy.txt", 80, kCy});
    // Taken before anything is deleted, to be compared with the rows after both undos.
    const std::vector<GameRow> before = history_->Games({}).value;
    const std::vector<std::string> totals = {"Ann 1 500", "Cy 1 9"};
    EXPECT_EQ(Totals(), totals);

    EXPECT_EQ(history_->UndoDelete().value, 0);  // nothing to undo
    // Two deletions, of two files and then of one. Undo takes them latest first, so it returns 1
    // and then 2, and between the two LastDeletedFiles() is 2.
    Delete({ann, bo});
    Delete({cy});
    EXPECT_EQ(Ids(), std::vector<std::int64_t>{});
    EXPECT_EQ(LastDeletedFiles(), 1);

    const Answer<std::int64_t> first = history_->UndoDelete();
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.value, 1);
    EXPECT_EQ(Ids(), std::vector<std::int64_t>{cy});
    EXPECT_EQ(Totals(), (std::vector<std::string>{"Cy 1 9"}));
    EXPECT_EQ(LastDeletedFiles(), 2);

    history_.reset();
    history_ = OpenHistory();
    const Answer<std::int64_t> second = history_->UndoDelete();
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.value, 2);
    // Every row as it was: ids, names, times and figures.
    EXPECT_EQ(history_->Games({}).value, before);
    EXPECT_EQ(Totals(), totals);
    EXPECT_EQ(history_->GameBytes(ann).value, kAnn);
    EXPECT_EQ(LastDeletedFiles(), 0);
    // With both deletions undone, a further undo succeeds with 0 files rather than repeating one.
    EXPECT_EQ(history_->UndoDelete().value, 0);
    // Back in the history, the files are no longer deleted ones.
    EXPECT_EQ(history_->Store({"x.txt", 1, kBo}).result, StoreResult::KeptAlready);
}

// A deleted file's id is not given to the next file, so it comes back with an undo and
// --game never shows another game under an id it showed before.
TEST_F(DeletedTest, AnIdStandsForOneFileForEver) {
    Keep({"a.txt", 100, kAnn});
    const std::int64_t bo = Keep({"b.txt", 200, kBo});
    // Bo's file has the highest id when it is deleted. That is the case in which an ordinary
    // SQLite rowid table would give the same id to the next row.
    Delete({bo});
    const std::int64_t cy = Keep({"c.txt", 300, kCy});
    EXPECT_EQ(cy, bo + 1);
    // An ASSERT, because the next line dereferences the game found under Bo's id.
    ASSERT_EQ(history_->UndoDelete().value, 1);
    EXPECT_EQ(history_->Game(bo).value->name, "b.txt");
}

// A history of layout 5, made by this version and taken back the steps since: the step that
// remembers deletions keeps every row of it, and the file then remembers them.
TEST_F(DeletedTest, TheStepFromTheVersionBeforeKeepsEveryRow) {
    const std::int64_t ann = Keep({"Game_End_Stats.txt", 100, kAnn});
    Keep({"Bo_DIED_STATS.txt", 90, kBo});
    Keep({"cy.txt", 80, kCy});
    // Gives the name_joins table a row, so the snapshots compare a join as well as files and
    // seats.
    ASSERT_TRUE(history_->Join({"Cy"}, "Ann").ok);
    history_.reset();
    // The columns of layout 5; the figures' version is made anew by the steps after it.
    const auto snapshot = [&] {
        SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
        std::string rows;
        for (const char* table :
             {"id, digest, name, modified, stored, kind, players FROM files ORDER BY id",
              "* FROM file_bytes ORDER BY file_id",
              "file_id, seat, name, ru_collected, ru_total, ships_acquired, ships_killed, "
              "ships_lost, counted, survived FROM seats ORDER BY file_id, seat",
              "* FROM name_joins ORDER BY name",
              "name, games, ru_collected, ru_total, ships_acquired, ships_killed, ships_lost, "
              "survived FROM name_totals ORDER BY name",
              "* FROM stale_digests"}) {
            // Each entry is the rest of a SELECT and also the heading of its rows, so two
            // snapshots that differ show in which table. The ORDER BY clauses keep row order from
            // causing a difference.
            SQLite::Statement all(db, std::string("SELECT ") + table);
            rows += table;
            rows += ":\n";
            while (all.executeStep()) {
                for (int i = 0; i < all.getColumnCount(); ++i) {
                    rows += all.getColumn(i).getString() + "|";
                }
                rows += "\n";
            }
        }
        return rows;
    };
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        // The links step is taken back before deleted_files is dropped and user_version set to 5,
        // the number SchemaVersion() reports below.
        TakeBackTheLinksStep(db);
        db.exec("DROP TABLE deleted_files; PRAGMA user_version = 5");
    }
    const std::string before = snapshot();
    // Makes sure the snapshot holds real rows; two empty ones would compare equal and prove
    // nothing.
    ASSERT_NE(before.find("Game_End_Stats.txt"), std::string::npos);
    {
        // Read only, the file stays as it is, and no deletion is found.
        const std::string bytes = ReadWhole(DbPath());
        // Lives only in this block, so the reading connection is closed before the history is
        // opened for writing below. The bytes are compared while it is still open.
        const std::unique_ptr<History> reading = OpenHistory(Access::ReadOnly);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->SchemaVersion(), 5);
        const Answer<LastDeletion> last = reading->LastDeleted();
        EXPECT_TRUE(last.ok) << last.error;
        EXPECT_EQ(last.value.files, 0);
        EXPECT_EQ(reading->CountGames("").value, 3);
        EXPECT_EQ(ReadWhole(DbPath()), bytes);
    }
    // Opening with write access brings the layout up to the current version. The history is then
    // closed again so that the snapshot reads the finished file.
    history_ = OpenHistory();
    ASSERT_TRUE(history_);
    EXPECT_EQ(history_->SchemaVersion(), CurrentSchemaVersion());
    history_.reset();
    EXPECT_EQ(snapshot(), before);
    history_ = OpenHistory();
    Delete({ann});
    EXPECT_EQ(history_->Store({"Game_End_Stats.txt", 100, kAnn}).result, StoreResult::Deleted);
    SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

TEST_F(DeletedTest, ARepairCarriesTheDeletedFilesOver) {
    const std::int64_t ann = Keep({"Game_End_Stats.txt", 100, kAnn});
    Keep({"Bo_DIED_STATS.txt", 90, kBo});
    const std::int64_t cy = Keep({"cy.txt", 80, kCy});
    Delete({ann});
    // A second deletion rather than one of both files, so that the repair has an order to keep:
    // Cy's must be undone first, then Ann's.
    Delete({cy});
    const std::vector<GameRow> kept = history_->Games({}).value;
    history_.reset();

    const Answer<RepairOutcome> repaired = RepairHistory(DbPath(), files_);
    ASSERT_TRUE(repaired.ok) << repaired.error;
    // Only Bo's game is counted; the two deleted files are carried over without being part of this
    // number.
    EXPECT_EQ(repaired.value.files, 1);
    history_ = OpenHistory();
    EXPECT_EQ(history_->Games({}).value, kept);
    EXPECT_EQ(history_->Store({"Game_End_Stats.txt", 100, kAnn}).result, StoreResult::Deleted);
    EXPECT_EQ(history_->Store({"cy.txt", 80, kCy}).result, StoreResult::Deleted);
    // Its deletions in their order, each with its bytes.
    EXPECT_EQ(LastDeletedFiles(), 1);
    ASSERT_EQ(history_->UndoDelete().value, 1);
    EXPECT_EQ(history_->Game(cy).value->name, "cy.txt");
    ASSERT_EQ(history_->UndoDelete().value, 1);
    EXPECT_EQ(history_->GameBytes(ann).value, kAnn);
    EXPECT_EQ(Totals(), (std::vector<std::string>{"Ann 1 500", "Cy 1 9"}));
}

TEST_F(DeletedTest, AnImportCountsAndNamesTheDeletedFilesAndKeepsThemOnlyAgain) {
    const fs::path folder = folder_ / "games";
    fs::create_directories(folder);
    WriteWhole(folder / "ann.txt", kAnn);
    WriteWhole(folder / "bo.txt", kBo);
    WriteWhole(folder / "cy.txt", kCy);
    const std::int64_t ann = Keep({"Game_End_Stats.txt", 100, kAnn});
    // The same name and time as Ann's file but other bytes, and it is still added as a game of its
    // own.
    const std::int64_t cy = Keep({"Game_End_Stats.txt", 100, kCy});
    Delete({ann, cy});

    const ImportOutcome first = Import(*history_, files_, {folder.string()});
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(first.counts.seen, 3);
    EXPECT_EQ(first.counts.added, 1);
    // The three files seen are the one added and the two deleted. The folder's names and times
    // differ from those stored, so the deleted files are known by their content.
    EXPECT_EQ(first.counts.deleted, 2);
    std::vector<std::string> deleted = first.deleted;
    // Sorted so that the check does not depend on the order in which the import came across the
    // files.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{(folder / "ann.txt").string(),
                                                 (folder / "cy.txt").string()}));
    EXPECT_EQ(Totals(), (std::vector<std::string>{"Bo 1 70"}));

    // The final true asks for deleted files again. Only the path of cy.txt is given, so Ann's
    // deletion stands and the import of the whole folder below still counts one deleted file.
    const ImportOutcome again =
        Import(*history_, files_, {(folder / "cy.txt").string()}, {}, {}, true);
    EXPECT_EQ(again.counts.added, 1);
    EXPECT_EQ(again.counts.deleted, 0);
    EXPECT_TRUE(again.deleted.empty());
    EXPECT_EQ(Totals(), (std::vector<std::string>{"Bo 1 70", "Cy 1 9"}));
    // Ann's stays deleted.
    EXPECT_EQ(Import(*history_, files_, {folder.string()}).counts.deleted, 1);
}

}  // namespace
}  // namespace tolvan::history::test
