#include "history/history.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <new>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include "history/game_figures.h"
#include "history/schema.h"

namespace tolvan::history {

namespace {

constexpr std::string_view kInsertSeat =
    "INSERT INTO seats (file_id, seat, name, ru_collected, ru_total, ships_acquired, "
    "ships_killed, ships_lost, counted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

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
    PRIMARY KEY (file_id, seat)) WITHOUT ROWID;
CREATE INDEX temp.seats_by_name ON seats (name COLLATE NOCASE, file_id);
CREATE TEMP TABLE name_joins (name TEXT PRIMARY KEY, shown_name TEXT NOT NULL) WITHOUT ROWID;
CREATE INDEX temp.name_joins_by_shown ON name_joins (shown_name COLLATE NOCASE);
CREATE TEMP TABLE name_totals (
    name TEXT PRIMARY KEY, games INTEGER NOT NULL, ru_collected INTEGER NOT NULL,
    ru_total INTEGER NOT NULL, ships_acquired INTEGER NOT NULL, ships_killed INTEGER NOT NULL,
    ships_lost INTEGER NOT NULL) WITHOUT ROWID;
)sql";

// The files in which a player shows the name ?1, in any case: seats whose own name it is,
// unless that name is joined into another, and seats whose name is joined into it.
constexpr std::string_view kPlayerFiles =
    "SELECT file_id FROM seats WHERE name = ?1 COLLATE NOCASE "
    "AND name NOT IN (SELECT name FROM name_joins) "
    "UNION SELECT s.file_id FROM name_joins j JOIN seats s "
    "ON s.name = j.name COLLATE NOCASE AND s.name = j.name "
    "WHERE j.shown_name = ?1 COLLATE NOCASE";

std::int64_t NowUtc() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
        .time_since_epoch()
        .count();
}

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t at = path.find_last_of("/\\");
#else
    const std::size_t at = path.rfind('/');
#endif
    if (at == std::string::npos) return {};
    return at == 0 ? path.substr(0, 1) : path.substr(0, at);
}

// SQLite's own words for the common failures, and what they mean for the user.
std::string Describe(const std::exception& e, int busyTimeoutMs) {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
    if (sqlite == nullptr) {
        if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "not enough memory";
        return e.what();
    }
    switch (sqlite->getErrorCode()) {
        case SQLITE_NOTADB:
            return "is not a database (it is damaged, or some other kind of file)";
        case SQLITE_CORRUPT:
            return "is damaged (" + std::string(e.what()) + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "is locked by another program for longer than " +
                   std::to_string((busyTimeoutMs + 999) / 1000) + " s; try again later";
        case SQLITE_FULL:
            return "cannot grow: the disk is full";
        case SQLITE_READONLY:
            return "cannot be written: " + std::string(e.what());
        case SQLITE_CANTOPEN:
            return "cannot be opened (" + std::string(e.what()) + ")";
        case SQLITE_IOERR:
            return "cannot be read or written (" + std::string(e.what()) + ")";
        default:
            return e.what();
    }
}

// Runs `body`, turning what it throws into the answer's error.
template <typename T, typename Body>
Answer<T> Answered(const std::string& path, int busyTimeoutMs, Body&& body) {
    Answer<T> answer;
    try {
        answer.value = body();
        answer.ok = true;
    } catch (const std::exception& e) {
        answer.error = path + ": " + Describe(e, busyTimeoutMs);
    }
    return answer;
}

// A database file in a place nobody may write (a read-only mount, a read-only share) has no
// shared-memory file beside it and cannot have one, so SQLite opens it only as immutable;
// nothing can change it there anyway.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
#ifdef _WIN32
    if (path.size() > 1 && path[1] == ':') uri += "///";
#endif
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
#ifdef _WIN32
            case '\\':
                uri += '/';
                break;
#endif
            default:
                uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Opens the file for reading only, as immutable when it lives where nothing can be written.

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

