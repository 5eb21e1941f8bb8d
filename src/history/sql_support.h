#pragma once

// What the parts of the History share: the statements they all use and the way SQLite's
// failures become answers.

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "history/game_figures.h"
#include "history/history_types.h"

namespace tolvan::history {

constexpr std::string_view kInsertSeat =
    "INSERT INTO seats (file_id, seat, name, ru_collected, ru_total, ships_acquired, "
    "ships_killed, ships_lost, counted, survived, fell_first) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The seats in which a player shows one of `count` names, bound as ?1 to ?count, in any case:
// seats whose own name it is, unless that name is joined into another, and seats whose name
// is joined into it. The files in which one of them shows, each once.
[[nodiscard]] std::string PlayerFiles(std::size_t count = 1);

// The file of each of those seats: a file twice where two of its seats show the names.
// Cheaper to count than PlayerFiles, which must set the repeated ones aside.
[[nodiscard]] std::string PlayerSeats(std::size_t count = 1);

// The test of PlayerFiles for one row of `files` in the outer query: whether one of the names
// shows in it. Each part looks into the seats' index of names, and the names joined into them
// are found first (CROSS JOIN keeps that order), so a history without joins pays nothing for
// them.
[[nodiscard]] std::string PlayerInFile(std::size_t count = 1);

// Now, in UTC seconds since 1970.
[[nodiscard]] std::int64_t NowUtc();

// SQLite's own words for the common failures, and what they mean for the user.
[[nodiscard]] std::string Describe(const std::exception& e, int busyTimeoutMs);
// The kind of the same failure, told by SQLite's code.
[[nodiscard]] Failure FailureOf(const std::exception& e);

// Runs `body`, turning what it throws into the answer's error.
template <typename T, typename Body>
Answer<T> Answered(const std::string& path, int busyTimeoutMs, Body&& body) {
    Answer<T> answer;
    try {
        answer.value = body();
        answer.ok = true;
    } catch (const std::exception& e) {
        answer.error = path + ": " + Describe(e, busyTimeoutMs);
        answer.failure = FailureOf(e);
    }
    return answer;
}

// The five figures bound to the parameters from `first` on, in their order, as every statement
// that writes them lists them.
void BindFigures(SQLite::Statement& statement, int first, const GameFigures& figures);
// The five figures of the current row, from the column `first` on, in their order. Inline, as
// the players' totals and series read it once a row.
[[nodiscard]] inline GameFigures ReadFigures(SQLite::Statement& statement, int first) {
    return {statement.getColumn(first).getInt64(), statement.getColumn(first + 1).getInt64(),
            statement.getColumn(first + 2).getInt64(), statement.getColumn(first + 3).getInt64(),
            statement.getColumn(first + 4).getInt64()};
}

// `insert` is kInsertSeat, prepared once for many files.
void InsertSeats(SQLite::Statement& insert, std::int64_t fileId, bool counted,
                 const std::vector<SeatFigures>& seats);

// Adds the seats of stored files to their names' totals, as every writer of seats must (a
// deleted file's seats are taken off by a trigger). The sums are made here and written once
// per name when the batch is done, instead of once per seat. Flush before the transaction
// ends.
class TotalsAdder {
  public:
    explicit TotalsAdder(SQLite::Database& db);

    // The seats of one file that counts in the totals.
    void Add(const std::vector<SeatFigures>& seats);
    void Flush();

  private:
    SQLite::Statement add_;
    std::map<std::string, PlayerTotals, std::less<>> sums_;
};

}  // namespace tolvan::history
