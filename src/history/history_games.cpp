#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "history/died_links.h"
#include "history/history.h"
#include "history/sql_support.h"
#include "platform/text_decoding.h"

// The games list and a game's bytes.

namespace tolvan::history {

namespace {

void BindNames(SQLite::Statement& statement, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        statement.bind(static_cast<int>(i + 1), names[i]);
    }
}

// A page narrowed to a player is found one of two ways: by gathering the player's k files and
// sorting them, about k steps for every page; or by walking all n files newest first through
// their index and looking each up in the seats until the page is full, about
// (offset + limit) * n / k steps of half the cost. The walk wins for a player of many games;
// the gathering for a rare name or a name of no game, where the walk would pass every file.
bool WalkTheFiles(SQLite::Database& db, const std::vector<std::string>& names,
                  const GameQuery& query) {
    if (query.limit < 0) return false;  // every row is wanted, so every one is sorted anyway
    const double wanted = static_cast<double>(std::max<std::int64_t>(query.offset, 0)) +
                          static_cast<double>(query.limit);
    const std::int64_t files = db.execAndGet("SELECT count(*) FROM files").getInt64();
    const double enough = std::ceil(std::sqrt(wanted * static_cast<double>(files) / 2));
    if (enough > static_cast<double>(files)) return false;
    // The player's seats, counted only as far as needed: close enough to the files.
    const int limit = static_cast<int>(names.size()) + 1;
    SQLite::Statement count(db, "SELECT count(*) FROM (" + PlayerSeats(names.size()) + " LIMIT ?" +
                                    std::to_string(limit) + ")");
    BindNames(count, names);
    count.bind(limit, static_cast<std::int64_t>(enough));
    count.executeStep();
    return static_cast<double>(count.getColumn(0).getInt64()) >= enough;
}

constexpr std::string_view kGameColumns =
    "SELECT id, kind, name, modified, stored, players, x.last_death, x.alive, x.out_of_step, "
    "x.game_id, x.fallen_seat, x.notes, x.names_key, x.names, x.deaths "
    "FROM files LEFT JOIN file_facts x ON x.file_id = files.id";
constexpr std::string_view kGameNames =
    "SELECT name, survived FROM seats WHERE file_id = ? ORDER BY seat";

// What file_facts holds of one file, as the list reads it.
struct RowFacts {
    bool known = false;  // the file has facts (every file of this layout has)
    std::int32_t lastDeath = 0;
    std::int64_t alive = 0;
    std::string_view outOfStep;
    std::int64_t game = 0;
    int fallen = 0;
    unsigned notes = 0;
};

// The facts on the row, with what a died file's place says of its own.
void ApplyFacts(const RowFacts& facts, GameRow& game) {
    game.lastDeath = facts.lastDeath;
    game.someAlive = facts.alive > 0;
    game.outOfStep.assign(facts.outOfStep);
    game.fallenSeat = facts.fallen;
    game.noteFile = 0;
    if (game.kind == FileKind::Game) {
        game.game = game.id;
        game.notes = 0;
        return;
    }
    game.game = facts.game;
    game.notes = facts.notes | (facts.game == 0 && facts.known ? kInProgress : 0u);
}

// What a died file's place says of it beside the other files, found a row at a time: a fall
// another file, kept before it, holds; an end file of its players that ends before its fall.
class PlaceNotes {
  public:
    explicit PlaceNotes(SQLite::Database& db)
        : sameFall_(db,
                    "SELECT min(file_id) FROM file_facts WHERE game_id = ? AND fallen_seat = ? "
                    "AND file_id < ?"),
          // An end file that a died file's falls come after gives its first fall first too,
          // or gives none (FallsAfterTheEnd): so it is found by names and first fall.
          ends_(db,
                "SELECT x.file_id, f.modified, x.names, x.deaths FROM file_facts x "
                "JOIN files f ON f.id = x.file_id "
                "WHERE x.names_key = ?1 AND x.first_death IN (?2, 0) AND x.died = 0") {}

