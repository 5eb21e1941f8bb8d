#pragma once

// The way out of a damaged history: a new history of every kept file whose bytes can still be
// read, with the joined names, put in the damaged one's place; the damaged file stays beside
// it under a dated name.

#include <cstdint>
#include <string>
#include <vector>

#include "history/history_types.h"
#include "history/soundness.h"
#include "platform/history_files.h"

namespace tolvan::history {

struct RepairOutcome {
    std::int64_t files = 0;  // kept files in the new history
    std::int64_t joins = 0;  // joined names carried over
    // Files whose bytes could be read but whose row could not: kept as "recovered-ID.txt"
    // ("recovered-ID_DIED_STATS.txt" where their seats say they were died files), modified when
    // the index of times still says, else at the time of the repair, and stored then.
    std::int64_t nameless = 0;
    // Files whose bytes differ from the digest they were kept with: kept as
    // "damaged-ID-NAME", with their times, by their id and former name.
    std::vector<AlteredFile> altered;
    std::string keptAs;  // the damaged file's new name
    // A repair that failed once the damaged file was set aside: some of its parts could not go
    // back to its name, and the error says which.
    bool leftAside = false;
};

// Repairs the history at `path` whether it is damaged or not; nothing is written into it, and
// a file that is no SQLite database at all is left as it is.
[[nodiscard]] Answer<RepairOutcome> RepairHistory(const std::string& path,
                                                  const platform::HistoryFiles& files);

// "PATH.damaged-YYYYMMDD-HHMMSS" for a time in UTC seconds since 1970.
[[nodiscard]] std::string DamagedName(const std::string& path, std::int64_t utcSeconds);

}  // namespace tolvan::history
