#include "history/schema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <array>
#include <string>

namespace tolvan::history {

namespace {

// Version 1: the files with their bytes, and per player the figures of the lists.
constexpr std::string_view kVersion1 = R"sql(
CREATE TABLE files (
    id              INTEGER PRIMARY KEY,
    digest          BLOB NOT NULL UNIQUE,       -- XXH3-128 of the bytes
    name            TEXT NOT NULL,              -- without folder
    modified        INTEGER NOT NULL,           -- UTC seconds since 1970
    stored          INTEGER NOT NULL,           -- UTC seconds since 1970
    kind            TEXT NOT NULL CHECK (kind IN ('game', 'died')),
    players         INTEGER NOT NULL,           -- players the tables show
    figures_version INTEGER NOT NULL
);
CREATE INDEX files_by_modified ON files (modified, id);
CREATE INDEX files_by_figures_version ON files (figures_version);

-- The bytes apart from the rest, so that listing the files never reads them.
CREATE TABLE file_bytes (
    file_id INTEGER PRIMARY KEY REFERENCES files (id) ON DELETE CASCADE,
    bytes   BLOB NOT NULL
);

CREATE TABLE seats (
    file_id        INTEGER NOT NULL REFERENCES files (id) ON DELETE CASCADE,
    seat           INTEGER NOT NULL,            -- 1 to 8
    name           TEXT NOT NULL,
    ru_collected   INTEGER NOT NULL,
    ru_total       INTEGER NOT NULL,
    ships_acquired INTEGER NOT NULL,
    ships_killed   INTEGER NOT NULL,
    ships_lost     INTEGER NOT NULL,
    PRIMARY KEY (file_id, seat)
) WITHOUT ROWID;
CREATE INDEX seats_by_name ON seats (name COLLATE NOCASE, file_id);
)sql";

// Version 2: the user's joining of names, and each name's totals kept up to date by
// triggers, so that the players list costs its rows and not the number of games.
constexpr std::string_view kVersion2 = R"sql(
ALTER TABLE seats ADD COLUMN counted INTEGER NOT NULL DEFAULT 0;
UPDATE seats SET counted = (SELECT kind = 'game' FROM files WHERE files.id = seats.file_id);

CREATE TABLE name_joins (
    name       TEXT PRIMARY KEY,
    shown_name TEXT NOT NULL
) WITHOUT ROWID;
CREATE INDEX name_joins_by_shown ON name_joins (shown_name COLLATE NOCASE);

CREATE TABLE name_totals (
    name           TEXT PRIMARY KEY,
    games          INTEGER NOT NULL,
    ru_collected   INTEGER NOT NULL,
    ru_total       INTEGER NOT NULL,
    ships_acquired INTEGER NOT NULL,
    ships_killed   INTEGER NOT NULL,
    ships_lost     INTEGER NOT NULL
) WITHOUT ROWID;
INSERT INTO name_totals
    SELECT name, COUNT(DISTINCT file_id), SUM(ru_collected), SUM(ru_total),
           SUM(ships_acquired), SUM(ships_killed), SUM(ships_lost)
    FROM seats WHERE counted GROUP BY name;

-- A name seated twice in one game plays in that game once.
CREATE TRIGGER seats_counted AFTER INSERT ON seats WHEN NEW.counted
BEGIN
    INSERT INTO name_totals VALUES (
        NEW.name,
        NOT EXISTS (SELECT 1 FROM seats
                    WHERE file_id = NEW.file_id AND name = NEW.name AND seat <> NEW.seat),
        NEW.ru_collected, NEW.ru_total, NEW.ships_acquired, NEW.ships_killed, NEW.ships_lost)
    ON CONFLICT (name) DO UPDATE SET
        games = games + excluded.games,
        ru_collected = ru_collected + excluded.ru_collected,
        ru_total = ru_total + excluded.ru_total,
        ships_acquired = ships_acquired + excluded.ships_acquired,
        ships_killed = ships_killed + excluded.ships_killed,
        ships_lost = ships_lost + excluded.ships_lost;
END;
CREATE TRIGGER seats_uncounted AFTER DELETE ON seats WHEN OLD.counted
BEGIN
    UPDATE name_totals SET
        games = games - NOT EXISTS (SELECT 1 FROM seats
                                    WHERE file_id = OLD.file_id AND name = OLD.name),
        ru_collected = ru_collected - OLD.ru_collected,
        ru_total = ru_total - OLD.ru_total,
        ships_acquired = ships_acquired - OLD.ships_acquired,
        ships_killed = ships_killed - OLD.ships_killed,
        ships_lost = ships_lost - OLD.ships_lost
    WHERE name = OLD.name;
    DELETE FROM name_totals WHERE name = OLD.name AND games = 0;
END;
)sql";

