#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <optional>

#include "history/game_figures.h"
#include "history/history.h"
#include "history/sql_support.h"

// Keeping files.

namespace tolvan::history {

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
        TotalsAdder totals(*db_);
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
            if (kind == FileKind::Game) totals.Add(seats);
            outcomes[i] = {StoreResult::Added, id, {}};
        }
        totals.Flush();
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

}  // namespace tolvan::history