    void Add(GameRow& game, std::int64_t key, std::string_view names, std::string_view deaths) {
        if (game.kind != FileKind::Died) return;
        if (game.game != 0 && game.fallenSeat != 0) {
            sameFall_.bind(1, game.game);
            sameFall_.bind(2, game.fallenSeat);
            sameFall_.bind(3, game.id);
            if (sameFall_.executeStep() && !sameFall_.getColumn(0).isNull()) {
                game.notes |= kSameFall;
                game.noteFile = sameFall_.getColumn(0).getInt64();
            }
            sameFall_.reset();
            return;
        }
        if (game.game != 0 || (game.notes & kInProgress) == 0) return;
        const LinkFacts died{NamesOfText(names), DeathsOfText(deaths)};
        ends_.bind(1, key);
        ends_.bind(2, FirstDeath(died.deaths));
        std::optional<EndCandidate> nearest;
        while (ends_.executeStep()) {
            const LinkFacts end{NamesOfText(ends_.getColumn(2).getString()),
                                DeathsOfText(ends_.getColumn(3).getString())};
            if (!FallsAfterTheEnd(died, end)) continue;
            const EndCandidate here{ends_.getColumn(0).getInt64(), ends_.getColumn(1).getInt64()};
            if (!nearest || Nearer(game.modified, here, *nearest)) nearest = here;
        }
        ends_.reset();
        if (nearest) {
            game.notes |= kAfterTheEnd;
            game.noteFile = nearest->id;
        }
    }

