// The layout's steps and the rebuilding of figures, on hand-made databases.

#include "history/schema.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "history/game_figures.h"
#include "history/history.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

TEST(SchemaSteps, EachLeadsFromTheVersionBefore) {
    const auto steps = SchemaSteps();
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].to, static_cast<int>(i) + 1);
        EXPECT_FALSE(steps[i].sql.empty());
    }
    EXPECT_EQ(CurrentSchemaVersion(), steps.back().to);
}

// A database as the first version of the program left it, made by hand: one game of two
// players whose stored figures are not those its bytes give, so the answers show where they
// come from.
class VersionOne : public HistoryTest {
  protected:
    void SetUp() override {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(R"sql(
CREATE TABLE files (id INTEGER PRIMARY KEY, digest BLOB NOT NULL UNIQUE, name TEXT NOT NULL,
    modified INTEGER NOT NULL, stored INTEGER NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('game', 'died')), players INTEGER NOT NULL,
    figures_version INTEGER NOT NULL);
CREATE INDEX files_by_modified ON files (modified, id);
CREATE INDEX files_by_figures_version ON files (figures_version);
CREATE TABLE file_bytes (file_id INTEGER PRIMARY KEY REFERENCES files (id) ON DELETE CASCADE,
    bytes BLOB NOT NULL);
CREATE TABLE seats (file_id INTEGER NOT NULL REFERENCES files (id) ON DELETE CASCADE,
    seat INTEGER NOT NULL, name TEXT NOT NULL, ru_collected INTEGER NOT NULL,
    ru_total INTEGER NOT NULL, ships_acquired INTEGER NOT NULL, ships_killed INTEGER NOT NULL,
    ships_lost INTEGER NOT NULL, PRIMARY KEY (file_id, seat)) WITHOUT ROWID;
CREATE INDEX seats_by_name ON seats (name COLLATE NOCASE, file_id);
INSERT INTO files VALUES (7, x'00112233445566778899aabbccddeeff', 'one.txt', 100, 50, 'game',
    2, 1);
INSERT INTO files VALUES (8, x'ff112233445566778899aabbccddeeff', 'X_DIED_STATS.txt', 90, 50,
    'died', 1, 1);
INSERT INTO seats VALUES (7, 1, 'Ann', 11, 12, 13, 14, 15);
INSERT INTO seats VALUES (7, 2, 'Bob', 21, 22, 23, 24, 25);
INSERT INTO seats VALUES (8, 1, 'Ann', 1000, 1000, 1000, 1000, 1000);
PRAGMA user_version = 1;
)sql");
        SQLite::Statement bytes(db, "INSERT INTO file_bytes VALUES (?, ?)");
        const std::string one = ReadWhole(kFixtures / "games/one.txt");
        bytes.bind(1, 7);
        bytes.bind(2, one.data(), static_cast<int>(one.size()));
        bytes.exec();
        bytes.reset();
        bytes.bind(1, 8);
        bytes.bind(2, "Player Name: Ann\r\n");
        bytes.exec();
    }

    const std::vector<PlayerTotals> kStored = {
        {"Ann", 1, {11, 12, 13, 14, 15}},
        {"Bob", 1, {21, 22, 23, 24, 25}},
    };
};

TEST_F(VersionOne, ReadOnlyOpenAnswersInTheNewLayoutAndWritesNothing) {
    const std::string before = ReadWhole(DbPath());
    {
        const std::unique_ptr<History> history = OpenHistory(Access::ReadOnly);
        ASSERT_TRUE(history);
        EXPECT_EQ(history->SchemaVersion(), 1);
        EXPECT_EQ(history->Totals().value, kStored);
        EXPECT_EQ(history->CountGames("bob").value, 1);
    }
    EXPECT_EQ(ReadWhole(DbPath()), before);
}

TEST_F(VersionOne, WritableOpenTakesTheStepAndKeepsWhatWasStored) {
    {
        const std::unique_ptr<History> history = OpenHistory();
        ASSERT_TRUE(history);
        EXPECT_EQ(history->SchemaVersion(), CurrentSchemaVersion());
        // The step totals the stored figures; the died file counts for nothing.
        EXPECT_EQ(history->Totals().value, kStored);
        const std::vector<GameRow> games = history->Games({}).value;
        ASSERT_EQ(games.size(), 2u);
        EXPECT_EQ(games[0].id, 7);
        EXPECT_EQ(games[0].names, (std::vector<std::string>{"Ann", "Bob"}));
        ASSERT_TRUE(history->Join({"Bob"}, "Ann").ok);
        EXPECT_EQ(history->Totals().value,
                  (std::vector<PlayerTotals>{{"Ann", 1, {32, 34, 36, 38, 40}}}));
        // The triggers of the new layout keep the totals from here on.
        EXPECT_EQ(history->DeleteGames({7}).value, 1);
        EXPECT_TRUE(history->Totals().value.empty());
    }
    SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), CurrentSchemaVersion());
}