// Version 3: the seats of stored files are added to their names' totals once per batch, by
// whoever stores them (sql_support.h), instead of by a trigger for every seat: the trigger cost
// more than the rest of keeping a file's figures, and made SQLite keep a journal of its own for
// every seat inserted. Taking a deleted file's seats off stays the trigger's.
constexpr std::string_view kVersion3 = R"sql(
DROP TRIGGER seats_counted;
)sql";

// Version 4: whether each seat was alive at the end, and per name how many games it survived
// (a name seated twice survives a game when one of its seats does). The figures' rebuild that
// comes with the step (figures version 2) fills them in. The index of names holds what a
// player's games need of a seat, so two players' games together are found in the index alone,
// in half the time.
constexpr std::string_view kVersion4 = R"sql(
ALTER TABLE seats ADD COLUMN survived INTEGER NOT NULL DEFAULT 0;
ALTER TABLE name_totals ADD COLUMN survived INTEGER NOT NULL DEFAULT 0;
DROP INDEX seats_by_name;
CREATE INDEX seats_by_name ON seats (name COLLATE NOCASE, file_id, counted, survived);

DROP TRIGGER seats_uncounted;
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
)sql";

// Version 5: two files whose lines are the same once their line ends are set aside are one
// game, so a file's digest is taken over its lines (digest.h). The files kept before carry the
// digest of their bytes: each is listed here, and the program gives it its new digest when it
// opens the history (History::RedoDigests), folding a file whose lines another kept file holds
// already into the one kept first.
constexpr std::string_view kVersion5 = R"sql(
CREATE TABLE stale_digests (
    file_id INTEGER PRIMARY KEY REFERENCES files (id) ON DELETE CASCADE
);
INSERT INTO stale_digests SELECT id FROM files;
)sql";

// Version 6: the files the player deleted, by digest, so that one still in the game folder is
// not kept again at the next start. Each keeps its bytes, its name, its times and its id, so a
// deletion can be undone even after a restart; `deletion` numbers the deletions, and the
// last one is undone first. New files take ids above those of the deleted ones too, so an id
// always stands for the one game.
constexpr std::string_view kVersion6 = R"sql(
CREATE TABLE deleted_files (
    digest   BLOB NOT NULL UNIQUE,              -- as files.digest
    file_id  INTEGER NOT NULL,                  -- the id it was kept under
    name     TEXT NOT NULL,
    modified INTEGER NOT NULL,                  -- UTC seconds since 1970
    stored   INTEGER NOT NULL,                  -- UTC seconds since 1970
    deleted  INTEGER NOT NULL,                  -- UTC seconds since 1970
    deletion INTEGER NOT NULL,                  -- counts up, one for each deletion
    bytes    BLOB NOT NULL
);
CREATE INDEX deleted_files_by_deletion ON deleted_files (deletion);
CREATE INDEX deleted_files_by_file_id ON deleted_files (file_id);
)sql";

