#pragma once

// The layout of the history database and the steps that bring an older one up to date. The
// version stands in the file's PRAGMA user_version; 0 is a new, empty file.

#include <cstdint>
#include <span>
#include <string_view>

namespace SQLite {
class Database;
}

namespace tolvan::history {

// The page size of a new file. Most of a history is the stored files' bytes, a few kB each:
// pages of 32 KiB hold several of them whole, where pages of 4 KiB spread each over a page and
// an overflow page, so a large import writes an eighth of the pages, in an eighth of the
// calls. Larger pages gain little more, and an empty history is already fifteen of them. A
// file made with another page size keeps its own: changing it means leaving WAL mode and
// rewriting the whole file (VACUUM) with no other program open on it and as much free disk
// again, for a gain only a large import would see.
inline constexpr int kPageSize = 32768;

// How large the write-ahead log grows before it is copied into the file.
inline constexpr std::int64_t kWalBytes = std::int64_t{16} << 20;

struct SchemaStep {
    int to;                // the version the step leads to, from the one before it
    std::string_view sql;  // statements run in one transaction
};

// The steps in order: steps[i] leads from version i to i + 1.
[[nodiscard]] std::span<const SchemaStep> SchemaSteps();

// The version this program writes; a database of a higher one is only read.
[[nodiscard]] int CurrentSchemaVersion();

[[nodiscard]] int SchemaVersionOf(SQLite::Database& db);

// Runs the steps from the database's version up to `target` (default: the current one), each
// in its own transaction with its new version, so a step that fails leaves the version before.
void UpgradeSchema(SQLite::Database& db, int target = -1);

}  // namespace tolvan::history
