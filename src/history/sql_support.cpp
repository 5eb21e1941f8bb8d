/*
 * Builds the SQL that finds a player's games, turns exceptions into messages and failure kinds,
 * and writes seats along with each name's totals. The query builders return text with numbered
 * parameters, which the caller binds. Storing goes two ways that must agree: InsertSeats writes
 * the rows, while TotalsAdder sums the same seats in memory until Flush adds them to name_totals.
 * The delete trigger in the schema later takes those amounts off again, for rows stored with
 * counted set.
 */
#include "history/sql_support.h"

#include <sqlite3.h>

#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <string>
#include <string_view>

namespace tolvan::history {

namespace {

// In the update, a bare column is the stored total and excluded holds the value just bound, so the
// row grows instead of being replaced.
constexpr std::string_view kAddToTotals = R"sql(
INSERT INTO name_totals (name, games, ru_collected, ru_total, ships_acquired, ships_killed,
                         ships_lost, survived, fell_first)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)
ON CONFLICT (name) DO UPDATE SET
    games = games + excluded.games,
    survived = survived + excluded.survived,
    fell_first = fell_first + excluded.fell_first,
    ru_collected = ru_collected + excluded.ru_collected,
    ru_total = ru_total + excluded.ru_total,
    ships_acquired = ships_acquired + excluded.ships_acquired,
    ships_killed = ships_killed + excluded.ships_killed,
    ships_lost = ships_lost + excluded.ships_lost
)sql";

// "?1, ?2, ?3" for three names.
std::string NameList(std::size_t count) {
    std::string list;
    // A count of 0 still gives "?1"; left unbound it is NULL and matches no name.
    for (std::size_t i = 1; i <= std::max<std::size_t>(count, 1); ++i) {
        if (i > 1) list += ", ";
        list += "?" + std::to_string(i);
    }
    return list;
}

// The first half takes seats under names that are not joined, the second those whose name is
// joined to a shown name asked for. With "Bob2" joined to "Bob", asking for Bob finds Bob2's seats
// too, while asking for Bob2 does not. The NOCASE comparison lets seats_by_name serve the join,
// and the exact one beside it drops names differing in case. Numbered parameters let both halves
// use one set of bound names.
std::string PlayerSeatsJoinedBy(std::string_view compound, std::size_t count) {
    const std::string names = NameList(count);
    return "SELECT file_id FROM seats WHERE name COLLATE NOCASE IN (" + names +
           ") AND name NOT IN (SELECT name FROM name_joins)" + std::string(compound) +
           "SELECT s.file_id FROM name_joins j JOIN seats s "
           "ON s.name = j.name COLLATE NOCASE AND s.name = j.name "
           "WHERE j.shown_name COLLATE NOCASE IN (" +
           names + ")";
}

}  // namespace

// UNION drops repeats, so a file with two matching seats comes once.
std::string PlayerFiles(std::size_t count) {
    return PlayerSeatsJoinedBy(" UNION ", count);
}

// One row per seat: UNION ALL keeps repeats, and no seat is in both halves, since its name is
// either joined or not.
std::string PlayerSeats(std::size_t count) {
    return PlayerSeatsJoinedBy(" UNION ALL ", count);
}

// A condition for a query over files, whose files.id it refers to. Its OR is outermost, so
// combining it with AND takes parentheses around it. CROSS JOIN makes SQLite read name_joins first
// and then look up the seats.
std::string PlayerInFile(std::size_t count) {
    const std::string names = NameList(count);
    return "EXISTS (SELECT 1 FROM seats s WHERE s.name COLLATE NOCASE IN (" + names +
           ") AND s.file_id = files.id AND s.name NOT IN (SELECT name FROM name_joins)) "
           "OR EXISTS (SELECT 1 FROM name_joins j CROSS JOIN seats s "
           "ON s.name = j.name COLLATE NOCASE AND s.name = j.name "
           "WHERE j.shown_name COLLATE NOCASE IN (" +
           names + ") AND s.file_id = files.id)";
}

std::int64_t NowUtc() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
        .time_since_epoch()
        .count();
}