  private:
    SQLite::Statement sameFall_;
    SQLite::Statement ends_;
};

std::string_view TextOf(SQLite::Statement& statement, int column) {
    const SQLite::Column value = statement.getColumn(column);
    const char* text = value.getText();
    return {text, static_cast<std::size_t>(value.getBytes())};
}

// The row of kGameColumns at which `list` stands, its names found through `names` (kGameNames).
void ReadGame(SQLite::Statement& list, SQLite::Statement& names, PlaceNotes& notes, GameRow& game) {
    game.id = list.getColumn(0).getInt64();
    game.kind = KindFromText(list.getColumn(1).getString()).value_or(FileKind::Game);
    // A kept file's name is the platform's own (bytes on Linux, made from UTF-16 on Windows)
    // and is kept as it was; shown, it is read as the tables read a file's text.
    game.name.clear();
    platform::AppendDecodedText(game.name, TextOf(list, 2));
    game.modified = list.getColumn(3).getInt64();
    game.stored = list.getColumn(4).getInt64();
    game.players = list.getColumn(5).getInt();
    RowFacts facts;
    facts.known = !list.getColumn(6).isNull();
    facts.lastDeath = list.getColumn(6).getInt();
    facts.alive = list.getColumn(7).getInt64();
    facts.outOfStep = TextOf(list, 8);
    facts.game = list.getColumn(9).getInt64();
    facts.fallen = list.getColumn(10).getInt();
    facts.notes = static_cast<unsigned>(list.getColumn(11).getInt64());
    ApplyFacts(facts, game);
    notes.Add(game, list.getColumn(12).getInt64(), TextOf(list, 13), TextOf(list, 14));
    game.names.clear();
    game.survivors.clear();
    names.bind(1, game.id);
    while (names.executeStep()) {
        game.names.push_back(names.getColumn(0).getString());
        if (game.kind == FileKind::Game && names.getColumn(1).getInt() != 0) {
            game.survivors.push_back(game.names.back());
        }
    }
    names.reset();
}

// A statement stepped through SQLite's own calls: over a hundred thousand rows the
// wrapper's columns, each holding the statement shared, cost as much as the reading itself.
class Scan {
  public:
    Scan(SQLite::Database& db, const char* sql) : db_(db.getHandle()) {
        const int prepared = sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr);
        if (prepared != SQLITE_OK) throw SQLite::Exception(db_, prepared);
    }
    ~Scan() { sqlite3_finalize(statement_); }
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // Whether there is a row; a damaged page met on the way is thrown, as the wrapper throws.
    bool Step() {
        const int stepped = sqlite3_step(statement_);
        if (stepped == SQLITE_ROW) return true;
        if (stepped == SQLITE_DONE) return false;
        throw SQLite::Exception(db_, stepped);
    }
    [[nodiscard]] std::int64_t Int(int column) const {
        return sqlite3_column_int64(statement_, column);
    }
    [[nodiscard]] std::string_view Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        if (text == nullptr) return {};
        return {reinterpret_cast<const char*>(text),
                static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Every kept file, as the list of all of them is ordered. The files and their seats are each
// read once in the order of their keys, side by side, and sorted here: walked through the
// index of times, every file and then its seats would be looked up one at a time, which
// takes several times as long over a hundred thousand games.
std::int64_t ForEveryGame(SQLite::Database& db, const std::function<bool(const GameRow&)>& row) {
    // A text held in `text`.
    struct Held {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct HeldFile {
        std::int64_t id = 0;
        std::int64_t modified = 0;
        std::int64_t stored = 0;
        int players = 0;
        FileKind kind = FileKind::Game;
        Held name;
        std::size_t firstSeat = 0;  // in `seats`
        std::size_t endSeat = 0;
        RowFacts facts;
        Held outOfStep;
        std::int64_t key = 0;
        std::int32_t firstDeath = 0;
        std::int64_t noteFile = 0;
        unsigned placeNotes = 0;
    };
    struct HeldSeat {
        Held name;
        bool survived = false;
    };
    std::string text;
    const auto hold = [&](std::string_view part) {
        const Held held{text.size(), part.size()};
        text += part;
        return held;
    };
    const auto holdFileName = [&](std::string_view name) {
        Held held{text.size(), 0};
        platform::AppendDecodedText(text, name);
        held.size = text.size() - held.at;
        return held;
    };
    // Room for all of them at once, as they are counted in a moment through the smallest
    // index: growing a list a hundred thousand long step by step copies it again and again.
    std::vector<HeldFile> files;
    std::vector<HeldSeat> seats;
    files.reserve(static_cast<std::size_t>(db.execAndGet("SELECT count(*) FROM files").getInt64()));
    seats.reserve(static_cast<std::size_t>(db.execAndGet("SELECT count(*) FROM seats").getInt64()));
    text.reserve(files.capacity() * 48 + seats.capacity() * 8);
    Scan list(db, "SELECT id, kind, name, modified, stored, players FROM files ORDER BY id");
    Scan seated(db, "SELECT file_id, name, survived FROM seats ORDER BY file_id, seat");
    Scan facts(db,
               "SELECT file_id, last_death, alive, out_of_step, game_id, fallen_seat, notes, "
               "names_key, first_death FROM file_facts ORDER BY file_id");
    bool seat = seated.Step();
    bool fact = facts.Step();
    while (list.Step()) {
        HeldFile& file = files.emplace_back();
        file.id = list.Int(0);
        file.kind = KindFromText(list.Text(1)).value_or(FileKind::Game);
        file.name = holdFileName(list.Text(2));
        file.modified = list.Int(3);
        file.stored = list.Int(4);
        file.players = static_cast<int>(list.Int(5));
        // A seat whose file is gone is passed over, as the list of one file never shows it.
        while (seat && seated.Int(0) < file.id) seat = seated.Step();
        file.firstSeat = seats.size();
        while (seat && seated.Int(0) == file.id) {
            seats.push_back({hold(seated.Text(1)), seated.Int(2) != 0});
            seat = seated.Step();
        }
        file.endSeat = seats.size();
        while (fact && facts.Int(0) < file.id) fact = facts.Step();
        if (fact && facts.Int(0) == file.id) {
            file.facts.known = true;
            file.facts.lastDeath = static_cast<std::int32_t>(facts.Int(1));
            file.facts.alive = facts.Int(2);
            file.outOfStep = hold(facts.Text(3));
            file.facts.game = facts.Int(4);
            file.facts.fallen = static_cast<int>(facts.Int(5));
            file.facts.notes = static_cast<unsigned>(facts.Int(6));
            file.key = facts.Int(7);
            file.firstDeath = static_cast<std::int32_t>(facts.Int(8));
            fact = facts.Step();
        }
    }
    const auto textOf = [&](const Held& held) {
        return std::string_view(text).substr(held.at, held.size);
    };
    // What a died file's place says beside the other files, as PlaceNotes finds it a row at a
    // time: in order of ids, the first file of each fall holds it. The names and times of a
    // file are read only for a died file that no end file takes and the end files of its
    // players, which most histories have none of.
    {
        std::map<std::pair<std::int64_t, int>, std::int64_t> falls;
        std::unordered_set<std::int64_t> loneKeys;
        for (HeldFile& file : files) {
            if (file.kind != FileKind::Died || !file.facts.known) continue;
            if (file.facts.game == 0) {
                loneKeys.insert(file.key);
                continue;
            }
            if (file.facts.fallen == 0) continue;
            const auto [at, first] =
                falls.emplace(std::pair{file.facts.game, file.facts.fallen}, file.id);
            if (!first) {
                file.placeNotes |= kSameFall;
                file.noteFile = at->second;
            }
        }
        // By names and first fall, as PlaceNotes finds them.
        std::multimap<std::pair<std::int64_t, std::int32_t>, std::size_t> ends;
        if (!loneKeys.empty()) {
            for (std::size_t i = 0; i < files.size(); ++i) {
                const HeldFile& file = files[i];
                if (file.kind == FileKind::Game && file.facts.known && loneKeys.count(file.key))
                    ends.emplace(std::pair{file.key, file.firstDeath}, i);
            }
        }
        SQLite::Statement read(db, "SELECT names, deaths FROM file_facts WHERE file_id = ?");
        const auto linkFacts = [&](std::int64_t id) {
            read.bind(1, id);
            LinkFacts found;
            if (read.executeStep()) {
                found = {NamesOfText(read.getColumn(0).getString()),
                         DeathsOfText(read.getColumn(1).getString())};
            }
            read.reset();
            return found;
        };
        std::unordered_map<std::int64_t, LinkFacts> endFacts;
        for (HeldFile& file : files) {
            if (file.kind != FileKind::Died || !file.facts.known || file.facts.game != 0 ||
                file.firstDeath == 0) {
                continue;
            }
            std::optional<LinkFacts> died;
            std::optional<EndCandidate> nearest;
            for (const std::int32_t first : {file.firstDeath, 0}) {
                const auto [from, to] = ends.equal_range(std::pair{file.key, first});
                for (auto end = from; end != to; ++end) {
                    const HeldFile& other = files[end->second];
                    auto known = endFacts.find(other.id);
                    if (known == endFacts.end()) {
                        known = endFacts.emplace(other.id, linkFacts(other.id)).first;
                    }
                    if (!died) died = linkFacts(file.id);
                    if (!FallsAfterTheEnd(*died, known->second)) continue;
                    const EndCandidate here{other.id, other.modified};
                    if (!nearest || Nearer(file.modified, here, *nearest)) nearest = here;
                }
            }
            if (nearest) {
                file.placeNotes |= kAfterTheEnd;
                file.noteFile = nearest->id;
            }
        }
    }
    std::sort(files.begin(), files.end(), [](const HeldFile& a, const HeldFile& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.id > b.id;
    });
    std::int64_t count = 0;
    GameRow game;
    for (HeldFile& file : files) {
        game.id = file.id;
        game.kind = file.kind;
        game.name = textOf(file.name);
        game.modified = file.modified;
        game.stored = file.stored;
        game.players = file.players;
        game.names.resize(file.endSeat - file.firstSeat);
        game.survivors.clear();
        for (std::size_t s = file.firstSeat; s < file.endSeat; ++s) {
            std::string& name = game.names[s - file.firstSeat];
            name = textOf(seats[s].name);
            if (game.kind == FileKind::Game && seats[s].survived) game.survivors.push_back(name);
        }
        file.facts.outOfStep = textOf(file.outOfStep);
        ApplyFacts(file.facts, game);
        game.notes |= file.placeNotes;
        game.noteFile = file.noteFile;
        ++count;
        if (!row(game)) break;
    }
    return count;
}

}  // namespace

Answer<std::int64_t> History::ForEachGame(const GameQuery& query,
                                          const std::function<bool(const GameRow&)>& row) {
    if (query.player.empty()) return ForEachGameOf({}, query, row);
    return ForEachGameOf({query.player}, query, row);
}

Answer<std::int64_t> History::ForEachGameOf(const std::vector<std::string>& players,
                                            const GameQuery& query,
                                            const std::function<bool(const GameRow&)>& row) {
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        const std::size_t n = players.size();
        if (n == 0 && !query.after && query.offset <= 0 && query.limit < 0 && !query.wholeGames) {
            return ForEveryGame(*db_, row);
        }
        // The names take ?1 to ?n, the rest of the parameters follow them.
        const auto at = [n](int i) { return static_cast<int>(n) + i; };
        const auto param = [&](int i) { return "?" + std::to_string(at(i)); };
        std::string sql = std::string(kGameColumns) + " WHERE 1";
        if (n > 0) {
            sql += WalkTheFiles(*db_, players, query) ? " AND (" + PlayerInFile(n) + ")"
                                                      : " AND id IN (" + PlayerFiles(n) + ")";
        }
        if (query.wholeGames) sql += " AND x.game_id IS NULL";
        if (query.after) sql += " AND (modified, id) < (" + param(1) + ", " + param(2) + ")";
        sql += " ORDER BY modified DESC, id DESC LIMIT " + param(3) + " OFFSET " + param(4);
        SQLite::Statement list(*db_, sql);
        BindNames(list, players);
        if (query.after) {
            list.bind(at(1), query.after->modified);
            list.bind(at(2), query.after->id);
        }
        list.bind(at(3), query.limit < 0 ? std::int64_t{-1} : query.limit);
        list.bind(at(4), std::max<std::int64_t>(query.offset, 0));
        SQLite::Statement names(*db_, std::string(kGameNames));
        PlaceNotes notes(*db_);
        std::int64_t count = 0;
        GameRow game;
        while (list.executeStep()) {
            ReadGame(list, names, notes, game);
            ++count;
            if (!row(game)) break;
        }
        return count;
    });
}

