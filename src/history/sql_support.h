#pragma once

// What the parts of the History share: the statements they all use and the way SQLite's
// failures become answers.

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "history/game_figures.h"
#include "history/history_types.h"

namespace tolvan::history {

constexpr std::string_view kInsertSeat =
    "INSERT INTO seats (file_id, seat, name, ru_collected, ru_total, ships_acquired, "
    "ships_killed, ships_lost, counted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The files in which a player shows the name ?1, in any case: seats whose own name it is,
// unless that name is joined into another, and seats whose name is joined into it.
constexpr std::string_view kPlayerFiles =
    "SELECT file_id FROM seats WHERE name = ?1 COLLATE NOCASE "
    "AND name NOT IN (SELECT name FROM name_joins) "
    "UNION SELECT s.file_id FROM name_joins j JOIN seats s "
    "ON s.name = j.name COLLATE NOCASE AND s.name = j.name "
    "WHERE j.shown_name = ?1 COLLATE NOCASE";

// Now, in UTC seconds since 1970.
[[nodiscard]] std::int64_t NowUtc();

// SQLite's own words for the common failures, and what they mean for the user.
[[nodiscard]] std::string Describe(const std::exception& e, int busyTimeoutMs);

// Runs `body`, turning what it throws into the answer's error.
template <typename T, typename Body>
Answer<T> Answered(const std::string& path, int busyTimeoutMs, Body&& body) {
    Answer<T> answer;
    try {
        answer.value = body();
        answer.ok = true;
    } catch (const std::exception& e) {
        answer.error = path + ": " + Describe(e, busyTimeoutMs);
    }
    return answer;
}

// `insert` is kInsertSeat, prepared once for many files: its triggers are compiled with it.
void InsertSeats(SQLite::Statement& insert, std::int64_t fileId, bool counted,
                 const std::vector<SeatFigures>& seats);

}  // namespace tolvan::history