std::string Describe(const std::exception& e, int busyTimeoutMs) {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
    if (sqlite == nullptr) {
        if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "not enough memory";
        return e.what();
    }
    switch (sqlite->getErrorCode()) {
        case SQLITE_NOTADB:
            return "is not a database (it is damaged, or some other kind of file)";
        case SQLITE_CORRUPT:
            return "is damaged (" + std::string(e.what()) + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            // Rounds up to whole seconds: 1500 ms reads as 2 s.
            return "is locked by another program for longer than " +
                   std::to_string((busyTimeoutMs + 999) / 1000) + " s; try again later";
        case SQLITE_FULL:
            return "cannot grow: the disk is full";
        case SQLITE_READONLY:
            return "cannot be written: " + std::string(e.what());
        case SQLITE_CANTOPEN:
            return "cannot be opened (" + std::string(e.what()) + ")";
        case SQLITE_IOERR:
            return "cannot be read or written (" + std::string(e.what()) + ")";
        default:
            return e.what();
    }
}

Failure FailureOf(const std::exception& e) {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
    if (sqlite == nullptr) return Failure::Other;
    // The primary code, should the extended codes be turned on.
    switch (sqlite->getErrorCode() & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Busy;
        case SQLITE_READONLY:
            return Failure::ReadOnly;
        case SQLITE_FULL:
            return Failure::Full;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Failure::Damaged;
        default:
            return Failure::Other;
    }
}

// Fills five parameters in a row from `first`: 4 to 8 in InsertSeats, 3 to 7 in Flush.
void BindFigures(SQLite::Statement& statement, int first, const GameFigures& figures) {
    statement.bind(first, figures.ruCollected);
    statement.bind(first + 1, figures.ruTotal);
    statement.bind(first + 2, figures.shipsAcquired);
    statement.bind(first + 3, figures.shipsKilled);
    statement.bind(first + 4, figures.shipsLost);
}

void InsertSeats(SQLite::Statement& insert, std::int64_t fileId, bool counted,
                 const std::vector<SeatFigures>& seats) {
    for (const SeatFigures& seat : seats) {
        insert.bind(1, fileId);
        insert.bind(2, seat.seat);
        insert.bind(3, seat.name);
        BindFigures(insert, 4, seat.figures);
        insert.bind(9, counted ? 1 : 0);
        insert.bind(10, seat.survived ? 1 : 0);
        insert.bind(11, seat.fellFirst ? 1 : 0);
        insert.exec();
        // SQLite refuses new bindings on a statement that has run until it is reset.
        insert.reset();
    }
}

TotalsAdder::TotalsAdder(SQLite::Database& db) : add_(db, std::string(kAddToTotals)) {}

// Expects all seats of one game in one call, since repeats are sought only within `seats`. If Ann
// holds two seats and only the second survives, she gains one game, one survival and the figures
// of both.
void TotalsAdder::Add(const std::vector<SeatFigures>& seats) {
    for (auto seat = seats.begin(); seat != seats.end(); ++seat) {
        PlayerTotals& sum = sums_[seat->name];
        // A name seated twice in one game plays in that game once, and survives it once
        // when either seat does.
        const bool again = std::any_of(seats.begin(), seat, [&](const SeatFigures& before) {
            return before.name == seat->name;
        });
        const bool survivedBefore =
            std::any_of(seats.begin(), seat, [&](const SeatFigures& before) {
                return before.name == seat->name && before.survived;
            });
        const bool fellFirstBefore =
            std::any_of(seats.begin(), seat, [&](const SeatFigures& before) {
                return before.name == seat->name && before.fellFirst;
            });
        if (!again) ++sum.games;
        if (seat->survived && !survivedBefore) ++sum.survived;
        if (seat->fellFirst && !fellFirstBefore) ++sum.fellFirst;
        sum.figures += seat->figures;
    }
}

void TotalsAdder::Flush() {
    for (const auto& [name, sum] : sums_) {
        add_.bind(1, name);
        add_.bind(2, sum.games);
        BindFigures(add_, 3, sum.figures);
        add_.bind(8, sum.survived);
        add_.bind(9, sum.fellFirst);
        add_.exec();
        add_.reset();
    }
    // Keeps a second Flush from adding the same sums again.
    sums_.clear();
}

}  // namespace tolvan::history