// `insert` is kInsertSeat, prepared once for many files: its triggers are compiled with it.
void InsertSeats(SQLite::Statement& insert, std::int64_t fileId, bool counted,
                 const std::vector<SeatFigures>& seats) {
    for (const SeatFigures& seat : seats) {
        insert.bind(1, fileId);
        insert.bind(2, seat.seat);
        insert.bind(3, seat.name);
        insert.bind(4, seat.ruCollected);
        insert.bind(5, seat.ruTotal);
        insert.bind(6, seat.shipsAcquired);
        insert.bind(7, seat.shipsKilled);
        insert.bind(8, seat.shipsLost);
        insert.bind(9, counted ? 1 : 0);
        insert.exec();
        insert.reset();
    }
}

std::int64_t Column(const PlayerTotals& row, TotalsColumn column) {
    switch (column) {
        case TotalsColumn::Name:
            return 0;
        case TotalsColumn::Games:
            return row.games;
        case TotalsColumn::RuCollected:
            return row.ruCollected;
        case TotalsColumn::RuTotal:
            return row.ruTotal;
        case TotalsColumn::ShipsAcquired:
            return row.shipsAcquired;
        case TotalsColumn::ShipsKilled:
            return row.shipsKilled;
        case TotalsColumn::ShipsLost:
            return row.shipsLost;
    }
    return 0;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The raw names that show as `shown`: those joined into it, and `shown` itself unless it is
// joined into another name.
std::vector<std::string> RawNames(SQLite::Database& db, const std::string& shown) {
    std::vector<std::string> names;
    SQLite::Statement joined(db, "SELECT name FROM name_joins WHERE shown_name = ?");
    joined.bind(1, shown);
    while (joined.executeStep()) names.push_back(joined.getColumn(0).getString());
    SQLite::Statement away(db, "SELECT 1 FROM name_joins WHERE name = ?");
    away.bind(1, shown);
    if (!away.executeStep()) names.push_back(shown);
    return names;
}

std::string Placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
    return text;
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

bool NameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Upper(a[i]);
        const char y = Upper(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

History::History(std::unique_ptr<SQLite::Database> db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {}

History::~History() = default;

std::string History::Failure(const std::exception& e) const {
    return path_ + ": " + Describe(e, busyTimeoutMs_);
}

bool History::RefuseWrite(std::string& error) const {
    if (Writable()) return false;
    error = path_ + ": " + readOnlyReason_;
    return true;
}

Answer<std::unique_ptr<History>> History::Open(const std::string& path,
                                               const platform::FileSystem& files,
                                               const OpenOptions& options) {
    Answer<std::unique_ptr<History>> out;
    const auto fail = [&](const std::string& why) {
        out.error = path + ": " + why;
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
            } else if (history->schemaVersion_ < current || HasStaleFigures(*history->db_)) {
                history->BuildMemoryView(history->schemaVersion_);
            }
            out.value = std::move(history);
            out.ok = true;
            return out;
        }

        if (!exists) {
            const std::string folder = FolderOf(path);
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
            if (history->schemaVersion_ == 0) return fail("cannot be created: it is read-only");
            history->readOnlyReason_ = "cannot be written: it is in a read-only place";
            if (history->schemaVersion_ < current || HasStaleFigures(conn)) {
                history->BuildMemoryView(history->schemaVersion_);
            }
            out.value = std::move(history);
            out.ok = true;
            return out;
        }
        RetryWhileBusy(options.busyTimeoutMs, [&] { conn.exec("PRAGMA journal_mode = WAL"); });
        conn.exec("PRAGMA synchronous = NORMAL");
        // Temporary tables and journals (the memory view, sorting) stay in memory.
        conn.exec("PRAGMA temp_store = MEMORY");
        conn.exec("PRAGMA foreign_keys = ON");
        RetryWhileBusy(options.busyTimeoutMs, [&] { UpgradeSchema(conn); });
        history->schemaVersion_ = SchemaVersionOf(conn);
        history->RebuildFigures();
        out.value = std::move(history);
        out.ok = true;
        return out;
    } catch (const std::exception& e) {
        return fail(Describe(e, options.busyTimeoutMs));
    }
}

void History::RebuildFigures() {
    // In batches, each in its own transaction: a rebuild cut short goes on at the next open.
    SQLite::Statement pick(*db_, std::string(kStaleFiles) + " LIMIT 256");
    SQLite::Statement bytes(*db_, "SELECT bytes FROM file_bytes WHERE file_id = ?");
    SQLite::Statement drop(*db_, "DELETE FROM seats WHERE file_id = ?");
    SQLite::Statement insert(*db_, std::string(kInsertSeat));
    SQLite::Statement mark(*db_, "UPDATE files SET players = ?, figures_version = ? WHERE id = ?");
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
            mark.bind(1, static_cast<std::int64_t>(seats.size()));
            mark.bind(2, kFiguresVersion);
            mark.bind(3, id);
            mark.exec();
            mark.reset();
        }
        transaction.commit();
    }
}

