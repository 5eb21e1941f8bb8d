#pragma once

// The layout of the history database and the steps that bring an older one up to date. The
// version stands in the file's PRAGMA user_version; 0 is a new, empty file.

#include <span>
#include <string_view>

namespace SQLite {
class Database;
}

namespace tolvan::history {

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
