#include "history/repair.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "history/history.h"
#include "history/soundness.h"
#include "history/sql_support.h"

namespace tolvan::history {

namespace {

// A damaged page stops a scan where it stands, and a look through it fails, while the rest of
// the file can still be read: each look is tried on its own.
template <typename Look>
bool Tried(Look&& look) {
    try {
        look();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// How many ids past the last one found are tried, should no highest id be readable.
constexpr std::int64_t kIdsPastTheLast = 4096;

class DamagedReader {
  public:
    explicit DamagedReader(const std::string& path) : db_(path, SQLite::OPEN_READONLY, 5000) {
        // Fails at once for a file that is no SQLite database at all.
        digestsOfBytes_ = db_.execAndGet("PRAGMA user_version").getInt() < 5;
        (void)Tried([&] {
            staleDigests_ = db_.execAndGet(
                                   "SELECT count(*) FROM sqlite_schema WHERE type = "
                                   "'table' AND name = 'stale_digests'")
                                .getInt() != 0;
        });
    }

    // The highest id any table still tells; 0 when none can.
    std::int64_t HighestId() {
        std::int64_t highest = 0;
        for (const char* sql : {"SELECT max(file_id) FROM file_bytes", "SELECT max(id) FROM files",
                                "SELECT max(file_id) FROM seats"}) {
            (void)Tried([&] { highest = std::max(highest, db_.execAndGet(sql).getInt64()); });
        }
        return highest;
    }

    std::optional<std::string> Bytes(std::int64_t id) {
        std::optional<std::string> bytes;
        (void)Tried([&] {
            SQLite::Statement read(db_, "SELECT bytes FROM file_bytes WHERE file_id = ?");
            read.bind(1, id);
            if (read.executeStep()) bytes = read.getColumn(0).getString();
        });
        return bytes;
    }

    // The file's name, modification and storing time, and the digest its bytes were kept
    // with, when its row can be read.
    bool Row(std::int64_t id, FileToStore& file, std::optional<Digest>& digest) {
        bool found = false;
        (void)Tried([&] {
            SQLite::Statement read(db_,
                                   "SELECT name, modified, stored, digest FROM files WHERE id = ?");
            read.bind(1, id);
            if (!read.executeStep()) return;
            file.name = read.getColumn(0).getString();
            file.modified = read.getColumn(1).getInt64();
            file.stored = read.getColumn(2).getInt64();
            const SQLite::Column kept = read.getColumn(3);
            digest = DigestOfColumn(kept.getBlob(), kept.getBytes());
            found = true;
        });
        return found;
    }

    // Whether the file's digest may be one of its bytes as they stand (soundness.h,
    // HoldsDigest); so when the history cannot tell.
    bool DigestMayBeOfBytes(std::int64_t id) {
        if (digestsOfBytes_) return true;
        if (!staleDigests_) return false;
        bool stale = true;
        (void)Tried([&] {
            SQLite::Statement read(db_, "SELECT 1 FROM stale_digests WHERE file_id = ?");
            read.bind(1, id);
            stale = read.executeStep();
        });
        return stale;
    }

    // Each file's modification time by its id, as the index of the files by time still holds
    // it where their own rows are lost; read from both ends, as the joined names are.
    std::map<std::int64_t, std::int64_t> ModifiedTimes() {
        std::map<std::int64_t, std::int64_t> times;
        for (const char* order : {"ASC", "DESC"}) {
            (void)Tried([&] {
                SQLite::Statement read(db_, std::string("SELECT id, modified FROM files INDEXED BY "
                                                        "files_by_modified ORDER BY modified ") +
                                                order + ", id " + order);
                while (read.executeStep()) {
                    times.emplace(read.getColumn(0).getInt64(), read.getColumn(1).getInt64());
                }
            });
        }
        return times;
    }

    // Whether the file's seats count in the totals, as a game's do and a died file's do not;
    // no value when the seats cannot tell.
    std::optional<bool> Counted(std::int64_t id) {
        std::optional<bool> counted;
        (void)Tried([&] {
            SQLite::Statement read(db_, "SELECT counted FROM seats WHERE file_id = ? LIMIT 1");
            read.bind(1, id);
            if (read.executeStep()) counted = read.getColumn(0).getInt() != 0;
        });
        return counted;
    }

    // The joined names, name -> shown name: read from both ends, so a damaged page in the
    // middle costs only the names on it.
    std::map<std::string, std::string> Joins() {
        std::map<std::string, std::string> joins;
        for (const char* order : {"ASC", "DESC"}) {
            (void)Tried([&] {
                SQLite::Statement read(db_, std::string("SELECT name, shown_name FROM name_joins "
                                                        "ORDER BY name ") +
                                                order);
                while (read.executeStep()) {
                    joins.emplace(read.getColumn(0).getString(), read.getColumn(1).getString());
                }
            });
        }
        return joins;
    }

    // The files the player deleted, so that they stay deleted: read from both ends, as the
    // joined names are. None from a layout that kept no such list.
    std::vector<DeletedFile> Deleted() {
        std::map<std::string, DeletedFile> deleted;
        for (const char* order : {"ASC", "DESC"}) {
            (void)Tried([&] {
                SQLite::Statement read(db_, std::string("SELECT digest, file_id, name, modified, "
                                                        "stored, deleted, deletion, bytes FROM "
                                                        "deleted_files ORDER BY rowid ") +
                                                order);
                while (read.executeStep()) {
                    const SQLite::Column column = read.getColumn(0);
                    const std::optional<Digest> digest =
                        DigestOfColumn(column.getBlob(), column.getBytes());
                    if (!digest) continue;
                    DeletedFile file;
                    file.digest = *digest;
                    file.file.id = read.getColumn(1).getInt64();
                    file.file.name = read.getColumn(2).getString();
                    file.file.modified = read.getColumn(3).getInt64();
                    file.file.stored = read.getColumn(4).getInt64();
                    file.deleted = read.getColumn(5).getInt64();
                    file.deletion = read.getColumn(6).getInt64();
                    file.file.bytes = read.getColumn(7).getString();
                    deleted.emplace(HexText(*digest), std::move(file));
                }
            });
        }
        std::vector<DeletedFile> all;
        for (auto& [digest, file] : deleted) all.push_back(std::move(file));
        return all;
    }

  private:
    SQLite::Database db_;
    bool digestsOfBytes_ = false;  // layout 4 or older: every digest is of the bytes
    bool staleDigests_ = false;    // some files may still wait for their new digest
};

// Makes the new history `fresh` of every file `damaged` can still read, and its joined
// names; the error, when it could not be made whole.
std::string FillNewHistory(DamagedReader& damaged, const std::string& fresh,
                           const platform::HistoryFiles& files, std::int64_t now,
                           RepairOutcome& outcome) {
    Answer<std::unique_ptr<History>> opened = History::Open(fresh, files);
    if (!opened.ok) return "the new history cannot be made: " + opened.error;
    History& repaired = *opened.value;

    std::vector<FileToStore> batch;
    const auto store = [&] {
        const BatchOutcome stored = repaired.StoreBatch(batch);
        for (const StoreOutcome& one : stored.files) {
            if (one.result == StoreResult::Added) ++outcome.files;
        }
        batch.clear();
        return stored.error;
    };
    const std::int64_t highest = damaged.HighestId();
    const std::map<std::int64_t, std::int64_t> times = damaged.ModifiedTimes();
    std::int64_t lastFound = 0;
    for (std::int64_t id = 1; id <= highest || id <= lastFound + kIdsPastTheLast; ++id) {
        std::optional<std::string> bytes = damaged.Bytes(id);
        if (!bytes) continue;
        lastFound = id;
        FileToStore file;
        file.id = id;
        file.bytes = std::move(*bytes);
        std::optional<Digest> digest;
        if (!damaged.Row(id, file, digest)) {
            // A died file stays one, never counted in the totals.
            const bool died = !damaged.Counted(id).value_or(true);
            file.name = "recovered-" + std::to_string(id) + (died ? "_DIED_STATS" : "") + ".txt";
            const auto time = times.find(id);
            file.modified = time != times.end() ? time->second : now;
            file.stored = now;
            ++outcome.nameless;
        } else if (!HoldsDigest(file.bytes, digest, damaged.DigestMayBeOfBytes(id))) {
            // Bytes overwritten since they were kept are not the game they were: kept under a
            // name that says so, beside the one they had.
            outcome.altered.push_back({id, file.name});
            file.name = "damaged-" + std::to_string(id) + "-" + file.name;
        }
        batch.push_back(std::move(file));
        if (batch.size() >= 256) {
            if (std::string error = store(); !error.empty()) return error;
        }
    }
    if (std::string error = store(); !error.empty()) return error;

    std::map<std::string, std::vector<std::string>> byShown;
    for (auto& [name, shown] : damaged.Joins()) byShown[shown].push_back(name);
    for (const auto& [shown, names] : byShown) {
        const Answer<std::int64_t> joined = repaired.Join(names, shown);
        if (!joined.ok) return joined.error;
        outcome.joins += joined.value;
    }
    const Answer<std::int64_t> remembered = repaired.RememberDeleted(damaged.Deleted());
    if (!remembered.ok) return remembered.error;
    return {};
}

// The history's database file and its log, as SQLite names them beside it.
constexpr std::array<std::string_view, 3> kHistoryParts{"", "-wal", "-shm"};

// Moves the history `path` and the parts of its log that are there to `keptAs`, noting in
// `moved` each part moved; the error, empty when all of them moved.
std::string SetAside(const platform::HistoryFiles& files, const std::string& path,
                     const std::string& keptAs, std::vector<std::string>& moved) {
    for (const std::string_view part : kHistoryParts) {
        const std::string from = path + std::string(part);
        if (!part.empty() && !files.Exists(from)) continue;
        const platform::WriteOutcome aside = files.MoveFile(from, keptAs + std::string(part));
        if (!aside.ok) {
            return (part.empty() ? std::string() : from + " ") + "cannot be set aside as " +
                   keptAs + std::string(part) + ": " + aside.error;
        }
        moved.emplace_back(part);
    }
    return {};
}

// Moves the parts `moved` back from `keptAs` to `path`; what could not be moved back, each
// part in a clause of its own ("; ..."), empty when all went back.
std::string PutBack(const platform::HistoryFiles& files, const std::string& path,
                    const std::string& keptAs, const std::vector<std::string>& moved) {
    std::string left;
    for (const std::string& part : moved) {
        const platform::WriteOutcome back = files.MoveFile(keptAs + part, path + part);
        if (!back.ok) {
            left += "; " + keptAs + part + " could not be moved back to " + path + part + ": " +
                    back.error;
        }
    }
    return left;
}

// Removes the new history `fresh` that a failed repair made, its connection closed: all it
// left is the repair's own. What could not be removed, each file in a clause of its own.
std::string RemoveNewHistory(const platform::HistoryFiles& files, const std::string& fresh) {
    std::string left;
    for (const char* part : {"", "-wal", "-shm", "-journal"}) {
        const std::string name = fresh + part;
        if (!files.Exists(name)) continue;
        const platform::WriteOutcome removed = files.RemoveFile(name);
        if (!removed.ok) left += "; " + name + " is left: " + removed.error;
    }
    return left;
}

}  // namespace

std::string DamagedName(const std::string& path, std::int64_t utcSeconds) {
    using namespace std::chrono;
    const sys_seconds when{seconds(utcSeconds)};
    const sys_days day = floor<days>(when);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(when - day);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return path + ".damaged-" + stamp;
}

Answer<RepairOutcome> RepairHistory(const std::string& path, const platform::HistoryFiles& files) {
    Answer<RepairOutcome> answer;
    const auto fail = [&](const std::string& why) {
        answer.error = path + ": " + why;
        return answer;
    };
    if (!files.Exists(path)) return fail("no such file: no games have been kept in it yet");
    const std::int64_t now = NowUtc();
    const std::string keptAs = DamagedName(path, now);
    const std::string fresh = path + ".repair-" + std::to_string(now);
    if (files.Exists(keptAs) || files.Exists(fresh)) {
        return fail("a repair made in this second is there already; try again");
    }
    RepairOutcome& outcome = answer.value;
    {
        std::unique_ptr<DamagedReader> damaged;
        try {
            damaged = std::make_unique<DamagedReader>(path);
        } catch (const std::exception& e) {
            return fail(Describe(e, 5000) +
                        "; nothing can be read from it, and it is left as it is");
        }
        if (std::string error = FillNewHistory(*damaged, fresh, files, now, outcome);
            !error.empty()) {
            damaged.reset();
            return fail(error + RemoveNewHistory(files, fresh));
        }
    }
    // Both connections are closed: the damaged file and its log go aside together, then the
    // new history takes its place. Should either step fail, what was moved goes back.
    std::vector<std::string> moved;
    std::string error = SetAside(files, path, keptAs, moved);
    if (error.empty()) {
        const platform::WriteOutcome placed = files.MoveFile(fresh, path);
        if (!placed.ok) {
            error = "the new history " + fresh + " cannot take its place: " + placed.error;
        }
    }
    if (!error.empty()) {
        const std::string left = PutBack(files, path, keptAs, moved);
        outcome.leftAside = !left.empty();
        // With the damaged history whole in its place again the new one is of no use; else it
        // is the one sound copy, and stays.
        if (left.empty()) return fail(error + RemoveNewHistory(files, fresh));
        return fail(error + left + "; the new history is left as " + fresh);
    }
    outcome.keptAs = keptAs;
    ForgetDamage(path);
    answer.ok = true;
    return answer;
}

}  // namespace tolvan::history
