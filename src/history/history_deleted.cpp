/*
 * Moves files between the kept tables and deleted_files, whose rows hold enough to store a file
 * again: digest, id, name, times and bytes. The files of one deletion share a number, and the
 * highest number present is the one LastDeleted reports and UndoDelete brings back, so repeated
 * undoing steps backwards through the deletions. Deleting and remembering each write in one
 * transaction, while undoing reads its rows first and leaves the writing to StorePrepared. The
 * writing methods ask RefuseWrite before they touch a table.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>
#include <vector>

#include "history/history.h"
#include "history/linking.h"
#include "history/sql_support.h"

// Deleting games, remembering what was deleted, and undoing a deletion.

namespace tolvan::history {

namespace {

// Copies the blob by its length, so zero bytes inside a file survive. The copy is needed because
// SQLite's pointer holds only until the statement steps on or is reset.
std::string BlobText(const SQLite::Column& column) {
    return {static_cast<const char*>(column.getBlob()),
            static_cast<std::size_t>(column.getBytes())};
}

}  // namespace

Answer<std::int64_t> History::DeleteGames(const std::vector<std::int64_t>& ids) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error, refused.failure)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        // Numbered under the write lock, so two programs deleting at once cannot take the same
        // number. An empty table gives 1; with 1 and 2 remembered the next is 3.
        const std::int64_t deletion =
            db_->execAndGet("SELECT COALESCE(max(deletion), 0) + 1 FROM deleted_files").getInt64();
        // Remembered with its bytes, so that the deletion can be undone.
        SQLite::Statement remember(
            *db_,
            "INSERT OR REPLACE INTO deleted_files "
            "(digest, file_id, name, modified, stored, deleted, deletion, bytes) "
            "SELECT f.digest, f.id, f.name, f.modified, f.stored, ?2, ?3, COALESCE(b.bytes, x'') "
            "FROM files f LEFT JOIN file_bytes b ON b.file_id = f.id WHERE f.id = ?1");
        // The seats go with the file, and their trigger takes them off the totals.
        SQLite::Statement drop(*db_, "DELETE FROM files WHERE id = ?");
        const std::int64_t now = NowUtc();
        std::int64_t deleted = 0;
        // The died files of a deleted end file that stay look for their game again.
        Linker linker(*db_);
        for (const std::int64_t id : ids) {
            linker.Forget(id);
            // This must run before the drop, as it selects from the row in files that the drop
            // removes.
            remember.bind(1, id);
            remember.bind(2, now);
            remember.bind(3, deletion);
            remember.exec();
            remember.reset();
            drop.bind(1, id);
            // Counts rows of files only, not what triggers remove. An unknown id adds 0, and so
            // does a repeated one: ids 7, 7 with file 7 kept give 1.
            deleted += drop.exec();
            drop.reset();
        }
        // Inside the transaction, so the new links and the deletion are committed together or not
        // at all.
        linker.Finish();
        transaction.commit();
        return deleted;
    });
}

Answer<LastDeletion> History::LastDeleted() {
    return Answered<LastDeletion>(path_, busyTimeoutMs_, [&] {
        // An aggregate gives one row even over nothing: with no deletion remembered the answer is
        // 0 files at time 0.
        SQLite::Statement last(*db_,
                               "SELECT count(*), COALESCE(max(deleted), 0) FROM deleted_files "
                               "WHERE deletion = (SELECT max(deletion) FROM deleted_files)");
        last.executeStep();
        return LastDeletion{last.getColumn(0).getInt64(), last.getColumn(1).getInt64()};
    });
}

Answer<std::int64_t> History::UndoDelete() {
    Answer<std::int64_t> answer;
    if (RefuseWrite(answer.error, answer.failure)) return answer;
    Answer<std::vector<PreparedFile>> read =
        Answered<std::vector<PreparedFile>>(path_, busyTimeoutMs_, [&] {
            SQLite::Statement rows(
                *db_,
                "SELECT digest, file_id, name, modified, stored, bytes, "
                "EXISTS (SELECT 1 FROM files WHERE id = d.file_id) FROM deleted_files d "
                "WHERE deletion = (SELECT max(deletion) FROM deleted_files) ORDER BY file_id");
            std::vector<PreparedFile> files;
            while (rows.executeStep()) {
                PreparedFile& file = files.emplace_back();
                // The remembered digest, which the store forgets.
                const SQLite::Column digest = rows.getColumn(0);
                file.digest =
                    DigestOfColumn(digest.getBlob(), digest.getBytes()).value_or(Digest{});
                // An id another file took meanwhile (a repair's, a copy's of an older program)
                // gives way to the next free one.
                file.file.id = rows.getColumn(6).getInt() != 0 ? 0 : rows.getColumn(1).getInt64();
                file.file.name = rows.getColumn(2).getString();
                file.file.modified = rows.getColumn(3).getInt64();
                file.file.stored = rows.getColumn(4).getInt64();
                file.file.bytes = BlobText(rows.getColumn(5));
                // Without this the store would answer Deleted, as the digest is still remembered
                // at this point.
                file.file.again = true;
            }
            return files;
        });
    if (!read.ok) {
        answer.error = read.error;
        answer.failure = read.failure;
        return answer;
    }
    // Having nothing to undo is a success, not an error.
    if (read.value.empty()) {
        answer.ok = true;
        return answer;
    }
    const BatchOutcome stored = StorePrepared(read.value);
    // Files can fail singly: of three, two Added and one Failed give the value 2 with ok false and
    // the first failure's error.
    for (const StoreOutcome& outcome : stored.files) {
        if (outcome.result == StoreResult::Added) ++answer.value;
        if (outcome.result == StoreResult::Failed && answer.error.empty()) {
            answer.error = outcome.error;
            answer.failure = outcome.failure;
        }
    }
    // An error of the whole batch means that none was added, so it overrides the count and any
    // single file's error.
    if (!stored.error.empty()) {
        answer.value = 0;
        answer.error = stored.error;
        answer.failure = stored.failure;
    }
    answer.ok = answer.error.empty();
    return answer;
}

Answer<std::int64_t> History::RememberDeleted(const std::vector<DeletedFile>& files) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error, refused.failure)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        // Two guards pass files over: NOT EXISTS those whose bytes are kept, OR IGNORE those that
        // clash with a remembered row, which stays as it was. The deletion numbers are taken as
        // given, so files deleted together can still be undone together.
        SQLite::Statement remember(
            *db_,
            "INSERT OR IGNORE INTO deleted_files "
            "(digest, file_id, name, modified, stored, deleted, deletion, bytes) "
            "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8 "
            "WHERE NOT EXISTS (SELECT 1 FROM files WHERE digest = ?1)");
        std::int64_t remembered = 0;
        for (const DeletedFile& deleted : files) {
            const Digest& digest = deleted.digest;
            remember.bind(1, digest.bytes.data(), static_cast<int>(digest.bytes.size()));
            remember.bind(2, deleted.file.id);
            remember.bind(3, deleted.file.name);
            remember.bind(4, deleted.file.modified);
            remember.bind(5, deleted.file.stored);
            remember.bind(6, deleted.deleted);
            remember.bind(7, deleted.deletion);
            // Bound without a copy, as the bytes belong to `files`, which outlives the exec below.
            remember.bindNoCopy(8, deleted.file.bytes.data(),
                                static_cast<int>(deleted.file.bytes.size()));
            // Adds 1 for a row inserted and 0 for one passed over.
            remembered += remember.exec();
            remember.reset();
        }
        transaction.commit();
        return remembered;
    });
}

}  // namespace tolvan::history
