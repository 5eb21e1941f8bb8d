/*
 * Keeps files in the SQLite history, one row for each distinct digest, with their bytes, seat
 * figures, totals and links. A single file or a plain batch is wrapped into prepared files and
 * goes the same way as an import's batch. That way has two stages: outcomes that need no writing
 * are settled first, then what remains is written in one immediate transaction. Since the first
 * stage runs without the write lock, the second asks for each digest again. A failure in the
 * second stage rolls back all its rows together.
 */
#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <optional>

#include "history/game_figures.h"
#include "history/history.h"
#include "history/linking.h"
#include "history/sql_support.h"

// Keeping files.

namespace tolvan::history {

namespace {

// A kept file's id by the digest of its bytes, through the digest's unique index.
constexpr const char* kFindByDigest = "SELECT id FROM files WHERE digest = ?";

// The id after every id a file has had, kept or deleted since: an id given once stands for
// that file alone, and an undone deletion gets its own back.
constexpr const char* kNextId =
    "SELECT max((SELECT COALESCE(max(id), 0) FROM files), "
    "(SELECT COALESCE(max(file_id), 0) FROM deleted_files)) + 1";

}  // namespace

// Only the files table is asked, so bytes the player has deleted count as not kept.
Answer<bool> History::IsKept(const Digest& digest) {
    return Answered<bool>(path_, busyTimeoutMs_, [&] {
        SQLite::Statement find(*db_, kFindByDigest);
        find.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
        return find.executeStep();
    });
}

// The ids line up with the digests by index, with 0 for bytes not kept: if only the second of
// three is kept, as file 7, the answer is {0, 7, 0}. 0 is free to mean this because kNextId starts
// at 1.
Answer<std::vector<std::int64_t>> History::KeptIds(const std::vector<Digest>& digests) {
    return Answered<std::vector<std::int64_t>>(path_, busyTimeoutMs_, [&] {
        std::vector<std::int64_t> ids(digests.size(), 0);
        // One read transaction for all, instead of a lock taken and given up for each.
        SQLite::Transaction reading(*db_);
        SQLite::Statement find(*db_, kFindByDigest);
        for (std::size_t i = 0; i < digests.size(); ++i) {
            find.bind(1, digests[i].bytes.data(), static_cast<int>(digests[i].bytes.size()));
            if (find.executeStep()) ids[i] = find.getColumn(0).getInt64();
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            find.reset();
        }
        reading.commit();
        return ids;
    });
}

// front() has an element because StorePrepared gives one outcome per file, and a failure of the
// whole batch is copied into that outcome too.
StoreOutcome History::Store(const FileToStore& file) {
    return StoreBatch({file}).files.front();
}

// looked and derived stay false, which leaves the lookup and the figures to StorePrepared.
BatchOutcome History::StoreBatch(const std::vector<FileToStore>& files) {
    std::vector<PreparedFile> prepared(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        prepared[i].file = files[i];
        prepared[i].digest = DigestOf(files[i].bytes);
    }
    return StorePrepared(prepared);
}

// Fills in the batch as it goes (looked, keptId, seats, facts), so what the caller found
// beforehand is not worked out twice. Outcomes keep the batch's order.
BatchOutcome History::StorePrepared(std::vector<PreparedFile>& batch) {
    BatchOutcome result;
    std::vector<StoreOutcome>& outcomes = result.files;
    outcomes.resize(batch.size());
    if (RefuseWrite(result.error, result.failure)) {
        for (StoreOutcome& outcome : outcomes) {
            outcome.error = result.error;
            outcome.failure = result.failure;
        }
        return result;
    }

    // Files are looked up and their figures made before the write lock is taken, and a file
    // whose bytes are kept already is not read at all.
    std::vector<std::size_t> unlooked;
    std::vector<Digest> digests;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch[i].looked) continue;
        unlooked.push_back(i);
        digests.push_back(batch[i].digest);
    }
    if (!unlooked.empty()) {
        const Answer<std::vector<std::int64_t>> kept = KeptIds(digests);
        // k counts the files looked up here, unlooked[k] is the place in the batch: if files 0 and
        // 2 of four came looked up, unlooked is {1, 3} and kept.value[1] belongs to batch[3]. A
        // failed lookup is told per file and leaves result.error empty, so files looked up earlier
        // still go on.
        for (std::size_t k = 0; k < unlooked.size(); ++k) {
            PreparedFile& file = batch[unlooked[k]];
            if (!kept.ok) {
                outcomes[unlooked[k]].error = kept.error;
                outcomes[unlooked[k]].failure = kept.failure;
                continue;
            }
            file.looked = true;
            file.keptId = kept.value[k];
        }
    }
    std::vector<bool> pending(batch.size(), false);
    // A limit of -1 changes nothing and only returns the current one.
    const auto largest =
        static_cast<std::size_t>(sqlite3_limit(db_->getHandle(), SQLITE_LIMIT_LENGTH, -1));
    for (std::size_t i = 0; i < batch.size(); ++i) {
        PreparedFile& file = batch[i];
        if (!file.looked) continue;
        if (file.keptId != 0) {
            outcomes[i] = {StoreResult::KeptAlready, file.keptId, {}};
            continue;
        }
        // Nothing larger than the largest file read for the history is a statistics file.
        if (static_cast<std::int64_t>(file.file.bytes.size()) > platform::kLargestBytesRead) {
            outcomes[i].result = StoreResult::NotStatistics;
            continue;
        }
        try {
            // Set only after DeriveFigures returns, so a file whose figures threw on an import's
            // reading thread is tried again here. A throw here fails this file alone.
            if (!file.derived) {
                file.seats = DeriveFigures(file.file.bytes, &file.facts);
                file.derived = true;
            }
        } catch (const std::exception& e) {
            outcomes[i] = Failed(e);
            continue;
        }
        if (!file.seats) {
            outcomes[i].result = StoreResult::NotStatistics;
            continue;
        }
        // The limit is an int, so the sizes that pass also fit the cast to int where the bytes are
        // bound.
        if (file.file.bytes.size() > largest) {
            outcomes[i].error = path_ + ": the file is too large to keep";
            outcomes[i].failure = Failure::Other;
            continue;
        }
        pending[i] = true;
    }
    // With nothing left to write, the write lock is never asked for.
    if (std::find(pending.begin(), pending.end(), true) == pending.end()) return result;

    try {
        // IMMEDIATE takes the write lock at once, so the digests and the next id read below cannot
        // be changed by another connection before the commit. If an exception leaves the block,
        // the destructor rolls back.
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        const std::int64_t now = NowUtc();
        SQLite::Statement find(*db_, kFindByDigest);
        SQLite::Statement findDeleted(*db_, "SELECT 1 FROM deleted_files WHERE digest = ?");
        SQLite::Statement forgetDeleted(*db_, "DELETE FROM deleted_files WHERE digest = ?");
        std::int64_t nextId = db_->execAndGet(kNextId).getInt64();
        SQLite::Statement insertFile(
            *db_,
            "INSERT INTO files (digest, name, modified, stored, kind, players, figures_version, "
            "id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        SQLite::Statement insertBytes(*db_,
                                      "INSERT INTO file_bytes (file_id, bytes) VALUES (?, ?)");
        SQLite::Statement insertSeat(*db_, std::string(kInsertSeat));
        TotalsAdder totals(*db_);
        Linker linker(*db_);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (!pending[i]) continue;
            const FileToStore& file = batch[i].file;
            const Digest& digest = batch[i].digest;
            // pending is set only where seats has a value.
            const std::vector<SeatFigures>& seats = *batch[i].seats;
            // Another copy of the program may have kept the same bytes since the check. What
            // fails from here on (a full disk, an error reading or writing) fails the batch.
            find.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
            const bool kept = find.executeStep();
            // The column has to be read before the reset, which gives up the row.
            const std::int64_t keptId = kept ? find.getColumn(0).getInt64() : 0;
            find.reset();
            // This also catches the same bytes twice in one batch: the second finds the row the
            // first has just inserted, though it is not committed yet.
            if (kept) {
                outcomes[i] = {StoreResult::KeptAlready, keptId, {}};
                continue;
            }
            // The player deleted these bytes: they stay out, unless asked for again.
            findDeleted.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
            const bool deleted = findDeleted.executeStep();
            findDeleted.reset();
            if (deleted && !file.again) {
                outcomes[i] = {StoreResult::Deleted, 0, {}};
                continue;
            }
            if (deleted) {
                forgetDeleted.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
                forgetDeleted.exec();
                forgetDeleted.reset();
            }
            const FileKind kind = KindOfName(file.name);
            insertFile.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
            insertFile.bind(2, file.name);
            insertFile.bind(3, file.modified);
            insertFile.bind(4, file.stored != 0 ? file.stored : now);
            insertFile.bind(5, std::string(KindText(kind)));
            insertFile.bind(6, static_cast<std::int64_t>(seats.size()));
            insertFile.bind(7, kFiguresVersion);
            // With nextId at 12, a file that brings id 20 moves it to 21, one that brings 5 leaves
            // it at 12, and one without an id takes 12 and moves it to 13.
            const std::int64_t id = file.id != 0 ? file.id : nextId;
            nextId = std::max(nextId, id + 1);
            insertFile.bind(8, id);
            insertFile.exec();
            insertFile.reset();
            insertBytes.bind(1, id);
            // SQLite reads the bytes straight from the batch, so they must stay in place until the
            // statement has run.
            insertBytes.bindNoCopy(2, file.bytes.data(), static_cast<int>(file.bytes.size()));
            insertBytes.exec();
            insertBytes.reset();
            InsertSeats(insertSeat, id, kind == FileKind::Game, seats);
            // Died files add nothing to the totals, but the linker is given files of either kind.
            if (kind == FileKind::Game) totals.Add(seats);
            linker.Add(id, kind, file.modified, file.name, batch[i].facts);
            outcomes[i] = {StoreResult::Added, id, {}};
        }
        // Totals and links are finished before the commit, so they are kept or rolled back along
        // with the files they come from.
        totals.Flush();
        linker.Finish();
        transaction.commit();
    } catch (const std::exception& e) {
        const StoreOutcome failed = Failed(e);
        result.error = failed.error;
        result.failure = failed.failure;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (!pending[i]) continue;
            // Added no longer holds after the rollback, and Failed without an error is the default
            // of a file the loop did not get to. Both take the batch's error.
            if (outcomes[i].result == StoreResult::Added ||
                (outcomes[i].result == StoreResult::Failed && outcomes[i].error.empty())) {
                outcomes[i] = failed;
            }
        }
    }
    return result;
}

}  // namespace tolvan::history
