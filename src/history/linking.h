#pragma once

// Keeps each kept file's facts and each died file's link to the end file it belongs to, by
// the rules of died_links.h, inside the caller's transaction. The links are the same whatever
// order the files came in: a died file takes, of every kept end file it belongs to, the nearest
// (Nearer), so a file kept later changes a link only to itself, and a file that leaves sends
// the died files of its game looking again. A file is found by its names and its first fall,
// which a died file and the end file of its game share (BelongsTo).

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "history/died_links.h"
#include "history/game_figures.h"
#include "stats/game_facts.h"

namespace tolvan::history {

class Linker {
  public:
    explicit Linker(SQLite::Database& db);

    // A kept file about to leave the history, or to have its facts made anew: its facts go,
    // and the died files of an end file look for their game again at Finish.
    void Forget(std::int64_t id);
    // The facts of a file just kept (its row in `files` is there). They are written at
    // Finish, with the file's game.
    void Add(std::int64_t id, FileKind kind, std::int64_t modified, std::string_view fileName,
             const stats::GameFacts& facts);
    // Links what the files added and forgotten call for, and writes the facts added.
    void Finish();

  private:
    struct Known {
        std::int64_t modified = 0;
        LinkFacts facts;
        std::int64_t game = 0;  // a died file's end file, 0 for none
    };
    // What Add keeps of a file until Finish writes it.
    struct Added {
        std::int64_t id = 0;
        std::int64_t key = 0;
        std::string names;
        std::string deaths;
        std::int32_t first = 0;
        std::int32_t last = 0;
        std::int64_t alive = 0;
        std::string outOfStep;
        bool died = false;
        int fallen = 0;
        unsigned notes = 0;
    };
    // Names key, first fall, died.
    using Key = std::tuple<std::int64_t, std::int32_t, bool>;

    // A kept file's facts, read once a batch; none when it has none.
    const Known* Look(std::int64_t id);
    // The files under a key: those of the history, and those added now; each once, by id.
    std::vector<std::int64_t> Keyed(const Key& key);
    // The nearest end file the died file belongs to, of those kept; 0 for none.
    std::int64_t Search(const Known& died);
    void SetGame(std::int64_t died, std::int64_t game);
    SQLite::Statement& Prepared(std::optional<SQLite::Statement>& statement, const char* sql);

    SQLite::Database& db_;
    // Made when first wanted: a deletion needs few of them.
    std::optional<SQLite::Statement> look_;
    std::optional<SQLite::Statement> insert_;
    std::optional<SQLite::Statement> dropFacts_;
    std::optional<SQLite::Statement> forgotten_;
    std::optional<SQLite::Statement> linkedTo_;
    std::optional<SQLite::Statement> keyed_;
    std::optional<SQLite::Statement> setGame_;
    std::map<std::int64_t, Known> known_;
    std::vector<Added> added_;                     // in the order of Add
    std::set<std::int64_t> addedIds_;              // the same, by id
    std::multimap<Key, std::int64_t> addedByKey_;  // the same, those that may link
    std::set<std::int64_t> search_;                // died files that look for their game afresh
    std::vector<std::int64_t> ends_;               // end files added, in order
};

}  // namespace tolvan::history
