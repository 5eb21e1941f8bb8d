/*
 * Works out which end file a died file belongs to and stores that link with the file's facts in
 * `file_facts`. Forget and Add mostly collect work: died files to search afresh, end files just
 * added, and rows to insert. Finish then does it in three steps: the searches, the offer of new
 * end files to died files already linked or waiting, and the inserts. Candidates come from Keyed,
 * which joins table rows with rows not yet written, and their facts from Look, whose cache
 * `known_` also carries the links as they change.
 */
#include "history/linking.h"

#include <algorithm>
#include <string>

#include "platform/text_decoding.h"

namespace tolvan::history {

namespace {

// A file of more players than this takes no part in linking: the game seats eight.
constexpr std::size_t kMostPlayersLinked = 64;

}  // namespace

// The reference is kept, and the statements are made on it later, so the database must outlive the
// Linker.
Linker::Linker(SQLite::Database& db) : db_(db) {}

// The SQL text counts only on the first call for a slot, so a slot must always be given the same
// text. Statements are reused, so callers reset them after use; a reset keeps the old bindings.
SQLite::Statement& Linker::Prepared(std::optional<SQLite::Statement>& statement, const char* sql) {
    if (!statement) statement.emplace(db_, sql);
    return *statement;
}

// The query joins `files`, so the file's row there must still exist when this is called, or
// nothing is undone. Rows waiting in `added_` are not touched: to make facts anew, Forget comes
// before Add.
void Linker::Forget(std::int64_t id) {
    SQLite::Statement& forgotten =
        Prepared(forgotten_,
                 "SELECT f.kind FROM file_facts x JOIN files f ON f.id = x.file_id "
                 "WHERE x.file_id = ?");
    forgotten.bind(1, id);
    const bool found = forgotten.executeStep();
    const bool died = found && KindFromText(forgotten.getColumn(0).getString()) == FileKind::Died;
    forgotten.reset();
    if (!found) return;
    // The ids of the died files must be gathered here: their `game_id` still names this file, and
    // Finish overwrites it with the new game or NULL.
    if (!died) {
        SQLite::Statement& linkedTo =
            Prepared(linkedTo_, "SELECT file_id FROM file_facts WHERE game_id = ?");
        linkedTo.bind(1, id);
        while (linkedTo.executeStep()) search_.insert(linkedTo.getColumn(0).getInt64());
        linkedTo.reset();
    }
    SQLite::Statement& drop = Prepared(dropFacts_, "DELETE FROM file_facts WHERE file_id = ?");
    drop.bind(1, id);
    drop.exec();
    drop.reset();
    // An earlier Forget of its end file may have put this died file in the search, and it now
    // leaves itself.
    search_.erase(id);
    known_.erase(id);
    // Those of its died files that stay find it gone.
    for (auto& [other, known] : known_) {
        if (known.game == id) known.game = 0;
    }
}

void Linker::Add(std::int64_t id, FileKind kind, std::int64_t modified, std::string_view fileName,
                 const stats::GameFacts& facts) {
    Known known{modified, LinkFactsOf(facts), 0};
    Added& row = added_.emplace_back();
    row.id = id;
    row.names = NamesText(known.facts.names);
    row.key = NamesKey(row.names);
    row.deaths = DeathsText(known.facts.deaths);
    row.first = FirstDeath(known.facts.deaths);
    row.last = LastDeath(known.facts.deaths);
    // A death of 0 means the seat did not fall: deaths of 0, 310, 0, 275 give 2 alive.
    row.alive = std::count(known.facts.deaths.begin(), known.facts.deaths.end(), 0);
    row.outOfStep = facts.outOfStep;
    row.died = kind == FileKind::Died;
    if (row.died) {
        // A kept file's name is the platform's own; read as the games list shows it.
        std::string name;
        platform::AppendDecodedText(name, fileName);
        row.fallen = FallenSeat(facts, name);
        row.notes = OwnNotes(facts, name);
    }
    addedIds_.insert(id);
    // A file without a fall holds none to find its game by; nor one of more players than a
    // game seats.
    if (row.first == 0 || facts.players.size() > kMostPlayersLinked) return;
    // The kind is part of the key, so a died file's search meets end files alone, and a new end
    // file meets died files alone.
    addedByKey_.emplace(Key{row.key, row.first, row.died}, id);
    if (row.died) {
        search_.insert(id);
    } else {
        ends_.push_back(id);
    }
    known_[id] = std::move(known);
}

// The pointer leads into `known_` and holds until that entry is erased by Forget. A file without
// facts gives null and is not remembered, so it is asked for again next time.
const Linker::Known* Linker::Look(std::int64_t id) {
    if (const auto found = known_.find(id); found != known_.end()) return &found->second;
    SQLite::Statement& look =
        Prepared(look_,
                 "SELECT f.modified, x.names, x.deaths, COALESCE(x.game_id, 0) "
                 "FROM file_facts x JOIN files f ON f.id = x.file_id WHERE x.file_id = ?");
    look.bind(1, id);
    const Known* known = nullptr;
    if (look.executeStep()) {
        Known& read = known_[id];
        read.modified = look.getColumn(0).getInt64();
        read.facts.names = NamesOfText(look.getColumn(1).getString());
        read.facts.deaths = DeathsOfText(look.getColumn(2).getString());
        read.game = look.getColumn(3).getInt64();
        known = &read;
    }
    look.reset();
    return known;
}

// The key only narrows the choice, so both callers still test BelongsTo. The ids are collected
// before returning, which leaves the statement free and lets callers update the table while they
// walk the list.
std::vector<std::int64_t> Linker::Keyed(const Key& key) {
    SQLite::Statement& keyed =
        Prepared(keyed_,
                 "SELECT file_id FROM file_facts WHERE names_key = ? AND first_death = ? "
                 "AND died = ?");
    keyed.bind(1, std::get<0>(key));
    keyed.bind(2, std::get<1>(key));
    keyed.bind(3, std::get<2>(key) ? 1 : 0);
    std::vector<std::int64_t> ids;
    while (keyed.executeStep()) ids.push_back(keyed.getColumn(0).getInt64());
    keyed.reset();
    const auto [from, to] = addedByKey_.equal_range(key);
    for (auto added = from; added != to; ++added) ids.push_back(added->second);
    // Table ids 7 and 9 with added ids 12 and 9 come out as 7, 9, 12.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Goes through all end files under the died file's key; the first that belongs is taken outright,
// and a later one replaces it only when Nearer says so.
std::int64_t Linker::Search(const Known& died) {
    const Key key{NamesKey(NamesText(died.facts.names)), FirstDeath(died.facts.deaths), false};
    std::optional<EndCandidate> best;
    for (const std::int64_t end : Keyed(key)) {
        // What Look gives stays in place as it reads more.
        const Known* candidate = Look(end);
        if (candidate == nullptr || !BelongsTo(died.facts, candidate->facts)) continue;
        const EndCandidate here{end, candidate->modified};
        if (!best || Nearer(died.modified, here, *best)) best = here;
    }
    return best ? best->id : 0;
}

void Linker::SetGame(std::int64_t died, std::int64_t game) {
    // The cached link must follow the change, since Finish compares later end files with it and
    // takes the game of an added row from it.
    if (const auto found = known_.find(died); found != known_.end()) found->second.game = game;
    // A file added now is written with its game at the end.
    if (addedIds_.count(died) != 0) return;
    SQLite::Statement& set =
        Prepared(setGame_, "UPDATE file_facts SET game_id = ? WHERE file_id = ?");
    // No game is stored as NULL, which Look turns back into 0. It must be bound explicitly, or the
    // game of the previous call would still be bound.
    if (game == 0) {
        set.bind(1);
    } else {
        set.bind(1, game);
    }
    set.bind(2, died);
    set.exec();
    set.reset();
}

// The searches come first and see the new end files too, through Keyed. The inserts come last,
// when the links are settled.
void Linker::Finish() {
    for (const std::int64_t id : search_) {
        const Known* died = Look(id);
        if (died != nullptr) SetGame(id, Search(*died));
    }
    for (const std::int64_t end : ends_) {
        const Known* found = Look(end);
        if (found == nullptr) continue;
        const Known& known = *found;
        const Key key{NamesKey(NamesText(known.facts.names)), FirstDeath(known.facts.deaths), true};
        for (const std::int64_t id : Keyed(key)) {
            if (search_.count(id) != 0) continue;  // it has looked at every end file already
            const Known* file = Look(id);
            if (file == nullptr || !BelongsTo(file->facts, known.facts)) continue;
            // A died file without a game takes the new end file at once. One linked to 3, with 8
            // and 9 added, weighs 8 against 3, then 9 against the winner, because SetGame has
            // updated the cached link in between.
            if (file->game != 0) {
                const Known* linked = Look(file->game);
                // When the linked file has no facts to compare, the new end file takes its place.
                if (linked != nullptr && !Nearer(file->modified, {end, known.modified},
                                                 {file->game, linked->modified})) {
                    continue;
                }
            }
            SetGame(id, end);
        }
    }
    if (!added_.empty()) {
        SQLite::Statement& insert = Prepared(
            insert_,
            "INSERT INTO file_facts (file_id, names_key, names, deaths, first_death, last_death, "
            "alive, out_of_step, died, game_id, fallen_seat, notes) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Added& row : added_) {
            const auto known = known_.find(row.id);
            // A file that Add kept out of linking has no cached entry here and is written without
            // a game.
            const std::int64_t game = known != known_.end() ? known->second.game : 0;
            insert.bind(1, row.id);
            insert.bind(2, row.key);
            insert.bind(3, row.names);
            insert.bind(4, row.deaths);
            insert.bind(5, row.first);
            insert.bind(6, row.last);
            insert.bind(7, row.alive);
            insert.bind(8, row.outOfStep);
            insert.bind(9, row.died ? 1 : 0);
            if (game == 0) {
                insert.bind(10);
            } else {
                insert.bind(10, game);
            }
            insert.bind(11, row.fallen);
            insert.bind(12, static_cast<std::int64_t>(row.notes));
            insert.exec();
            insert.reset();
        }
    }
    // The batch's lists are emptied so that the next Finish does not insert these rows again;
    // `known_` and the prepared statements stay for further use.
    added_.clear();
    addedIds_.clear();
    addedByKey_.clear();
    search_.clear();
    ends_.clear();
}

}  // namespace tolvan::history