Answer<std::vector<GameRow>> History::Games(const GameQuery& query) {
    if (query.player.empty()) return GamesOfAny({}, query);
    return GamesOfAny({query.player}, query);
}

Answer<std::vector<GameRow>> History::GamesOfAny(const std::vector<std::string>& names,
                                                 const GameQuery& query) {
    Answer<std::vector<GameRow>> out;
    const Answer<std::int64_t> walked = ForEachGameOf(names, query, [&](const GameRow& game) {
        out.value.push_back(game);
        return true;
    });
    out.ok = walked.ok;
    out.error = walked.error;
    out.failure = walked.failure;
    if (!out.ok) out.value.clear();
    return out;
}

Answer<std::optional<GameRow>> History::Game(std::int64_t id) {
    return Answered<std::optional<GameRow>>(path_, busyTimeoutMs_, [&] {
        // Both looks in one read, so the row and its names are of the same moment.
        SQLite::Transaction reading(*db_);
        SQLite::Statement find(*db_, std::string(kGameColumns) + " WHERE id = ?");
        find.bind(1, id);
        SQLite::Statement names(*db_, std::string(kGameNames));
        PlaceNotes notes(*db_);
        std::optional<GameRow> game;
        if (find.executeStep()) ReadGame(find, names, notes, game.emplace());
        reading.commit();
        return game;
    });
}