void History::BuildMemoryView(int version) {
    db_->exec(std::string(kMemoryView));
    SQLite::Statement fresh(
        *db_,
        "INSERT INTO temp.seats SELECT s.file_id, s.seat, s.name, s.ru_collected, s.ru_total, "
        "s.ships_acquired, s.ships_killed, s.ships_lost, f.kind = 'game' "
        "FROM main.seats s JOIN main.files f ON f.id = s.file_id WHERE f.figures_version = ?");
    fresh.bind(1, kFiguresVersion);
    fresh.exec();
    if (version >= 2) {
        db_->exec("INSERT INTO temp.name_joins SELECT name, shown_name FROM main.name_joins");
    }
    RebuildFigures();
    db_->exec(
        "INSERT INTO temp.name_totals SELECT name, COUNT(DISTINCT file_id), SUM(ru_collected), "
        "SUM(ru_total), SUM(ships_acquired), SUM(ships_killed), SUM(ships_lost) "
        "FROM temp.seats WHERE counted GROUP BY name");
}

Answer<bool> History::IsKept(const Digest& digest) {
    return Answered<bool>(path_, busyTimeoutMs_, [&] {
        SQLite::Statement find(*db_, "SELECT 1 FROM files WHERE digest = ?");
        find.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
        return find.executeStep();
    });
}

StoreOutcome History::Store(const FileToStore& file) {
    return StoreBatch({file}).files.front();
}