// Version 7: what ties a died file to its game, and who fell first. Each file's facts (its
// names as the file spells them, every player's time of death, the out-of-step line) with
// the end file a died file belongs to and the seat of the player who fell; a file is found by
// its names and its first fall (died_links.h), in the index alone. The files kept before get
// theirs, and their links, when the program opens the history. Per seat and per name: whether
// it fell first in its game, which the figures' rebuild that comes with the step (figures
// version 3) fills in.
constexpr std::string_view kVersion7 = R"sql(
CREATE TABLE file_facts (
    file_id     INTEGER PRIMARY KEY REFERENCES files (id) ON DELETE CASCADE,
    names_key   INTEGER NOT NULL,           -- NamesKey of names (died_links.h)
    names       TEXT NOT NULL,              -- every player's name, each ended by LF
    deaths      TEXT NOT NULL,              -- their times of death, "2514,0,1980"
    first_death INTEGER NOT NULL,           -- the earliest of them, 0 for none
    last_death  INTEGER NOT NULL,           -- the latest of them, 0 for none
    alive       INTEGER NOT NULL,           -- players without a time of death
    out_of_step TEXT NOT NULL,              -- the line that says so, '' for none
    died        INTEGER NOT NULL,           -- a died file's facts
    game_id     INTEGER,                    -- a died file's end file; NULL: none (yet)
    fallen_seat INTEGER NOT NULL,           -- a died file's player who fell, from 1; 0 none
    notes       INTEGER NOT NULL            -- a died file's own LinkNote bits
);
CREATE INDEX file_facts_by_game ON file_facts (game_id) WHERE game_id IS NOT NULL;
CREATE INDEX file_facts_by_fall ON file_facts (names_key, first_death, died);

-- The files whose facts are still to be made: every file kept before the step. The program
-- makes them when it opens the history (History::RebuildFacts), a batch at a time.
CREATE TABLE stale_facts (
    file_id INTEGER PRIMARY KEY REFERENCES files (id) ON DELETE CASCADE
);
INSERT INTO stale_facts SELECT id FROM files;

ALTER TABLE seats ADD COLUMN fell_first INTEGER NOT NULL DEFAULT 0;
ALTER TABLE name_totals ADD COLUMN fell_first INTEGER NOT NULL DEFAULT 0;
DROP INDEX seats_by_name;
CREATE INDEX seats_by_name ON seats (name COLLATE NOCASE, file_id, counted, survived, fell_first);

DROP TRIGGER seats_uncounted;
CREATE TRIGGER seats_uncounted AFTER DELETE ON seats WHEN OLD.counted
BEGIN
    UPDATE name_totals SET
        games = games - NOT EXISTS (SELECT 1 FROM seats
                                    WHERE file_id = OLD.file_id AND name = OLD.name),
        survived = survived - (OLD.survived AND
                               NOT EXISTS (SELECT 1 FROM seats WHERE file_id = OLD.file_id
                                           AND name = OLD.name AND survived)),
        fell_first = fell_first - (OLD.fell_first AND
                                   NOT EXISTS (SELECT 1 FROM seats WHERE file_id = OLD.file_id
                                               AND name = OLD.name AND fell_first)),
        ru_collected = ru_collected - OLD.ru_collected,
        ru_total = ru_total - OLD.ru_total,
        ships_acquired = ships_acquired - OLD.ships_acquired,
        ships_killed = ships_killed - OLD.ships_killed,
        ships_lost = ships_lost - OLD.ships_lost
    WHERE name = OLD.name;
    DELETE FROM name_totals WHERE name = OLD.name AND games = 0;
END;
)sql";

constexpr std::array<SchemaStep, 7> kSteps{{
    {1, kVersion1},
    {2, kVersion2},
    {3, kVersion3},
    {4, kVersion4},
    {5, kVersion5},
    {6, kVersion6},
    {7, kVersion7},
}};

}  // namespace

std::span<const SchemaStep> SchemaSteps() {
    return kSteps;
}

int CurrentSchemaVersion() {
    return kSteps.back().to;
}

int SchemaVersionOf(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

void UpgradeSchema(SQLite::Database& db, int target) {
    if (target < 0) target = CurrentSchemaVersion();
    for (const SchemaStep& step : kSteps) {
        if (step.to > target) break;
        if (SchemaVersionOf(db) >= step.to) continue;
        // Each step reads the version inside its transaction: another copy of the program
        // may have taken the same step a moment ago.
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        if (SchemaVersionOf(db) >= step.to) continue;
        db.exec(std::string(step.sql));
        db.exec("PRAGMA user_version = " + std::to_string(step.to));
        transaction.commit();
    }
}

}  // namespace tolvan::history
