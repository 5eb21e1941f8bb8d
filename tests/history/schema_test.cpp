// The layout's steps and the rebuilding of figures, on hand-made databases.

#include "history/schema.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <string>
#include <vector>

#include "history/died_links.h"
#include "history/digest.h"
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

// A database in the layout of the first version of the program, made by hand: one game of two
// players whose stored figures are not those its bytes give, so the answers show where they
// come from. Its figures are of this program's version, so they are kept as they are.
class VersionOne : public HistoryTest {
  protected:
    void SetUp() override {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        const std::string figures = std::to_string(kFiguresVersion);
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
)sql" +
                std::string("INSERT INTO files VALUES (7, x'00112233445566778899aabbccddeeff', "
                            "'one.txt', 100, 50, 'game', 2, ") +
                figures +
                ");\n"
                "INSERT INTO files VALUES (8, x'ff112233445566778899aabbccddeeff', "
                "'X_DIED_STATS.txt', 90, 50, 'died', 1, " +
                figures + ");\n" + R"sql(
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

    // The layout before 4 says nothing of who survived.
    const std::vector<PlayerTotals> kStored = {
        {"Ann", 1, {11, 12, 13, 14, 15}, 0},
        {"Bob", 1, {21, 22, 23, 24, 25}, 0},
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
                  (std::vector<PlayerTotals>{{"Ann", 1, {32, 34, 36, 38, 40}, 0}}));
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
        EXPECT_EQ(history->Game(7).value, (GameRow{7,
                                                   FileKind::Game,
                                                   "one.txt",
                                                   100,
                                                   50,
                                                   2,
                                                   {"Ann", "Bob"},
                                                   {"Ann", "Bob"},
                                                   0,
                                                   true,
                                                   "",
                                                   7,
                                                   0,
                                                   0,
                                                   0}));
        // Nobody fell, and its name is of no player: Ann's game is not kept.
        EXPECT_EQ(history->Game(8).value, (GameRow{8,
                                                   FileKind::Died,
                                                   "X_DIED_STATS.txt",
                                                   90,
                                                   50,
                                                   1,
                                                   {"Ann"},
                                                   {},
                                                   0,
                                                   true,
                                                   "",
                                                   0,
                                                   0,
                                                   kInProgress | kNamedForNone | kSetsNoTime,
                                                   0}));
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
        {"Ann", 1, {500, 1195, 3, 1, 2}, 1},
        {"Bob", 1, {200, 1100, 1, 0, 0}, 1},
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
        EXPECT_EQ(history->SchemaVersion(), CurrentSchemaVersion());
        ASSERT_EQ(history->Store(Fixture("one.txt", 100)).result, StoreResult::Added);
        // The old seat's figures are of this version, kept as stored: not known to survive.
        EXPECT_EQ(history->Totals().value, (std::vector<PlayerTotals>{
                                               {"Ann", 2, {501, 1197, 6, 5, 7}, 1},
                                               {"Bob", 1, {200, 1100, 1, 0, 0}, 1},
                                           }));
        // Taking a deleted game off is still the trigger's.
        EXPECT_EQ(history->DeleteGames({7}).value, 1);
        EXPECT_EQ(history->Totals().value, (std::vector<PlayerTotals>{
                                               {"Ann", 1, {500, 1195, 3, 1, 2}, 1},
                                               {"Bob", 1, {200, 1100, 1, 0, 0}, 1},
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

// A history as the program before the survived figure left it: layout 3, figures of the
// version before this one (the five figures of each seat and their totals).
void WritePreviousVersion(const std::string& path, const std::vector<FileToStore>& files) {
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    UpgradeSchema(db, 3);
    SQLite::Statement file(db,
                           "INSERT INTO files (digest, name, modified, stored, kind, players, "
                           "figures_version) VALUES (?, ?, ?, 1, ?, ?, ?)");
    SQLite::Statement bytes(db, "INSERT INTO file_bytes VALUES (?, ?)");
    SQLite::Statement seat(db, "INSERT INTO seats VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement totals(db,
                             "INSERT INTO name_totals VALUES (?1, 1, ?2, ?3, ?4, ?5, ?6) "
                             "ON CONFLICT (name) DO UPDATE SET games = games + 1, "
                             "ru_collected = ru_collected + ?2, ru_total = ru_total + ?3, "
                             "ships_acquired = ships_acquired + ?4, "
                             "ships_killed = ships_killed + ?5, ships_lost = ships_lost + ?6");
    for (const FileToStore& kept : files) {
        const std::vector<SeatFigures> seats = DeriveFigures(kept.bytes).value();
        const Digest digest = DigestOf(kept.bytes);
        const bool counted = KindOfName(kept.name) == FileKind::Game;
        file.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
        file.bind(2, kept.name);
        file.bind(3, kept.modified);
        file.bind(4, std::string(KindText(KindOfName(kept.name))));
        file.bind(5, static_cast<std::int64_t>(seats.size()));
        file.bind(6, kFiguresVersion - 1);
        file.exec();
        file.reset();
        const std::int64_t id = db.getLastInsertRowid();
        bytes.bind(1, id);
        bytes.bind(2, kept.bytes.data(), static_cast<int>(kept.bytes.size()));
        bytes.exec();
        bytes.reset();
        std::vector<std::string> named;
        for (const SeatFigures& one : seats) {
            const GameFigures& f = one.figures;
            seat.bind(1, id);
            seat.bind(2, one.seat);
            seat.bind(3, one.name);
            seat.bind(4, f.ruCollected);
            seat.bind(5, f.ruTotal);
            seat.bind(6, f.shipsAcquired);
            seat.bind(7, f.shipsKilled);
            seat.bind(8, f.shipsLost);
            seat.bind(9, counted ? 1 : 0);
            seat.exec();
            seat.reset();
            if (!counted) continue;
            // A name seated twice adds its game once; these fixtures seat it with no figures.
            if (std::find(named.begin(), named.end(), one.name) != named.end()) continue;
            named.push_back(one.name);
            totals.bind(1, one.name);
            totals.bind(2, f.ruCollected);
            totals.bind(3, f.ruTotal);
            totals.bind(4, f.shipsAcquired);
            totals.bind(5, f.shipsKilled);
            totals.bind(6, f.shipsLost);
            totals.exec();
            totals.reset();
        }
    }
}

// The figures' step: a kept history of the version before gets who survived from the kept
// bytes, read-only in memory, writable in the file.
TEST_F(HistoryTest, ThePreviousVersionsHistoryGetsWhoSurvived) {
    // Ann seated twice: her first seat lives, so she survived that game; Bo died in it.
    const std::string twice =
        "Player Name: Ann\r\nPlayer Name: Bo\r\nTime Of Death: 700\r\nPlayer Name: Ann\r\n"
        "Time Of Death: 20\r\n";
    WritePreviousVersion(DbPath(),
                         {{"Game_End_Stats.txt", 300, ReadWhole(kSamples / "Game_End_Stats.txt")},
                          {"Ann_DIED_STATS.txt", 200, ReadWhole(kSamples / "Ann_DIED_STATS.txt")},
                          {"twice.txt", 100, twice}});
    // The samples' end file: Ann (2514) and R&D (1980) died, Bo and Mira lived; R&D fell
    // first there, and Ann's second seat (20) in the other game.
    const std::vector<PlayerTotals> expected = {
        {"Ann", 2, {8450, 445, 59, 30, 52}, 1, 1},
        {"Bo", 2, {14200, 6640, 94, 33, 26}, 1, 0},
        {"Mira", 1, {11800, 2640, 58, 43, 21}, 1, 0},
        {"R&D", 1, {4100, 600, 27, 6, 27}, 0, 1},
    };
    const std::vector<std::vector<std::string>> survivors = {{"Bo", "Mira"}, {}, {"Ann"}};
    const auto survivorsOf = [](History& history) {
        std::vector<std::vector<std::string>> all;
        for (const GameRow& game : history.Games({}).value) all.push_back(game.survivors);
        return all;
    };
    const std::string before = ReadWhole(DbPath());
    {
        const std::unique_ptr<History> reading = OpenHistory(Access::ReadOnly);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->SchemaVersion(), 3);
        EXPECT_EQ(reading->Totals().value, expected);
        EXPECT_EQ(survivorsOf(*reading), survivors);
        EXPECT_EQ(reading->Together("Ann", "Bo").value, (HeadToHead{2, 1, 1}));
    }
    EXPECT_EQ(ReadWhole(DbPath()), before);
    {
        const std::unique_ptr<History> history = OpenHistory();
        ASSERT_TRUE(history);
        EXPECT_EQ(history->SchemaVersion(), CurrentSchemaVersion());
        EXPECT_EQ(history->Totals().value, expected);
        EXPECT_EQ(survivorsOf(*history), survivors);
        // Taking the game off takes Ann's one survival with it, and Bo's death.
        const std::int64_t twiceId = history->Games({}).value.back().id;
        EXPECT_EQ(history->DeleteGames({twiceId}).value, 1);
        const std::vector<PlayerTotals> after = history->Totals().value;
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(after[0], (PlayerTotals{"Ann", 1, {8450, 445, 59, 30, 52}, 0}));
        EXPECT_EQ(after[1], (PlayerTotals{"Bo", 1, {14200, 6640, 94, 33, 26}, 1}));
    }
    SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM files WHERE figures_version <> " +
                            std::to_string(kFiguresVersion))
                  .getInt(),
              0);
}

// The lines' digest step: a history of layout 4 kept each file by the digest of its bytes,
// so a copy with other line ends is a second game there. Opened for writing, each file gets
// the digest of its lines, and the copies fold into the file kept first.
TEST_F(HistoryTest, TheLinesDigestStepFoldsCopiesWithOtherLineEnds) {
    const std::string crlf = "Player Name: Ann\r\nRU's Collected: 500\r\n";
    const std::string lf = "Player Name: Ann\nRU's Collected: 500\n";
    const std::string cr = "Player Name: Ann\rRU's Collected: 500\r";
    const std::string bo = "Player Name: Bo\r\nRU's Collected: 70\r\n";
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        UpgradeSchema(db, 4);
        SQLite::Statement file(db,
                               "INSERT INTO files (id, digest, name, modified, stored, kind, "
                               "players, figures_version) VALUES (?, ?, ?, ?, 1, 'game', 0, 0)");
        SQLite::Statement bytes(db, "INSERT INTO file_bytes VALUES (?, ?)");
        const std::vector<FileToStore> kept = {{"Game_End_Stats.txt", 300, crlf},
                                               {"copy.txt", 400, lf},
                                               {"other.txt", 500, bo},
                                               {"cr.txt", 600, cr}};
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const auto id = static_cast<std::int64_t>(i + 1);
            // A digest of the bytes as they were, one of each file's own.
            const std::string digest = std::string(15, '\0') + static_cast<char>(id);
            file.bind(1, id);
            file.bind(2, digest.data(), static_cast<int>(digest.size()));
            file.bind(3, kept[i].name);
            file.bind(4, kept[i].modified);
            file.exec();
            file.reset();
            bytes.bind(1, id);
            bytes.bind(2, kept[i].bytes.data(), static_cast<int>(kept[i].bytes.size()));
            bytes.exec();
            bytes.reset();
        }
    }
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->SchemaVersion(), CurrentSchemaVersion());
    const std::vector<GameRow> games = history->Games({}).value;
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].name, "other.txt");
    EXPECT_EQ(games[1].name, "Game_End_Stats.txt");
    EXPECT_EQ(games[1].id, 1);
    EXPECT_EQ(history->GameBytes(1).value, crlf);
    const std::vector<PlayerTotals> totals = history->Totals().value;
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].name, "Ann");
    EXPECT_EQ(totals[0].games, 1);
    EXPECT_EQ(totals[0].figures.ruCollected, 500);
    const StoreOutcome again = history->Store({"again.txt", 700, lf});
    EXPECT_EQ(again.result, StoreResult::KeptAlready);
    EXPECT_EQ(again.id, 1);

    SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM stale_digests").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM file_bytes").getInt(), 2);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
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