BatchOutcome History::StoreBatch(const std::vector<FileToStore>& batch) {
    BatchOutcome result;
    std::vector<StoreOutcome>& outcomes = result.files;
    outcomes.resize(batch.size());
    if (RefuseWrite(result.error)) {
        for (StoreOutcome& outcome : outcomes) outcome.error = result.error;
        return result;
    }

    // Digests and figures are made before the write lock is taken, and a file whose bytes
    // are kept already is not read at all.
    struct Prepared {
        Digest digest;
        std::optional<std::vector<SeatFigures>> seats;
        bool pending = false;
    };
    std::vector<Prepared> prepared(batch.size());
    std::optional<SQLite::Statement> check;
    // One read transaction for all the checks, instead of a lock taken and given up for each.
    std::optional<SQLite::Transaction> reading;
    try {
        reading.emplace(*db_);
    } catch (const std::exception&) {
        // Each check then reads on its own.
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            prepared[i].digest = DigestOf(batch[i].bytes);
            if (!check) check.emplace(*db_, "SELECT id FROM files WHERE digest = ?");
            check->reset();
            check->bind(1, prepared[i].digest.bytes.data(),
                        static_cast<int>(prepared[i].digest.bytes.size()));
            if (check->executeStep()) {
                outcomes[i] = {StoreResult::KeptAlready, check->getColumn(0).getInt64(), {}};
                continue;
            }
            prepared[i].seats = DeriveFigures(batch[i].bytes);
            if (!prepared[i].seats) {
                outcomes[i].result = StoreResult::NotStatistics;
                continue;
            }
            if (batch[i].bytes.size() > static_cast<std::size_t>(sqlite3_limit(
                                            db_->getHandle(), SQLITE_LIMIT_LENGTH, -1))) {
                outcomes[i].error = path_ + ": the file is too large to keep";
                continue;
            }
            prepared[i].pending = true;
        } catch (const std::exception& e) {
            outcomes[i].error = Failure(e);
        }
    }
    check.reset();
    if (reading) {
        try {
            reading->commit();
        } catch (const std::exception&) {
            // Nothing was written; the transaction ends with `reading`.
        }
        reading.reset();
    }
    if (std::none_of(prepared.begin(), prepared.end(),
                     [](const Prepared& p) { return p.pending; })) {
        return result;
    }

    try {
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        const std::int64_t now = NowUtc();
        SQLite::Statement find(*db_, "SELECT id FROM files WHERE digest = ?");
        SQLite::Statement insertFile(
            *db_,
            "INSERT INTO files (digest, name, modified, stored, kind, players, figures_version) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        SQLite::Statement insertBytes(*db_,
                                      "INSERT INTO file_bytes (file_id, bytes) VALUES (?, ?)");
        SQLite::Statement insertSeat(*db_, std::string(kInsertSeat));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (!prepared[i].pending) continue;
            const FileToStore& file = batch[i];
            const Digest& digest = prepared[i].digest;
            const std::vector<SeatFigures>& seats = *prepared[i].seats;
            // Another copy of the program may have kept the same bytes since the check. What
            // fails from here on (a full disk, an error reading or writing) fails the batch.
            find.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
            const bool kept = find.executeStep();
            const std::int64_t keptId = kept ? find.getColumn(0).getInt64() : 0;
            find.reset();
            if (kept) {
                outcomes[i] = {StoreResult::KeptAlready, keptId, {}};
                continue;
            }
            const FileKind kind = KindOfName(file.name);
            insertFile.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
            insertFile.bind(2, file.name);
            insertFile.bind(3, file.modified);
            insertFile.bind(4, now);
            insertFile.bind(5, std::string(KindText(kind)));
            insertFile.bind(6, static_cast<std::int64_t>(seats.size()));
            insertFile.bind(7, kFiguresVersion);
            insertFile.exec();
            insertFile.reset();
            const std::int64_t id = db_->getLastInsertRowid();
            insertBytes.bind(1, id);
            insertBytes.bindNoCopy(2, file.bytes.data(), static_cast<int>(file.bytes.size()));
            insertBytes.exec();
            insertBytes.reset();
            InsertSeats(insertSeat, id, kind == FileKind::Game, seats);
            outcomes[i] = {StoreResult::Added, id, {}};
        }
        transaction.commit();
    } catch (const std::exception& e) {
        const std::string why = Failure(e);
        result.error = why;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (!prepared[i].pending) continue;
            if (outcomes[i].result == StoreResult::Added ||
                (outcomes[i].result == StoreResult::Failed && outcomes[i].error.empty())) {
                outcomes[i] = {StoreResult::Failed, 0, why};
            }
        }
    }
    return result;
}