// A game found by its id through a read-only open of the old layout: its row in the new one,
// and its figures made afresh from its bytes where the file's are stale.
TEST_F(VersionOne, AGameIsFoundByItsIdThroughAReadOnlyOpen) {
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE files SET players = 9, figures_version = " +
                std::to_string(kFiguresVersion - 1) + " WHERE id = 7");
        db.exec("UPDATE seats SET name = 'Old' WHERE file_id = 7");
    }
    const std::string before = ReadWhole(DbPath());
    {
        const std::unique_ptr<History> history = OpenHistory(Access::ReadOnly);
        ASSERT_TRUE(history);
        EXPECT_EQ(history->Game(7).value,
                  (GameRow{7, FileKind::Game, "one.txt", 100, 50, 2, {"Ann", "Bob"}}));
        EXPECT_EQ(history->Game(8).value,
                  (GameRow{8, FileKind::Died, "X_DIED_STATS.txt", 90, 50, 1, {"Ann"}}));
        const Answer<std::optional<GameRow>> absent = history->Game(9);
        EXPECT_TRUE(absent.ok) << absent.error;
        EXPECT_EQ(absent.value, std::nullopt);
    }
    EXPECT_EQ(ReadWhole(DbPath()), before);
}

// Figures of an older version of the program are rebuilt from the bytes.
TEST_F(VersionOne, StaleFiguresAreDerivedAfreshFromTheBytes) {
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE files SET figures_version = " + std::to_string(kFiguresVersion - 1));
    }
    const std::vector<PlayerTotals> derived = {
        {"Ann", 1, {500, 1195, 3, 1, 2}},
        {"Bob", 1, {200, 1100, 1, 0, 0}},
    };
    const std::string before = ReadWhole(DbPath());
    {
        // Reading only: derived in memory, the file untouched.
        const std::unique_ptr<History> history = OpenHistory(Access::ReadOnly);
        ASSERT_TRUE(history);
        EXPECT_EQ(history->Totals().value, derived);
        EXPECT_EQ(history->Games({"ann", {}, 0, -1}).value.size(), 2u);
    }
    EXPECT_EQ(ReadWhole(DbPath()), before);
    {
        const std::unique_ptr<History> history = OpenHistory();
        ASSERT_TRUE(history);
        EXPECT_EQ(history->Totals().value, derived);
    }
    SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
    SQLite::Statement stale(db, "SELECT count(*) FROM files WHERE figures_version <> ?");
    stale.bind(1, kFiguresVersion);
    stale.executeStep();
    EXPECT_EQ(stale.getColumn(0).getInt(), 0);
    // The died file's one player is its figures too.
    EXPECT_EQ(db.execAndGet("SELECT ru_collected FROM seats WHERE file_id = 8").getInt(), 0);
}

// A database of the second version, with SQLite's own pages of 4 KiB, whose totals a trigger
// kept seat by seat. After the step the writers add them, and a game is never added twice.
TEST_F(HistoryTest, VersionTwoGivesTheTotalsToTheWriters) {
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        UpgradeSchema(db, 2);
        db.exec(
            "INSERT INTO files VALUES (7, x'00112233445566778899aabbccddeeff', 'old.txt', 50, "
            "50, 'game', 1, " +
            std::to_string(kFiguresVersion) + ")");
        db.exec("INSERT INTO seats VALUES (7, 1, 'Ann', 1, 2, 3, 4, 5, 1)");
        ASSERT_EQ(db.execAndGet("SELECT games FROM name_totals WHERE name = 'Ann'").getInt(), 1);
    }
    {
        const std::unique_ptr<History> history = OpenHistory();
        ASSERT_TRUE(history);
        EXPECT_EQ(history->SchemaVersion(), 3);
        ASSERT_EQ(history->Store(Fixture("one.txt", 100)).result, StoreResult::Added);
        EXPECT_EQ(history->Totals().value, (std::vector<PlayerTotals>{
                                               {"Ann", 2, {501, 1197, 6, 5, 7}},
                                               {"Bob", 1, {200, 1100, 1, 0, 0}},
                                           }));
        // Taking a deleted game off is still the trigger's.
        EXPECT_EQ(history->DeleteGames({7}).value, 1);
        EXPECT_EQ(history->Totals().value, (std::vector<PlayerTotals>{
                                               {"Ann", 1, {500, 1195, 3, 1, 2}},
                                               {"Bob", 1, {200, 1100, 1, 0, 0}},
                                           }));
    }
    SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    // Made with SQLite's own page size, which it keeps.
    EXPECT_EQ(db.execAndGet("PRAGMA page_size").getInt(), 4096);
    EXPECT_EQ(db.execAndGet("SELECT group_concat(name) FROM sqlite_master WHERE type = 'trigger'")
                  .getString(),
              "seats_uncounted");
}

TEST_F(HistoryTest, AnEmptyFileIsAnEmptyHistory) {
    WriteWhole(DbPath(), "");
    {
        const std::unique_ptr<History> reading = OpenHistory(Access::ReadOnly);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->CountGames("").value, 0);
        EXPECT_TRUE(reading->Totals().value.empty());
    }
    EXPECT_EQ(fs::file_size(DbPath()), 0u);
    const std::unique_ptr<History> writing = OpenHistory();
    ASSERT_TRUE(writing);
    EXPECT_EQ(writing->SchemaVersion(), CurrentSchemaVersion());
}

}  // namespace
}  // namespace tolvan::history::test
