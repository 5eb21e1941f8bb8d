#pragma once

// Keeping many statistics files at once: files named directly, and the text files of folders
// with all their subfolders.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "history/history.h"
#include "platform/history_files.h"

namespace tolvan::history {

struct ImportCounts {
    std::int64_t seen = 0;  // files read or tried
    std::int64_t added = 0;
    std::int64_t keptAlready = 0;
    std::int64_t notStatistics = 0;
    std::int64_t unreadable = 0;  // files (and folders) that could not be read
    // Statistics files the player deleted from the history earlier, left out again.
    std::int64_t deleted = 0;
    std::int64_t addedDied = 0;  // of the files added, those of a defeated player (`died`)
};

struct ImportOutcome {
    ImportCounts counts;
    std::vector<std::string> unreadable;  // "name: why", one per file or folder
    // "name: not a statistics file (why)" of each file passed over unread: too large, or no
    // regular file (a pipe, a device); counted among the files that are not statistics files.
    std::vector<std::string> passedOver;
    // The path of each file left out as the player deleted it from the history earlier.
    std::vector<std::string> deleted;
    std::string error;  // the history failed, so the import stopped: why
    bool cancelled = false;
};

// Told how far the import has come after every file; returns false to stop it. What was
// kept until then stays kept.
using ImportProgress = std::function<bool(const ImportCounts&)>;

// The files are kept in batches, each one short transaction: another copy of the program
// storing at the same moment waits at most one batch, and an import that is cut short keeps
// every batch before it (the next import finds those kept already). A batch writes every page
// of the indexes by digest, by name and by fall that it touches, and their keys land anywhere
// in them: a quarter as many batches as at 256 files make a large import a tenth faster.
struct ImportBatching {
    std::size_t files = 1024;
    std::size_t bytes = std::size_t{16} << 20;
    std::chrono::milliseconds time{250};
};

// A folder gives every file below it whose name ends in ".txt" in any case (other files
// pass silently); a file named directly is taken whatever its name. The files are read on a
// thread of the import's own, which alone uses `files` until the import returns; `progress`
// is told on the caller's thread. A file the player deleted from the history earlier is left
// out and counted, unless `again`: then it is kept again, and its deletion forgotten.
[[nodiscard]] ImportOutcome Import(History& history, const platform::HistoryFiles& files,
                                   const std::vector<std::string>& paths,
                                   const ImportProgress& progress = {},
                                   const ImportBatching& batching = {}, bool again = false);

}  // namespace tolvan::history
