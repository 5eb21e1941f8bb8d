/*
 * Reads players' totals, series and shared games from an SQLite database, and edits the table that
 * says which raw name shows as which other name. Seats keep their raw names: a join is only a row
 * in name_joins, looked up at read time, so joining and splitting never rewrite a game. Most
 * per-player reads turn a shown name into its raw names with RawNames, build the SQL with
 * GamesOfNames or SeatOfNames, then bind the names with BindNames under the same numbering. Every
 * History method does its database work in a lambda handed to Answered, and the two that write ask
 * RefuseWrite first.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <map>

#include "history/history.h"
#include "history/sql_support.h"

// The players: their totals and series, and the joining of their names.

namespace tolvan::history {

namespace {

std::int64_t Column(const PlayerTotals& row, TotalsColumn column) {
    switch (column) {
        // These two have no single number to give: SortTotals orders names with NameLess, and
        // CompareColumn works out the survival rate from both rows.
        case TotalsColumn::Name:
        case TotalsColumn::SurvivalRate:
            return 0;
        case TotalsColumn::Games:
            return row.games;
        case TotalsColumn::Survived:
            return row.survived;
        case TotalsColumn::FellFirst:
            return row.fellFirst;
        default:
            return FigureOf(row.figures, FigureOfColumn(column));
    }
}

// Below, equal to or above 0 as `a` comes before, with or after `b` in the column, names
// aside. Shares of the games are compared as fractions, so 1 of 3 and 2 of 6 are equal.
int CompareColumn(const PlayerTotals& a, const PlayerTotals& b, TotalsColumn column) {
    std::int64_t x = Column(a, column);
    std::int64_t y = Column(b, column);
    if (column == TotalsColumn::SurvivalRate) {
        // Cross-multiplied to avoid division: for 1 of 2 against 2 of 3, x is 1 * 3 = 3 and y is 2
        // * 2 = 4, so the first is lower. For 1 of 3 against 2 of 6 both are 6.
        x = b.games > 0 ? a.survived * b.games : 0;
        y = a.games > 0 ? b.survived * a.games : 0;
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Rows that tie in the column are ordered by name, ascending even when the column descends. For
// the Name column CompareColumn always gives 0, so the name alone decides, and descending swaps
// the arguments. Negating NameLess instead would make a name come before itself, which
// std::stable_sort does not allow.
void SortTotals(std::vector<PlayerTotals>& list, const TotalsOrder& order) {
    std::stable_sort(list.begin(), list.end(), [&](const PlayerTotals& a, const PlayerTotals& b) {
        const int c = CompareColumn(a, b, order.column);
        if (c != 0) return order.descending ? c > 0 : c < 0;
        if (order.column == TotalsColumn::Name && order.descending) {
            return NameLess(b.name, a.name);
        }
        return NameLess(a.name, b.name);
    });
}

// As SQLite's NOCASE folds: ASCII letters only.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The raw names that show as `shown`: those joined into it, and `shown` itself unless it is
// joined into another name.
std::vector<std::string> RawNames(SQLite::Database& db, const std::string& shown) {
    // With A joined into B, B gives A and B, while A gives an empty list. SQLite accepts the empty
    // IN () that follows from it and matches nothing, so such a name has no games of its own.
    std::vector<std::string> names;
    SQLite::Statement joined(db, "SELECT name FROM name_joins WHERE shown_name = ?");
    joined.bind(1, shown);
    while (joined.executeStep()) names.push_back(joined.getColumn(0).getString());
    SQLite::Statement away(db, "SELECT 1 FROM name_joins WHERE name = ?");
    away.bind(1, shown);
    // A row joining a name to itself was already picked up by the first query, and this check
    // keeps the name from being listed twice.
    if (!away.executeStep()) names.push_back(shown);
    return names;
}

// "?1, ?2, ..." for `count` names, numbered from `first`.
std::string Placeholders(std::size_t count, std::size_t first) {
    // A count of 3 from 2 gives "?2, ?3, ?4". The numbers let SeatOfNames repeat the list while
    // each name is bound once.
    std::string text;
    for (std::size_t i = first; i < first + count; ++i) {
        text += i == first ? "?" : ", ?";
        text += std::to_string(i);
    }
    return text;
}

// Seats of any of `count` names bound as ?first, ?first+1, ...: found through the index of
// names, which ignores case, and then held to the exact names.
std::string SeatOfNames(const char* column, std::size_t count, std::size_t first = 1) {
    // For "name" and two names this gives (name COLLATE NOCASE) IN (?1, ?2) AND name IN (?1, ?2).
    // Without the second test the seats of "bob" would count for "Bob". The column goes into the
    // SQL as it stands, so pass only fixed text there; names are always bound.
    const std::string names = Placeholders(count, first);
    std::string text = "(";
    text += column;
    text += " COLLATE NOCASE) IN (";
    text += names;
    text += ") AND ";
    text += column;
    text += " IN (";
    text += names;
    text += ")";
    return text;
}

// `first` must be the number the SQL text was built with. SQLite numbers its parameters from 1.
void BindNames(SQLite::Statement& statement, const std::vector<std::string>& names,
               std::size_t first = 1) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        statement.bind(static_cast<int>(first + i), names[i]);
    }
}

// The counted games of the raw names, each once, and whether one of their seats in it
// survived, and whether one fell first.
std::string GamesOfNames(std::size_t count, std::size_t first = 1) {
    // MAX over the flags acts as an "or": if two of the names sit in one game and only one
    // survived, the game is one row with alive set. Callers read file_id, alive and first by
    // position, so keep their order.
    return "SELECT file_id, MAX(survived) AS alive, MAX(fell_first) AS first FROM seats "
           "WHERE counted AND " +
           SeatOfNames("name", count, first) + " GROUP BY file_id";
}

}  // namespace

bool NameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]);
        const char y = Lower(b[i]);
        // Compared as unsigned bytes, so that where char is signed the bytes of non-ASCII letters
        // still sort after ASCII.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names that differ only in case are told apart by their exact bytes, "Bob" before "bob", so
    // two different names never tie.
    return a < b;
}

Answer<std::vector<PlayerTotals>> History::Totals(const TotalsOrder& order) {
    return Answered<std::vector<PlayerTotals>>(path_, busyTimeoutMs_, [&] {
        // The totals of each name are kept up to date as files come and go; a shown name
        // that several names are joined into adds theirs up, and counts the games they
        // share once.
        std::map<std::string, PlayerTotals> shown;
        // The raw names behind each shown name, kept for the recount below.
        std::map<std::string, std::vector<std::string>> raw;
        // A name without a join has no shown_name, and COALESCE lets it show as itself.
        SQLite::Statement rows(*db_,
                               "SELECT COALESCE(j.shown_name, t.name), t.name, t.games, "
                               "t.ru_collected, t.ru_total, t.ships_acquired, t.ships_killed, "
                               "t.ships_lost, t.survived, t.fell_first FROM name_totals t "
                               "LEFT JOIN name_joins j ON j.name = t.name");
        while (rows.executeStep()) {
            const std::string name = rows.getColumn(0).getString();
            PlayerTotals& totals = shown[name];
            totals.name = name;
            raw[name].push_back(rows.getColumn(1).getString());
            totals.games += rows.getColumn(2).getInt64();
            totals.figures += ReadFigures(rows, 3);
            totals.survived += rows.getColumn(8).getInt64();
            totals.fellFirst += rows.getColumn(9).getInt64();
        }
        std::vector<PlayerTotals> list;
        list.reserve(shown.size());
        for (auto& [name, totals] : shown) {
            const std::vector<std::string>& names = raw[name];
            // A single name's stored counts already stand. With A in games 1 and 2 and B in games
            // 2 and 3, adding gives 4 games and the recount gives 3. The figures are left as
            // added, since they belong to seats and both seats' figures count.
            if (names.size() > 1) {
                SQLite::Statement games(*db_,
                                        "SELECT count(*), COALESCE(SUM(alive), 0), "
                                        "COALESCE(SUM(first), 0) FROM (" +
                                            GamesOfNames(names.size()) + ")");
                BindNames(games, names);
                // An aggregate without GROUP BY always yields one row, so the step needs no check.
                // Over no games SUM is NULL, hence the COALESCE.
                games.executeStep();
                totals.games = games.getColumn(0).getInt64();
                totals.survived = games.getColumn(1).getInt64();
                totals.fellFirst = games.getColumn(2).getInt64();
            }
            list.push_back(std::move(totals));
        }
        SortTotals(list, order);
        return list;
    });
}

Answer<std::vector<PlayerTotals>> History::TotalsWith(const std::string& name,
                                                      const TotalsOrder& order) {
    return Answered<std::vector<PlayerTotals>>(path_, busyTimeoutMs_, [&] {
        // These names pick the shared games. CROSS JOIN makes SQLite keep those games as the outer
        // loop and look up the seats of each, rather than reorder the join.
        const std::vector<std::string> raw = RawNames(*db_, name);
        // Each shown name's seats in each of those games added up first, so a name seated
        // twice plays and survives a game once.
        SQLite::Statement rows(
            *db_,
            "SELECT shown, count(*), SUM(ru_collected), SUM(ru_total), SUM(ships_acquired), "
            "SUM(ships_killed), SUM(ships_lost), SUM(alive), SUM(first) FROM ("
            "SELECT COALESCE(j.shown_name, s.name) AS shown, MAX(s.survived) AS alive, "
            "MAX(s.fell_first) AS first, "
            "SUM(s.ru_collected) AS ru_collected, SUM(s.ru_total) AS ru_total, "
            "SUM(s.ships_acquired) AS ships_acquired, SUM(s.ships_killed) AS ships_killed, "
            "SUM(s.ships_lost) AS ships_lost "
            "FROM (" +
                GamesOfNames(raw.size(), 2) +
                ") shared CROSS JOIN seats s ON s.file_id = shared.file_id "
                "LEFT JOIN name_joins j ON j.name = s.name "
                "GROUP BY shown, s.file_id) WHERE shown <> ?1 GROUP BY shown");
        // ?1 leaves the player out of their own list, including seats held under names joined into
        // theirs. The raw names therefore start at ?2, matching the 2 given to GamesOfNames.
        rows.bind(1, name);
        BindNames(rows, raw, 2);
        std::vector<PlayerTotals> list;
        while (rows.executeStep()) {
            PlayerTotals totals;
            totals.name = rows.getColumn(0).getString();
            totals.games = rows.getColumn(1).getInt64();
            totals.figures = ReadFigures(rows, 2);
            totals.survived = rows.getColumn(7).getInt64();
            totals.fellFirst = rows.getColumn(8).getInt64();
            list.push_back(std::move(totals));
        }
        SortTotals(list, order);
        return list;
    });
}

Answer<HeadToHead> History::Together(const std::string& first, const std::string& second) {
    return Answered<HeadToHead>(path_, busyTimeoutMs_, [&] {
        // Both looks in one read, so the joins are of the same moment as the seats.
        SQLite::Transaction reading(*db_);
        const std::vector<std::string> a = RawNames(*db_, first);
        const std::vector<std::string> b = RawNames(*db_, second);
        // Each one's games in the order of their ids, walked side by side: two passes through
        // the index of names, with nothing to sort or look up for a name of its own.
        SQLite::Statement mine(*db_, GamesOfNames(a.size()) + " ORDER BY file_id");
        SQLite::Statement theirs(*db_, GamesOfNames(b.size()) + " ORDER BY file_id");
        BindNames(mine, a);
        BindNames(theirs, b);
        HeadToHead answer;
        // If either side has no games, there is nothing to walk and the answer keeps its initial
        // counts.
        bool more = mine.executeStep() && theirs.executeStep();
        while (more) {
            const std::int64_t x = mine.getColumn(0).getInt64();
            const std::int64_t y = theirs.getColumn(0).getInt64();
            if (x == y) {
                ++answer.games;
                answer.firstSurvived += mine.getColumn(1).getInt64() != 0 ? 1 : 0;
                answer.secondSurvived += theirs.getColumn(1).getInt64() != 0 ? 1 : 0;
            }
            // Steps the side with the smaller id, or both when equal, and stops once either runs
            // out, so a finished statement is not stepped again. With 1, 3, 5 against 3, 4: 1 is
            // passed, 3 is counted, then 5 against 4 steps the second side to its end, giving one
            // game. This needs both sides sorted by file_id with one row per game.
            more = (x > y || mine.executeStep()) && (x < y || theirs.executeStep());
        }
        // The walk can stop with one statement partway through its rows. Resetting both ends their
        // reads, so the commit can really close the transaction.
        mine.reset();
        theirs.reset();
        reading.commit();
        return answer;
    });
}

// Gives one series per requested name, in the order asked; a name without counted games still gets
// an entry, with no points.
Answer<std::vector<PlayerSeries>> History::Series(const std::vector<std::string>& names) {
    return Answered<std::vector<PlayerSeries>>(path_, busyTimeoutMs_, [&] {
        std::vector<PlayerSeries> all;
        for (const std::string& shown : names) {
            const std::vector<std::string> raw = RawNames(*db_, shown);
            // Grouping by file adds up the seats a player's joined names hold in one game, so each
            // game is one point. The id settles the order of files with the same modified value.
            SQLite::Statement points(
                *db_,
                "SELECT f.id, f.modified, SUM(s.ru_collected), SUM(s.ru_total), "
                "SUM(s.ships_acquired), SUM(s.ships_killed), SUM(s.ships_lost) "
                "FROM seats s JOIN files f ON f.id = s.file_id "
                "WHERE s.counted AND " +
                    SeatOfNames("s.name", raw.size()) + " GROUP BY f.id ORDER BY f.modified, f.id");
            BindNames(points, raw);
            PlayerSeries series;
            series.name = shown;
            while (points.executeStep()) {
                series.points.push_back({points.getColumn(0).getInt64(),
                                         points.getColumn(1).getInt64(), ReadFigures(points, 2)});
            }
            all.push_back(std::move(series));
        }
        return all;
    });
}

Answer<std::int64_t> History::Join(const std::vector<std::string>& names,
                                   const std::string& shownName) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error, refused.failure)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        // IMMEDIATE takes the write lock at the start instead of at the first update. If anything
        // throws before the commit, the transaction rolls back, so the list is joined whole or not
        // at all.
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement follow(*db_, "UPDATE name_joins SET shown_name = ? WHERE shown_name = ?");
        SQLite::Statement join(
            *db_, "INSERT OR REPLACE INTO name_joins (name, shown_name) VALUES (?, ?)");
        SQLite::Statement self(*db_, "DELETE FROM name_joins WHERE name = ?");
        std::int64_t joined = 0;
        for (const std::string& name : names) {
            // Names already joined into this one move along with it. With A joined into B, joining
            // B into C turns A's row to C as well; otherwise A would still show as B, and
            // RawNames, which looks one step only, would miss it for C.
            follow.bind(1, shownName);
            follow.bind(2, name);
            follow.exec();
            // A statement that has run must be reset before it can take new values.
            follow.reset();
            if (name == shownName) {
                // The shown name shows itself.
                self.bind(1, name);
                // Drops any join that sent the shown name elsewhere, and also a row to itself that
                // the update above may have left.
                self.exec();
                self.reset();
                continue;
            }
            join.bind(1, name);
            join.bind(2, shownName);
            join.exec();
            join.reset();
            // Counts the listed names other than the shown one; names that merely moved along are
            // not included.
            ++joined;
        }
        transaction.commit();
        return joined;
    });
}

Answer<std::vector<NameShown>> History::Joins() {
    return Answered<std::vector<NameShown>>(path_, busyTimeoutMs_, [&] {
        // The second half adds a shown name as showing itself, but only if it has seats of its
        // own. With A joined into B, the rows are A to B and, if B was ever seated, B to B. UNION
        // drops duplicates, and the NOCASE test beside the exact one follows the pattern of
        // SeatOfNames.
        SQLite::Statement joins(*db_,
                                "SELECT name, shown_name FROM name_joins UNION "
                                "SELECT DISTINCT j.shown_name, j.shown_name FROM name_joins j "
                                "WHERE EXISTS (SELECT 1 FROM seats s WHERE s.name = "
                                "j.shown_name COLLATE NOCASE AND s.name = j.shown_name)");
        std::vector<NameShown> all;
        while (joins.executeStep()) {
            all.push_back({joins.getColumn(0).getString(), joins.getColumn(1).getString()});
        }
        return all;
    });
}

Answer<std::int64_t> History::Split(const std::string& shownName) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error, refused.failure)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        // Every name joined into this one shows as itself again. Earlier groupings do not return:
        // if A went to B and B then to C, splitting C leaves A and B apart. The result is the
        // number of joins removed, 0 if there were none.
        SQLite::Statement split(*db_, "DELETE FROM name_joins WHERE shown_name = ?");
        split.bind(1, shownName);
        return static_cast<std::int64_t>(split.exec());
    });
}

}  // namespace tolvan::history
