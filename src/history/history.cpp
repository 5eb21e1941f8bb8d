#include "history/history.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>
#include <utility>

#include "history/game_figures.h"
#include "history/linking.h"
#include "history/schema.h"
#include "history/soundness.h"
#include "history/sql_support.h"
#include "platform/path_rules.h"

// Opening a history, and keeping its figures those of this version of the program.

namespace tolvan::history {

namespace {

// The current layout's tables, made in the connection's temporary (in-memory) schema, where
// they stand in for the file's own: a file opened for reading only that holds stale figures
// or an older layout is answered from them, and the file is never written.
constexpr std::string_view kMemoryView = R"sql(
PRAGMA temp_store = MEMORY;
CREATE TEMP TABLE files (
    id INTEGER PRIMARY KEY, digest BLOB NOT NULL, name TEXT NOT NULL, modified INTEGER NOT NULL,
    stored INTEGER NOT NULL, kind TEXT NOT NULL, players INTEGER NOT NULL,
    figures_version INTEGER NOT NULL);
CREATE INDEX temp.files_by_modified ON files (modified, id);
CREATE INDEX temp.files_by_figures_version ON files (figures_version);
INSERT INTO temp.files
    SELECT id, digest, name, modified, stored, kind, players, figures_version FROM main.files;
CREATE TEMP TABLE seats (
    file_id INTEGER NOT NULL, seat INTEGER NOT NULL, name TEXT NOT NULL,
    ru_collected INTEGER NOT NULL, ru_total INTEGER NOT NULL, ships_acquired INTEGER NOT NULL,
    ships_killed INTEGER NOT NULL, ships_lost INTEGER NOT NULL, counted INTEGER NOT NULL,
    survived INTEGER NOT NULL, fell_first INTEGER NOT NULL,
    PRIMARY KEY (file_id, seat)) WITHOUT ROWID;
CREATE INDEX temp.seats_by_name ON seats (name COLLATE NOCASE, file_id, counted, survived,
                                          fell_first);
CREATE TEMP TABLE name_joins (name TEXT PRIMARY KEY, shown_name TEXT NOT NULL) WITHOUT ROWID;
CREATE INDEX temp.name_joins_by_shown ON name_joins (shown_name COLLATE NOCASE);
CREATE TEMP TABLE name_totals (
    name TEXT PRIMARY KEY, games INTEGER NOT NULL, ru_collected INTEGER NOT NULL,
    ru_total INTEGER NOT NULL, ships_acquired INTEGER NOT NULL, ships_killed INTEGER NOT NULL,
    ships_lost INTEGER NOT NULL, survived INTEGER NOT NULL,
    fell_first INTEGER NOT NULL) WITHOUT ROWID;
CREATE TEMP TABLE file_facts (
    file_id INTEGER PRIMARY KEY, names_key INTEGER NOT NULL, names TEXT NOT NULL,
    deaths TEXT NOT NULL, first_death INTEGER NOT NULL, last_death INTEGER NOT NULL,
    alive INTEGER NOT NULL, out_of_step TEXT NOT NULL, died INTEGER NOT NULL, game_id INTEGER,
    fallen_seat INTEGER NOT NULL, notes INTEGER NOT NULL);
CREATE INDEX temp.file_facts_by_game ON file_facts (game_id) WHERE game_id IS NOT NULL;
CREATE INDEX temp.file_facts_by_fall ON file_facts (names_key, first_death, died);
CREATE TEMP TABLE stale_facts (file_id INTEGER PRIMARY KEY);
CREATE TEMP TABLE deleted_files (
    digest BLOB NOT NULL UNIQUE, file_id INTEGER NOT NULL, name TEXT NOT NULL,
    modified INTEGER NOT NULL, stored INTEGER NOT NULL, deleted INTEGER NOT NULL,
    deletion INTEGER NOT NULL, bytes BLOB NOT NULL);
CREATE INDEX temp.deleted_files_by_deletion ON deleted_files (deletion);
CREATE INDEX temp.deleted_files_by_file_id ON deleted_files (file_id);
)sql";

// A database file in a place nobody may write (a read-only mount, a read-only share) has no
// shared-memory file beside it and cannot have one, so SQLite opens it only as immutable;
// nothing can change it there anyway.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    if (platform::NamesHaveDrives() && path.size() > 1 && path[1] == ':') uri += "///";
    // Where a backslash separates folders, a URI has '/' for it.
    const bool backslashSeparates =
        platform::FolderSeparators().find('\\') != std::string_view::npos;
    for (const char c : path) {
        switch (c) {
            case '%':
                uri += "%25";
                break;
            case '?':
                uri += "%3f";
                break;
            case '#':
                uri += "%23";
                break;
            case '\\':
                uri += backslashSeparates ? '/' : c;
                break;
            default:
                uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool HasTables(SQLite::Database& db) {
    return db.execAndGet("SELECT count(*) FROM sqlite_master").getInt64() > 0;
}

// Two copies of the program that open a new file at the same moment meet while it still has
// the rollback journal, where SQLite answers "busy" at once instead of waiting whenever
// waiting could deadlock. Such a step is tried again, as a wait would, until the timeout.
template <typename Step>
void RetryWhileBusy(int timeoutMs, Step&& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        try {
            step();
            return;
        } catch (const SQLite::Exception& e) {
            const int code = e.getErrorCode();
            if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) ||
                std::chrono::steady_clock::now() >= deadline) {
                throw;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Called after each commit with the pages in the log. The log starts again from its head only
// once all of it is copied and nobody reads from it; a copy that meets a reader (the import's
// own lookups, the window) leaves the pages that reader may need, so the log would go on
// growing. Past twice its size, the copy waits (as long as the busy timeout) for the readers
// to leave the log, so it starts again from its head.
int CopyTheLog(void* logPages, sqlite3* db, const char* schema, int pages) {
    const std::int64_t limit = *static_cast<const std::int64_t*>(logPages);
    if (pages >= 2 * limit) {
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    } else if (pages >= limit) {
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    // A copy cut short (busy, locked) is tried again after the next commit.
    return SQLITE_OK;
}

struct FileState {
    int version = 0;
    bool tables = false;
};

// The version and whether the file holds tables, read together: another copy of the program
// makes the tables and sets the version in one transaction, so either both are there or
// neither is.
FileState ReadState(SQLite::Database& db, int timeoutMs) {
    FileState state;
    RetryWhileBusy(timeoutMs, [&] {
        SQLite::Transaction reading(db);
        state.version = SchemaVersionOf(db);
        state.tables = HasTables(db);
        reading.commit();
    });
    return state;
}

// Files whose figures another version of the program made; two ranges, so the index answers
// at once however many files there are.
constexpr std::string_view kStaleFiles =
    "SELECT id, kind FROM files WHERE figures_version < ?1 "
    "UNION ALL SELECT id, kind FROM files WHERE figures_version > ?1";

bool HasStaleFigures(SQLite::Database& db) {
    SQLite::Statement stale(db, "SELECT EXISTS (" + std::string(kStaleFiles) + ")");
    stale.bind(1, kFiguresVersion);
    stale.executeStep();
    return stale.getColumn(0).getInt() != 0;
}

// Files still waiting for their facts (layout 7 on).
bool HasStaleFacts(SQLite::Database& db, int version) {
    if (version < 7) return false;
    SQLite::Statement stale(db, "SELECT EXISTS (SELECT 1 FROM stale_facts)");
    stale.executeStep();
    return stale.getColumn(0).getInt() != 0;
}

// Whether a file of layout `version` is answered from the memory view when it is only read:
// an older layout, or figures or facts to make anew.
bool NeedsMemoryView(SQLite::Database& db, int version, int current) {
    return version < current || HasStaleFigures(db) || HasStaleFacts(db, version);
}

// Whether opening a file of layout `version` writes into it: a layout step, figures, facts or
// digests to make anew.
bool WritesAtOpen(SQLite::Database& db, int version, int current) {
    if (NeedsMemoryView(db, version, current)) return true;
    SQLite::Statement stale(db, "SELECT EXISTS (SELECT 1 FROM stale_digests)");
    stale.executeStep();
    return stale.getColumn(0).getInt() != 0;
}

// Opens the file for reading only, as immutable when it lives where nothing can be written.
std::unique_ptr<SQLite::Database> OpenForReading(const std::string& path, int busyTimeoutMs,
                                                 FileState& state) {
    // One thread at a time uses a connection, so SQLite need not guard each call.
    auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX,
                                                 busyTimeoutMs);
    try {
        state = ReadState(*db, busyTimeoutMs);
        return db;
    } catch (const SQLite::Exception& e) {
        if (e.getErrorCode() != SQLITE_CANTOPEN) throw;
    }
    db = std::make_unique<SQLite::Database>(
        ImmutableUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
    state = ReadState(*db, busyTimeoutMs);
    return db;
}

}  // namespace

History::History(std::unique_ptr<SQLite::Database> db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {
    // A page whose cells do not fit it is damage as soon as it is read, never read past its
    // end: reads take SQLite's own error as their check, and this one costs a few percent.
    db_->exec("PRAGMA cell_size_check = ON");
}

History::~History() = default;

StoreOutcome History::Failed(const std::exception& e) const {
    return {StoreResult::Failed, 0, path_ + ": " + Describe(e, busyTimeoutMs_), FailureOf(e)};
}

bool History::RefuseWrite(std::string& error, Failure& failure) {
    if (!Writable()) {
        error = path_ + ": " + readOnlyReason_;
        failure = Failure::ReadOnly;
        return true;
    }
    if (!checkPending_ || SoundWhileOpen::Known(path_)) {
        checkPending_ = false;
        return false;
    }
    try {
        const std::optional<std::string> known = KnownDamage(path_);
        const std::string damage = known ? *known : FirstDamage(*db_);
        if (!damage.empty()) {
            NoteDamage(path_, damage);
            error = path_ + ": " + DamagedReason(damage);
            failure = Failure::Damaged;
            return true;
        }
    } catch (const std::exception& e) {
        error = path_ + ": " + Describe(e, busyTimeoutMs_);
        failure = FailureOf(e);
        return true;
    }
    checkPending_ = false;
    sound_ = SoundWhileOpen(path_);
    return false;
}

Answer<std::unique_ptr<History>> History::Open(const std::string& path,
                                               const platform::HistoryFiles& files,
                                               const OpenOptions& options) {
    Answer<std::unique_ptr<History>> out;
    const auto fail = [&](const std::string& why, Failure failure = Failure::Other) {
        out.error = path + ": " + why;
        out.failure = failure;
        return std::move(out);
    };
    if (path.empty() || path.find('\0') != std::string::npos) return fail("invalid file name");
    if (files.IsFolder(path)) return fail("is a folder, not a database file");
    const bool exists = files.Exists(path);
    const int current = CurrentSchemaVersion();

    try {
        if (options.access == Access::ReadOnly) {
            if (!exists) return fail("no such file: no games have been kept in it yet");
            FileState state;
            auto db = OpenForReading(path, options.busyTimeoutMs, state);
            if (options.checkReading && !SoundWhileOpen::Known(path)) {
                const std::optional<std::string> known = KnownDamage(path);
                const std::string damage = known ? *known : FirstDamage(*db);
                if (!damage.empty()) {
                    NoteDamage(path, damage);
                    return fail(DamagedReason(damage), Failure::Damaged);
                }
            }
            std::unique_ptr<History> history(new History(std::move(db), path));
            history->busyTimeoutMs_ = options.busyTimeoutMs;
            history->readOnlyReason_ = "is open for reading only";
            history->schemaVersion_ = state.version;
            if (history->schemaVersion_ == 0) {
                if (state.tables) return fail("is not a history of games");
                // An empty file is an empty history.
                history->db_ = std::make_unique<SQLite::Database>(
                    ":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                UpgradeSchema(*history->db_);
            } else if (NeedsMemoryView(*history->db_, history->schemaVersion_, current)) {
                history->BuildMemoryView(history->schemaVersion_);
            }
            out.value = std::move(history);
            out.ok = true;
            return out;
        }

        if (!exists) {
            const std::string folder = platform::FolderOf(path);
            if (!folder.empty() && !files.IsFolder(folder)) {
                const platform::WriteOutcome made = files.CreateFolders(folder);
                if (!made.ok) return fail("cannot create its folder " + folder + ": " + made.error);
            }
        }
        auto db = std::make_unique<SQLite::Database>(
            path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
            options.busyTimeoutMs);
        FileState state;
        bool readOnlyPlace = false;
        try {
            state = ReadState(*db, options.busyTimeoutMs);
        } catch (const SQLite::Exception& e) {
            // SQLite opened the file for reading only, and its WAL cannot be read from there.
            if (e.getErrorCode() != SQLITE_CANTOPEN || !exists ||
                sqlite3_db_readonly(db->getHandle(), "main") != 1) {
                throw;
            }
            db = OpenForReading(path, options.busyTimeoutMs, state);
            readOnlyPlace = true;
        }
        std::unique_ptr<History> history(new History(std::move(db), path));
        history->busyTimeoutMs_ = options.busyTimeoutMs;
        SQLite::Database& conn = *history->db_;
        history->schemaVersion_ = state.version;
        if (state.version == 0 && state.tables) {
            return fail("is not a history of games; it is left as it is");
        }
        if (history->schemaVersion_ > current) {
            // Only read, through a connection that cannot write.
            history->db_.reset();
            history->db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY,
                                                              options.busyTimeoutMs);
            history->readOnlyReason_ = "was written by a newer version of the program (layout " +
                                       std::to_string(history->schemaVersion_) +
                                       "; this one knows up to " + std::to_string(current) +
                                       "), so it is only read";
            if (HasStaleFigures(*history->db_)) {
                history->BuildMemoryView(history->schemaVersion_);
            }
            out.value = std::move(history);
            out.ok = true;
            return out;
        }
        if (readOnlyPlace || sqlite3_db_readonly(conn.getHandle(), "main") == 1) {
            if (history->schemaVersion_ == 0) {
                return fail("cannot be created: it is read-only", Failure::ReadOnly);
            }
            history->readOnlyReason_ = "cannot be written: it is in a read-only place";
            if (NeedsMemoryView(conn, history->schemaVersion_, current)) {
                history->BuildMemoryView(history->schemaVersion_);
            }
            out.value = std::move(history);
            out.ok = true;
            return out;
        }
        // Checked before anything is written; a connection that found it sound already is
        // open, or the file is new.
        if (!SoundWhileOpen::Known(path)) {
            // Waiting for the first write is safe only while opening writes nothing.
            history->checkPending_ = options.checkBeforeFirstWrite && state.tables &&
                                     !KnownDamage(path) &&
                                     !WritesAtOpen(conn, state.version, current);
            if (state.tables && !history->checkPending_) {
                const std::optional<std::string> known = KnownDamage(path);
                const std::string damage = known ? *known : FirstDamage(conn);
                if (!damage.empty()) {
                    NoteDamage(path, damage);
                    return fail(DamagedReason(damage), Failure::Damaged);
                }
            }
            if (!history->checkPending_) history->sound_ = SoundWhileOpen(path);
        }
        // The page size is the file's own from its first table on.
        if (!state.tables) conn.exec("PRAGMA page_size = " + std::to_string(kPageSize));
        RetryWhileBusy(options.busyTimeoutMs, [&] { conn.exec("PRAGMA journal_mode = WAL"); });
        // NORMAL leaves the write-ahead log unsynced at each commit and syncs it at each
        // checkpoint, so a power cut (never a crash of the program) may lose the last batches
        // kept, never the database. A history can spare them: a stored file is still on disk,
        // the game's own until its next game ends, long after the system has written the log
        // out, and an import cut short is completed by the next. FULL would sync every batch.
        conn.exec("PRAGMA synchronous = NORMAL");
        // Room for a batch of a few hundred games, so that a batch is written once, when it
        // is committed.
        conn.exec("PRAGMA cache_size = -4096");
        // The log is copied into the file once it holds about 16 MiB whatever the page size: a
        // few batches of a large import at a time rather than each one.
        const std::int64_t pageSize = conn.execAndGet("PRAGMA page_size").getInt64();
        history->logPages_ = std::max<std::int64_t>(kWalBytes / pageSize, 1);
        sqlite3_wal_hook(conn.getHandle(), &CopyTheLog, &history->logPages_);
        // A log that grew past its size once (while something read) shrinks back after.
        conn.exec("PRAGMA journal_size_limit = " + std::to_string(kWalBytes));
        // Temporary tables and journals (the memory view, sorting) stay in memory.
        conn.exec("PRAGMA temp_store = MEMORY");
        conn.exec("PRAGMA foreign_keys = ON");
        RetryWhileBusy(options.busyTimeoutMs, [&] { UpgradeSchema(conn); });
        history->schemaVersion_ = SchemaVersionOf(conn);
        history->RedoDigests();
        history->RebuildFigures();
        history->RebuildFacts();
        out.value = std::move(history);
        out.ok = true;
        return out;
    } catch (const std::exception& e) {
        return fail(Describe(e, options.busyTimeoutMs), FailureOf(e));
    }
}

void History::RebuildFigures() {
    // In batches, each in its own transaction: a rebuild cut short goes on at the next open.
    SQLite::Statement pick(*db_, std::string(kStaleFiles) + " LIMIT 256");
    SQLite::Statement bytes(*db_, "SELECT bytes FROM file_bytes WHERE file_id = ?");
    SQLite::Statement drop(*db_, "DELETE FROM seats WHERE file_id = ?");
    SQLite::Statement insert(*db_, std::string(kInsertSeat));
    SQLite::Statement mark(*db_, "UPDATE files SET players = ?, figures_version = ? WHERE id = ?");
    TotalsAdder totals(*db_);
    for (;;) {
        std::vector<std::pair<std::int64_t, bool>> stale;
        pick.bind(1, kFiguresVersion);
        while (pick.executeStep()) {
            stale.emplace_back(pick.getColumn(0).getInt64(),
                               pick.getColumn(1).getString() == KindText(FileKind::Game));
        }
        pick.reset();
        if (stale.empty()) return;
        // A connection that only reads writes its temporary tables alone, which needs no lock.
        SQLite::Transaction transaction(*db_, Writable() ? SQLite::TransactionBehavior::IMMEDIATE
                                                         : SQLite::TransactionBehavior::DEFERRED);
        for (const auto& [id, counted] : stale) {
            bytes.bind(1, id);
            std::vector<SeatFigures> seats;
            if (bytes.executeStep()) {
                const SQLite::Column blob = bytes.getColumn(0);
                const std::string_view view(static_cast<const char*>(blob.getBlob()),
                                            static_cast<std::size_t>(blob.getBytes()));
                seats = DeriveFigures(view).value_or(std::vector<SeatFigures>{});
            }
            bytes.reset();
            drop.bind(1, id);
            drop.exec();
            drop.reset();
            InsertSeats(insert, id, counted, seats);
            if (counted) totals.Add(seats);
            mark.bind(1, static_cast<std::int64_t>(seats.size()));
            mark.bind(2, kFiguresVersion);
            mark.bind(3, id);
            mark.exec();
            mark.reset();
        }
        totals.Flush();
        transaction.commit();
    }
}

void History::RebuildFacts() {
    // In batches, each in its own transaction, as the figures are: one cut short goes on at the
    // next open.
    SQLite::Statement pick(
        *db_,
        "SELECT f.id, f.kind, f.name, f.modified, b.bytes FROM stale_facts s "
        "JOIN files f ON f.id = s.file_id "
        "LEFT JOIN file_bytes b ON b.file_id = f.id ORDER BY s.file_id LIMIT 256");
    SQLite::Statement done(*db_, "DELETE FROM stale_facts WHERE file_id = ?");
    for (;;) {
        struct Stale {
            std::int64_t id = 0;
            FileKind kind = FileKind::Game;
            std::string name;
            std::int64_t modified = 0;
            stats::GameFacts facts;
        };
        std::vector<Stale> stale;
        while (pick.executeStep()) {
            Stale& file = stale.emplace_back();
            file.id = pick.getColumn(0).getInt64();
            file.kind = KindFromText(pick.getColumn(1).getString()).value_or(FileKind::Game);
            file.name = pick.getColumn(2).getString();
            file.modified = pick.getColumn(3).getInt64();
            const SQLite::Column blob = pick.getColumn(4);
            file.facts = DeriveFacts(std::string_view(static_cast<const char*>(blob.getBlob()),
                                                      static_cast<std::size_t>(blob.getBytes())));
        }
        pick.reset();
        if (stale.empty()) return;
        SQLite::Transaction transaction(*db_, Writable() ? SQLite::TransactionBehavior::IMMEDIATE
                                                         : SQLite::TransactionBehavior::DEFERRED);
        Linker linker(*db_);
        for (const Stale& file : stale) {
            linker.Forget(file.id);
            linker.Add(file.id, file.kind, file.modified, file.name, file.facts);
            done.bind(1, file.id);
            done.exec();
            done.reset();
        }
        linker.Finish();
        transaction.commit();
    }
}

void History::RedoDigests() {
    // In batches, each in its own transaction: one cut short goes on at the next open.
    SQLite::Statement pick(*db_, "SELECT file_id FROM stale_digests ORDER BY file_id LIMIT 256");
    SQLite::Statement bytes(*db_, "SELECT bytes FROM file_bytes WHERE file_id = ?");
    SQLite::Statement other(*db_, "SELECT id FROM files WHERE digest = ? AND id <> ?");
    SQLite::Statement give(*db_, "UPDATE files SET digest = ? WHERE id = ?");
    // The seats go with the file, and their trigger takes them off the totals.
    SQLite::Statement drop(*db_, "DELETE FROM files WHERE id = ?");
    SQLite::Statement done(*db_, "DELETE FROM stale_digests WHERE file_id = ?");
    for (;;) {
        std::vector<std::int64_t> stale;
        while (pick.executeStep()) stale.push_back(pick.getColumn(0).getInt64());
        pick.reset();
        if (stale.empty()) return;
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        Linker linker(*db_);
        for (const std::int64_t id : stale) {
            bytes.bind(1, id);
            const bool found = bytes.executeStep();
            const Digest digest =
                found ? DigestOf(std::string_view(
                            static_cast<const char*>(bytes.getColumn(0).getBlob()),
                            static_cast<std::size_t>(bytes.getColumn(0).getBytes())))
                      : Digest{};
            bytes.reset();
            if (found) {
                other.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
                other.bind(2, id);
                const std::int64_t twin = other.executeStep() ? other.getColumn(0).getInt64() : 0;
                other.reset();
                // The same game twice: the file kept first stays, with its name and times.
                if (twin != 0) {
                    linker.Forget(std::max(id, twin));
                    drop.bind(1, std::max(id, twin));
                    drop.exec();
                    drop.reset();
                }
                if (twin == 0 || twin > id) {
                    give.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
                    give.bind(2, id);
                    give.exec();
                    give.reset();
                }
            }
            done.bind(1, id);
            done.exec();
            done.reset();
        }
        linker.Finish();
        transaction.commit();
    }
}

void History::BuildMemoryView(int version) {
    db_->exec(std::string(kMemoryView));
    // Before layout 4 no seat says whether it survived, before 7 whether it fell first.
    const std::string survived = version >= 4 ? "s.survived" : "0";
    const std::string fellFirst = version >= 7 ? "s.fell_first" : "0";
    SQLite::Statement fresh(
        *db_,
        "INSERT INTO temp.seats SELECT s.file_id, s.seat, s.name, s.ru_collected, s.ru_total, "
        "s.ships_acquired, s.ships_killed, s.ships_lost, f.kind = 'game', " +
            survived + ", " + fellFirst +
            " FROM main.seats s JOIN main.files f ON f.id = s.file_id "
            "WHERE f.figures_version = ?");
    fresh.bind(1, kFiguresVersion);
    fresh.exec();
    if (version >= 7) {
        db_->exec(
            "INSERT INTO temp.file_facts SELECT file_id, names_key, names, deaths, first_death, "
            "last_death, alive, out_of_step, died, game_id, fallen_seat, notes "
            "FROM main.file_facts;"
            "INSERT INTO temp.stale_facts SELECT file_id FROM main.stale_facts");
    } else {
        // The layout keeps no facts: every file's are made here.
        db_->exec("INSERT INTO temp.stale_facts SELECT id FROM temp.files");
    }
    if (version >= 2) {
        db_->exec("INSERT INTO temp.name_joins SELECT name, shown_name FROM main.name_joins");
    }
    if (version >= 6) {
        db_->exec(
            "INSERT INTO temp.deleted_files SELECT digest, file_id, name, modified, stored, "
            "deleted, deletion, bytes FROM main.deleted_files");
    }
    // The fresh seats' totals; the rebuilt ones add theirs as they are made.
    db_->exec(
        "INSERT INTO temp.name_totals SELECT name, COUNT(DISTINCT file_id), SUM(ru_collected), "
        "SUM(ru_total), SUM(ships_acquired), SUM(ships_killed), SUM(ships_lost), "
        "COUNT(DISTINCT CASE WHEN survived THEN file_id END), "
        "COUNT(DISTINCT CASE WHEN fell_first THEN file_id END) "
        "FROM temp.seats WHERE counted GROUP BY name");
    RebuildFigures();
    RebuildFacts();
}

}  // namespace tolvan::history