Answer<std::int64_t> History::CountGames(const std::string& player) {
    if (player.empty()) return CountGamesOfAny({});
    return CountGamesOfAny({player});
}

Answer<std::int64_t> History::CountGamesOfAny(const std::vector<std::string>& names,
                                              bool wholeGames) {
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        // A died file of a game is counted with its end file: the linked ones are taken off,
        // found through the index of links alone.
        if (names.empty()) {
            std::int64_t files = db_->execAndGet("SELECT count(*) FROM files").getInt64();
            if (wholeGames) {
                files -= db_->execAndGet(
                                "SELECT count(*) FROM file_facts WHERE game_id IS NOT "
                                "NULL")
                             .getInt64();
            }
            return files;
        }
        const std::string inGames = wholeGames
                                        ? " WHERE file_id NOT IN (SELECT file_id FROM file_facts "
                                          "WHERE game_id IS NOT NULL)"
                                        : "";
        SQLite::Statement count(
            *db_, "SELECT count(*) FROM (" + PlayerFiles(names.size()) + ")" + inGames);
        BindNames(count, names);
        count.executeStep();
        return count.getColumn(0).getInt64();
    });
}

Answer<std::vector<GameRow>> History::DiedFilesOfGames(const std::vector<std::int64_t>& games) {
    return Answered<std::vector<GameRow>>(path_, busyTimeoutMs_, [&] {
        std::vector<GameRow> rows;
        if (games.empty()) return rows;
        // One read, so the rows and their names are of the same moment.
        SQLite::Transaction reading(*db_);
        SQLite::Statement find(
            *db_, std::string(kGameColumns) + " WHERE x.game_id = ? ORDER BY x.last_death, id");
        SQLite::Statement names(*db_, std::string(kGameNames));
        PlaceNotes notes(*db_);
        for (const std::int64_t game : games) {
            find.bind(1, game);
            while (find.executeStep()) ReadGame(find, names, notes, rows.emplace_back());
            find.reset();
        }
        reading.commit();
        return rows;
    });
}

