#pragma once

// Keeps each kept file's facts and each died file's link to the end file it belongs to, by
// the rules of died_links.h, inside the caller's transaction. The links are the same whatever
// order the files came in: a died file takes, of every kept end file it belongs to, the nearest
// (Nearer), so a file kept later changes a link only to itself, and a file that leaves sends
// the died files of its game looking again.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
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
    // The facts of a file just kept (its row in `files` is there).
    void Add(std::int64_t id, FileKind kind, std::int64_t modified, std::string_view fileName,
             const stats::GameFacts& facts);
    // Links what the files added and forgotten call for.
    void Finish();

  private:
    struct Known {
        std::int64_t modified = 0;
        LinkFacts facts;
        std::int64_t game = 0;  // a died file's end file, 0 for none
    };
    // A kept file's facts, read once a batch; none when it has none.
    const Known* Look(std::int64_t id);
    // The nearest end file the died file belongs to, of those kept; 0 for none.
    std::int64_t Search(const Known& died);
    void SetGame(std::int64_t died, std::int64_t game);

    SQLite::Database& db_;
    SQLite::Statement look_;
    SQLite::Statement insert_;
    SQLite::Statement insertKey_;
    SQLite::Statement dropKey_;
    SQLite::Statement dropFacts_;
    SQLite::Statement forgotten_;
    SQLite::Statement linkedTo_;
    SQLite::Statement keyed_;
    SQLite::Statement setGame_;
    std::map<std::int64_t, Known> known_;
    std::set<std::int64_t> search_;   // died files that look for their game afresh
    std::vector<std::int64_t> ends_;  // end files added, in order
};

}  // namespace tolvan::history