Answer<std::int64_t> History::ForEachGame(const GameQuery& query,
                                          const std::function<bool(const GameRow&)>& row) {
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        std::string sql = "SELECT id, kind, name, modified, stored, players FROM files WHERE 1";
        if (!query.player.empty()) sql += " AND id IN (" + std::string(kPlayerFiles) + ")";
        if (query.after) sql += " AND (modified, id) < (?2, ?3)";
        sql += " ORDER BY modified DESC, id DESC LIMIT ?4 OFFSET ?5";
        SQLite::Statement list(*db_, sql);
        if (!query.player.empty()) list.bind(1, query.player);
        if (query.after) {
            list.bind(2, query.after->modified);
            list.bind(3, query.after->id);
        }
        list.bind(4, query.limit < 0 ? std::int64_t{-1} : query.limit);
        list.bind(5, std::max<std::int64_t>(query.offset, 0));
        SQLite::Statement names(*db_, "SELECT name FROM seats WHERE file_id = ? ORDER BY seat");
        std::int64_t count = 0;
        GameRow game;
        while (list.executeStep()) {
            game.id = list.getColumn(0).getInt64();
            game.kind = KindFromText(list.getColumn(1).getString()).value_or(FileKind::Game);
            game.name = list.getColumn(2).getString();
            game.modified = list.getColumn(3).getInt64();
            game.stored = list.getColumn(4).getInt64();
            game.players = list.getColumn(5).getInt();
            game.names.clear();
            names.bind(1, game.id);
            while (names.executeStep()) game.names.push_back(names.getColumn(0).getString());
            names.reset();
            ++count;
            if (!row(game)) break;
        }
        return count;
    });
}

Answer<std::vector<GameRow>> History::Games(const GameQuery& query) {
    Answer<std::vector<GameRow>> out;
    const Answer<std::int64_t> walked = ForEachGame(query, [&](const GameRow& game) {
        out.value.push_back(game);
        return true;
    });
    out.ok = walked.ok;
    out.error = walked.error;
    if (!out.ok) out.value.clear();
    return out;
}

Answer<std::int64_t> History::CountGames(const std::string& player) {
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        if (player.empty()) return db_->execAndGet("SELECT count(*) FROM files").getInt64();
        SQLite::Statement count(*db_, "SELECT count(*) FROM (" + std::string(kPlayerFiles) + ")");
        count.bind(1, player);
        count.executeStep();
        return count.getColumn(0).getInt64();
    });
}

Answer<std::optional<std::string>> History::GameBytes(std::int64_t id) {
    return Answered<std::optional<std::string>>(path_, busyTimeoutMs_, [&] {
        SQLite::Statement find(*db_, "SELECT bytes FROM file_bytes WHERE file_id = ?");
        find.bind(1, id);
        std::optional<std::string> bytes;
        if (find.executeStep()) {
            const SQLite::Column blob = find.getColumn(0);
            bytes.emplace(static_cast<const char*>(blob.getBlob()),
                          static_cast<std::size_t>(blob.getBytes()));
        }
        return bytes;
    });
}

Answer<std::int64_t> History::DeleteGames(const std::vector<std::int64_t>& ids) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement drop(*db_, "DELETE FROM files WHERE id = ?");
        std::int64_t deleted = 0;
        for (const std::int64_t id : ids) {
            drop.bind(1, id);
            deleted += drop.exec();
            drop.reset();
        }
        transaction.commit();
        return deleted;
    });
}

Answer<std::vector<PlayerTotals>> History::Totals(const TotalsOrder& order) {
    return Answered<std::vector<PlayerTotals>>(path_, busyTimeoutMs_, [&] {
        // The totals of each name are kept up to date as files come and go; a shown name
        // that several names are joined into adds theirs up, and counts the games they
        // share once.
        std::map<std::string, PlayerTotals> shown;
        std::map<std::string, std::vector<std::string>> raw;
        SQLite::Statement rows(*db_,
                               "SELECT COALESCE(j.shown_name, t.name), t.name, t.games, "
                               "t.ru_collected, t.ru_total, t.ships_acquired, t.ships_killed, "
                               "t.ships_lost FROM name_totals t "
                               "LEFT JOIN name_joins j ON j.name = t.name");
        while (rows.executeStep()) {
            const std::string name = rows.getColumn(0).getString();
            PlayerTotals& totals = shown[name];
            totals.name = name;
            raw[name].push_back(rows.getColumn(1).getString());
            totals.games += rows.getColumn(2).getInt64();
            totals.ruCollected += rows.getColumn(3).getInt64();
            totals.ruTotal += rows.getColumn(4).getInt64();
            totals.shipsAcquired += rows.getColumn(5).getInt64();
            totals.shipsKilled += rows.getColumn(6).getInt64();
            totals.shipsLost += rows.getColumn(7).getInt64();
        }
        std::vector<PlayerTotals> list;
        list.reserve(shown.size());
        for (auto& [name, totals] : shown) {
            const std::vector<std::string>& names = raw[name];
            if (names.size() > 1) {
                SQLite::Statement games(*db_,
                                        "SELECT COUNT(DISTINCT file_id) FROM seats WHERE counted "
                                        "AND name IN (" +
                                            Placeholders(names.size()) + ")");
                for (std::size_t i = 0; i < names.size(); ++i) {
                    games.bind(static_cast<int>(i + 1), names[i]);
                }
                games.executeStep();
                totals.games = games.getColumn(0).getInt64();
            }
            list.push_back(std::move(totals));
        }
        std::stable_sort(list.begin(), list.end(),
                         [&](const PlayerTotals& a, const PlayerTotals& b) {
                             const std::int64_t x = Column(a, order.column);
                             const std::int64_t y = Column(b, order.column);
                             if (x != y) return order.descending ? x > y : x < y;
                             if (order.column == TotalsColumn::Name && order.descending) {
                                 return NameLess(b.name, a.name);
                             }
                             return NameLess(a.name, b.name);
                         });
        return list;
    });
}