Answer<std::vector<NameShown>> History::ShownNames() {
    return Answered<std::vector<NameShown>>(path_, busyTimeoutMs_, [&] {
        // Every counted name has its totals' row; names of died files alone are few, and
        // found through the files' kinds.
        SQLite::Statement names(*db_,
                                "SELECT n.name, COALESCE(j.shown_name, n.name) FROM ("
                                "SELECT name FROM name_totals UNION "
                                "SELECT s.name FROM files f CROSS JOIN seats s "
                                "ON s.file_id = f.id WHERE f.kind = 'died') n "
                                "LEFT JOIN name_joins j ON j.name = n.name");
        std::vector<NameShown> all;
        while (names.executeStep()) {
            all.push_back({names.getColumn(0).getString(), names.getColumn(1).getString()});
        }
        return all;
    });
}

Answer<std::vector<GameFall>> History::Falls(std::int64_t game) {
    return Answered<std::vector<GameFall>>(path_, busyTimeoutMs_, [&] {
        SQLite::Statement falls(*db_,
                                "SELECT file_id, fallen_seat, last_death FROM file_facts "
                                "WHERE game_id = ? ORDER BY last_death, file_id");
        falls.bind(1, game);
        std::vector<GameFall> all;
        while (falls.executeStep()) {
            all.push_back({falls.getColumn(0).getInt64(), falls.getColumn(1).getInt(),
                           falls.getColumn(2).getInt()});
        }
        return all;
    });
}

Answer<std::vector<GameFall>> History::FallsInProgress(std::int64_t died) {
    return Answered<std::vector<GameFall>>(path_, busyTimeoutMs_, [&] {
        // Every died file of one game holds its first fall, so they share the index's key.
        SQLite::Statement falls(
            *db_,
            "SELECT y.file_id, y.fallen_seat, y.last_death, y.names, y.deaths, x.names, "
            "x.deaths, x.first_death FROM file_facts x JOIN file_facts y "
            "ON y.names_key = x.names_key AND y.first_death = x.first_death AND y.died = 1 "
            "WHERE x.file_id = ? AND x.died = 1 AND x.game_id IS NULL AND y.game_id IS NULL "
            "ORDER BY y.last_death, y.file_id");
        falls.bind(1, died);
        std::vector<GameFall> all;
        std::optional<LinkFacts> own;
        bool timed = false;
        while (falls.executeStep()) {
            const std::int64_t id = falls.getColumn(0).getInt64();
            if (!own) {
                own = LinkFacts{NamesOfText(falls.getColumn(5).getString()),
                                DeathsOfText(falls.getColumn(6).getString())};
                timed = falls.getColumn(7).getInt() != 0;
            }
            if (id != died) {
                if (!timed) continue;
                const LinkFacts other{NamesOfText(falls.getColumn(3).getString()),
                                      DeathsOfText(falls.getColumn(4).getString())};
                if (!BelongsTo(other, *own) && !BelongsTo(*own, other)) continue;
            }
            all.push_back({id, falls.getColumn(1).getInt(), falls.getColumn(2).getInt()});
        }
        return all;
    });
}

Answer<std::optional<std::string>> History::GameBytes(std::int64_t id) {
    return Answered<std::optional<std::string>>(path_, busyTimeoutMs_, [&] {
        SQLite::Statement find(*db_, "SELECT bytes FROM file_bytes WHERE file_id = ?");
        find.bind(1, id);
        std::optional<std::string> bytes;
        if (find.executeStep()) {
            const SQLite::Column blob = find.getColumn(0);
            bytes.emplace(static_cast<const char*>(blob.getBlob()),
                          static_cast<std::size_t>(blob.getBytes()));
        }
        return bytes;
    });
}

}  // namespace tolvan::history
