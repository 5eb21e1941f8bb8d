#include "history/linking.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text_decoding.h"

namespace tolvan::history {

namespace {

// A file of more players than this takes no part in linking: the game seats eight, and the
// keys of an end file are one for each time of death.
constexpr std::size_t kMostPlayersLinked = 64;

// The times under which an end file is found: each of its own, and 0 for a died file that
// sets none.
std::vector<std::int32_t> EndTimes(const std::vector<std::int32_t>& deaths) {
    std::vector<std::int32_t> times(deaths);
    times.push_back(0);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

}  // namespace

Linker::Linker(SQLite::Database& db)
    : db_(db),
      look_(db,
            "SELECT f.modified, x.names, x.deaths, COALESCE(x.game_id, 0) FROM file_facts x "
            "JOIN files f ON f.id = x.file_id WHERE x.file_id = ?"),
      insert_(db,
              "INSERT OR REPLACE INTO file_facts (file_id, names_key, names, deaths, last_death, "
              "alive, out_of_step, game_id, fallen_seat, notes) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)"),
      insertKey_(db,
                 "INSERT OR IGNORE INTO fall_keys (names_key, time, died, file_id) "
                 "VALUES (?, ?, ?, ?)"),
      dropKey_(db,
               "DELETE FROM fall_keys WHERE names_key = ? AND time = ? AND died = ? AND "
               "file_id = ?"),
      dropFacts_(db, "DELETE FROM file_facts WHERE file_id = ?"),
      forgotten_(db,
                 "SELECT x.names_key, x.deaths, x.last_death, f.kind FROM file_facts x "
                 "JOIN files f ON f.id = x.file_id WHERE x.file_id = ?"),
      linkedTo_(db, "SELECT file_id FROM file_facts WHERE game_id = ?"),
      keyed_(db, "SELECT file_id FROM fall_keys WHERE names_key = ? AND time = ? AND died = ?"),
      setGame_(db, "UPDATE file_facts SET game_id = ? WHERE file_id = ?") {}

void Linker::Forget(std::int64_t id) {
    forgotten_.bind(1, id);
    if (!forgotten_.executeStep()) {
        forgotten_.reset();
        return;
    }
    const std::int64_t key = forgotten_.getColumn(0).getInt64();
    const std::vector<std::int32_t> deaths = DeathsOfText(forgotten_.getColumn(1).getString());
    const std::int32_t last = forgotten_.getColumn(2).getInt();
    const bool died = KindFromText(forgotten_.getColumn(3).getString()) == FileKind::Died;
    forgotten_.reset();
    const auto dropKey = [&](std::int32_t time) {
        dropKey_.bind(1, key);
        dropKey_.bind(2, time);
        dropKey_.bind(3, died ? 1 : 0);
        dropKey_.bind(4, id);
        dropKey_.exec();
        dropKey_.reset();
    };
    if (died) {
        dropKey(last);
    } else {
        for (const std::int32_t time : EndTimes(deaths)) dropKey(time);
        linkedTo_.bind(1, id);
        while (linkedTo_.executeStep()) search_.insert(linkedTo_.getColumn(0).getInt64());
        linkedTo_.reset();
        ends_.erase(std::remove(ends_.begin(), ends_.end(), id), ends_.end());
    }
    dropFacts_.bind(1, id);
    dropFacts_.exec();
    dropFacts_.reset();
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
    const std::string names = NamesText(known.facts.names);
    const std::int64_t key = NamesKey(names);
    const std::int32_t last = LastDeath(known.facts.deaths);
    const bool died = kind == FileKind::Died;
    insert_.bind(1, id);
    insert_.bind(2, key);
    insert_.bind(3, names);
    insert_.bind(4, DeathsText(known.facts.deaths));
    insert_.bind(5, last);
    insert_.bind(6, static_cast<std::int64_t>(
                        std::count(known.facts.deaths.begin(), known.facts.deaths.end(), 0)));
    insert_.bind(7, facts.outOfStep);
    // A kept file's name is the platform's own; read as the games list shows it.
    std::string name;
    if (died) platform::AppendDecodedText(name, fileName);
    insert_.bind(8, died ? FallenSeat(facts, name) : 0);
    insert_.bind(9, static_cast<std::int64_t>(died ? OwnNotes(facts, name) : 0u));
    insert_.exec();
    insert_.reset();
    if (facts.players.empty() || facts.players.size() > kMostPlayersLinked) return;
    const auto addKey = [&](std::int32_t time) {
        insertKey_.bind(1, key);
        insertKey_.bind(2, time);
        insertKey_.bind(3, died ? 1 : 0);
        insertKey_.bind(4, id);
        insertKey_.exec();
        insertKey_.reset();
    };
    if (died) {
        addKey(last);
        search_.insert(id);
    } else {
        for (const std::int32_t time : EndTimes(known.facts.deaths)) addKey(time);
        ends_.push_back(id);
    }
    known_[id] = std::move(known);
}

const Linker::Known* Linker::Look(std::int64_t id) {
    if (const auto found = known_.find(id); found != known_.end()) return &found->second;
    look_.bind(1, id);
    const Known* known = nullptr;
    if (look_.executeStep()) {
        Known& read = known_[id];
        read.modified = look_.getColumn(0).getInt64();
        read.facts.names = NamesOfText(look_.getColumn(1).getString());
        read.facts.deaths = DeathsOfText(look_.getColumn(2).getString());
        read.game = look_.getColumn(3).getInt64();
        known = &read;
    }
    look_.reset();
    return known;
}

std::int64_t Linker::Search(const Known& died) {
    const std::string names = NamesText(died.facts.names);
    keyed_.bind(1, NamesKey(names));
    keyed_.bind(2, LastDeath(died.facts.deaths));
    keyed_.bind(3, 0);
    std::vector<std::int64_t> ends;
    while (keyed_.executeStep()) ends.push_back(keyed_.getColumn(0).getInt64());
    keyed_.reset();
    std::optional<EndCandidate> best;
    for (const std::int64_t end : ends) {
        const Known* candidate = Look(end);
        if (candidate == nullptr || !BelongsTo(died.facts, candidate->facts)) continue;
        const EndCandidate here{end, candidate->modified};
        if (!best || Nearer(died.modified, here, *best)) best = here;
    }
    return best ? best->id : 0;
}

void Linker::SetGame(std::int64_t died, std::int64_t game) {
    if (game == 0) {
        setGame_.bind(1);
    } else {
        setGame_.bind(1, game);
    }
    setGame_.bind(2, died);
    setGame_.exec();
    setGame_.reset();
    if (const auto found = known_.find(died); found != known_.end()) found->second.game = game;
}

void Linker::Finish() {
    for (const std::int64_t id : search_) {
        // What Look gives stays in place as it reads more.
        const Known* died = Look(id);
        if (died != nullptr) SetGame(id, Search(*died));
    }
    for (const std::int64_t end : ends_) {
        const Known* found = Look(end);
        if (found == nullptr) continue;
        const Known& known = *found;
        const std::string names = NamesText(known.facts.names);
        const std::int64_t key = NamesKey(names);
        std::vector<std::int64_t> died;
        for (const std::int32_t time : EndTimes(known.facts.deaths)) {
            keyed_.bind(1, key);
            keyed_.bind(2, time);
            keyed_.bind(3, 1);
            while (keyed_.executeStep()) died.push_back(keyed_.getColumn(0).getInt64());
            keyed_.reset();
        }
        for (const std::int64_t id : died) {
            if (search_.count(id) != 0) continue;  // it has looked at every end file already
            const Known* file = Look(id);
            if (file == nullptr || !BelongsTo(file->facts, known.facts)) continue;
            const std::int64_t modified = file->modified;
            const std::int64_t current = file->game;
            if (current != 0) {
                const Known* linked = Look(current);
                if (linked != nullptr &&
                    !Nearer(modified, {end, known.modified}, {current, linked->modified})) {
                    continue;
                }
            }
            SetGame(id, end);
        }
    }
    search_.clear();
    ends_.clear();
}

}  // namespace tolvan::history