Answer<std::vector<PlayerSeries>> History::Series(const std::vector<std::string>& names) {
    return Answered<std::vector<PlayerSeries>>(path_, busyTimeoutMs_, [&] {
        std::vector<PlayerSeries> all;
        for (const std::string& shown : names) {
            const std::vector<std::string> raw = RawNames(*db_, shown);
            SQLite::Statement points(
                *db_,
                "SELECT f.id, f.modified, SUM(s.ru_collected), SUM(s.ru_total), "
                "SUM(s.ships_acquired), SUM(s.ships_killed), SUM(s.ships_lost) "
                "FROM seats s JOIN files f ON f.id = s.file_id "
                "WHERE s.counted AND s.name IN (" +
                    Placeholders(raw.size()) + ") GROUP BY f.id ORDER BY f.modified, f.id");
            for (std::size_t i = 0; i < raw.size(); ++i) {
                points.bind(static_cast<int>(i + 1), raw[i]);
            }
            PlayerSeries series;
            series.name = shown;
            while (points.executeStep()) {
                series.points.push_back(
                    {points.getColumn(0).getInt64(), points.getColumn(1).getInt64(),
                     points.getColumn(2).getInt64(), points.getColumn(3).getInt64(),
                     points.getColumn(4).getInt64(), points.getColumn(5).getInt64(),
                     points.getColumn(6).getInt64()});
            }
            all.push_back(std::move(series));
        }
        return all;
    });
}

Answer<std::int64_t> History::Join(const std::vector<std::string>& names,
                                   const std::string& shownName) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement follow(*db_, "UPDATE name_joins SET shown_name = ? WHERE shown_name = ?");
        SQLite::Statement join(
            *db_, "INSERT OR REPLACE INTO name_joins (name, shown_name) VALUES (?, ?)");
        SQLite::Statement self(*db_, "DELETE FROM name_joins WHERE name = ?");
        std::int64_t joined = 0;
        for (const std::string& name : names) {
            follow.bind(1, shownName);
            follow.bind(2, name);
            follow.exec();
            follow.reset();
            if (name == shownName) {
                // The shown name shows itself.
                self.bind(1, name);
                self.exec();
                self.reset();
                continue;
            }
            join.bind(1, name);
            join.bind(2, shownName);
            join.exec();
            join.reset();
            ++joined;
        }
        transaction.commit();
        return joined;
    });
}

Answer<std::int64_t> History::Split(const std::string& shownName) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        SQLite::Statement split(*db_, "DELETE FROM name_joins WHERE shown_name = ?");
        split.bind(1, shownName);
        return static_cast<std::int64_t>(split.exec());
    });
}

}  // namespace tolvan::history
