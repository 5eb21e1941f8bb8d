/*
 * Gives the history tests shared ground: printers that gtest finds when a comparison fails, and a
 * fixture that opens histories in a scratch folder. gtest builds a new fixture object for each
 * test, so no database passes from one test to the next, while opening twice within a test reaches
 * the same file. The SQL helper at the end turns a closed, current database into one of layout 6,
 * from which the upgrade can be tested.
 */
#pragma once

// A real history database in a fresh temporary folder, and the fixtures to fill it with.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "history/history.h"
#include "platform/local_file_system.h"
#include "support/scratch_folder.h"
#include "support/whole_file.h"

namespace tolvan::history {

// Failures show the rows' fields, not their bytes.
inline void PrintTo(const GameRow& game, std::ostream* out) {
    *out << "{" << game.id << ", " << KindText(game.kind) << ", " << game.name << ", "
         << game.modified << ", " << game.stored << ", " << game.players << ", [";
    // The semicolon ends each name, so an empty list prints as [] and a list holding one empty
    // name as [;].
    for (const std::string& name : game.names) *out << name << ";";
    *out << "], [";
    for (const std::string& name : game.survivors) *out << name << ";";
    *out << "], last " << game.lastDeath << ", alive " << game.someAlive << ", '" << game.outOfStep
         << "', game " << game.game << ", fallen " << game.fallenSeat << ", notes " << game.notes
         << ", of " << game.noteFile << "}";
}

// Has to stay in the namespace of PlayerTotals, because gtest finds PrintTo by argument-dependent
// lookup.
inline void PrintTo(const PlayerTotals& totals, std::ostream* out) {
    const GameFigures& f = totals.figures;
    *out << "{" << totals.name << ", " << totals.games << ", {" << f.ruCollected << ", "
         << f.ruTotal << ", " << f.shipsAcquired << ", " << f.shipsKilled << ", " << f.shipsLost
         << "}, " << totals.survived << ", " << totals.fellFirst << "}";
}

}  // namespace tolvan::history

namespace tolvan::history::test {

namespace fs = std::filesystem;

inline const fs::path kFixtures = fs::path(TOLVAN_TEST_DATA_DIR) / "history";
inline const fs::path kSamples = TOLVAN_SAMPLES_DIR;

using test_support::ReadWhole;
using test_support::WriteWhole;

// A test with its own folder and the local file system.
class HistoryTest : public ::testing::Test {
  protected:
    [[nodiscard]] std::string DbPath() const { return folder_ / "history.sqlite"; }

    // An empty path means DbPath(), which a default argument cannot call, being a non-static
    // member.
    std::unique_ptr<History> OpenHistory(Access access = Access::ReadWrite,
                                         const std::string& path = {}) {
        OpenOptions options;
        options.access = access;
        Answer<std::unique_ptr<History>> opened =
            History::Open(path.empty() ? DbPath() : path, files_, options);
        // ASSERT_TRUE does not compile in a function that returns a value, so the test goes on
        // after a failure and callers must check the pointer.
        EXPECT_TRUE(opened.ok) << opened.error;
        return std::move(opened.value);
    }

    // The caller chooses the modification time, so expectations do not hang on the checkout; the
    // name kept is the last path component only.
    static FileToStore Fixture(const std::string& relative, std::int64_t modified) {
        const fs::path path = kFixtures / "games" / relative;
        return {path.filename().string(), modified, ReadWhole(path)};
    }

    test_support::ScratchFolder folder_{"tolvan-history"};
    platform::LocalFileSystem files_;
};

// Takes a history of this layout back to the one before the facts and links of layout 7: as a
// copy of the program before them made it, its figures of figures version 2.
inline void TakeBackTheLinksStep(SQLite::Database& db) {
    // SQLite refuses to drop a column that a trigger or index still names, so both go first and
    // return without fell_first. The trigger runs after the delete and sees only the seats left:
    // with one name on two seats of a file, the first delete takes 0 from games and the second
    // takes 1.
    db.exec(R"sql(
DROP TABLE file_facts;
DROP TABLE stale_facts;
DROP TRIGGER seats_uncounted;
DROP INDEX seats_by_name;
ALTER TABLE seats DROP COLUMN fell_first;
ALTER TABLE name_totals DROP COLUMN fell_first;
CREATE INDEX seats_by_name ON seats (name COLLATE NOCASE, file_id, counted, survived);
CREATE TRIGGER seats_uncounted AFTER DELETE ON seats WHEN OLD.counted
BEGIN
    UPDATE name_totals SET
        games = games - NOT EXISTS (SELECT 1 FROM seats
                                    WHERE file_id = OLD.file_id AND name = OLD.name),
        survived = survived - (OLD.survived AND
                               NOT EXISTS (SELECT 1 FROM seats WHERE file_id = OLD.file_id
                                           AND name = OLD.name AND survived)),
        ru_collected = ru_collected - OLD.ru_collected,
        ru_total = ru_total - OLD.ru_total,
        ships_acquired = ships_acquired - OLD.ships_acquired,
        ships_killed = ships_killed - OLD.ships_killed,
        ships_lost = ships_lost - OLD.ships_lost
    WHERE name = OLD.name;
    DELETE FROM name_totals WHERE name = OLD.name AND games = 0;
END;
UPDATE files SET figures_version = 2;
PRAGMA user_version = 6;
)sql");
}

}  // namespace tolvan::history::test
