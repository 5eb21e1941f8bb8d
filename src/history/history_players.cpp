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
    if (column == TotalsColumn::Name) return 0;
    if (column == TotalsColumn::Games) return row.games;
    return FigureOf(row.figures, FigureOfColumn(column));
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The raw names that show as `shown`: those joined into it, and `shown` itself unless it is
// joined into another name.
std::vector<std::string> RawNames(SQLite::Database& db, const std::string& shown) {
    std::vector<std::string> names;
    SQLite::Statement joined(db, "SELECT name FROM name_joins WHERE shown_name = ?");
    joined.bind(1, shown);
    while (joined.executeStep()) names.push_back(joined.getColumn(0).getString());
    SQLite::Statement away(db, "SELECT 1 FROM name_joins WHERE name = ?");
    away.bind(1, shown);
    if (!away.executeStep()) names.push_back(shown);
    return names;
}

// "?1, ?2, ..." for `count` names.
std::string Placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 1; i <= count; ++i) {
        text += i == 1 ? "?" : ", ?";
        text += std::to_string(i);
    }
    return text;
}

// Seats of any of `count` names bound as ?1, ?2, ...: found through the index of names, which
// ignores case, and then held to the exact names.
std::string SeatOfNames(const char* column, std::size_t count) {
    const std::string names = Placeholders(count);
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

}  // namespace

bool NameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Upper(a[i]);
        const char y = Upper(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

Answer<std::vector<PlayerTotals>> History::Totals(const TotalsOrder& order) {
    return Answered<std::vector<PlayerTotals>>(path_, busyTimeoutMs_, [&] {
        // The totals of each name are kept up to date as files come and go; a shown name
        // that several names are joined into adds theirs up, and counts the games they
        // share once.
        std::map<std::string, PlayerTotals> shown;
        std::map<std::string, std::vector<std::string>> raw;
        SQLite::Statement rows(*db_,
                               "SELECT COALESCE(j.shown_name, t.name), t.name, t.games, "
                               "t.ru_collected, t.ru_total, t.ships_acquired, t.ships_killed, "
                               "t.ships_lost FROM name_totals t "
                               "LEFT JOIN name_joins j ON j.name = t.name");
        while (rows.executeStep()) {
            const std::string name = rows.getColumn(0).getString();
            PlayerTotals& totals = shown[name];
            totals.name = name;
            raw[name].push_back(rows.getColumn(1).getString());
            totals.games += rows.getColumn(2).getInt64();
            totals.figures += ReadFigures(rows, 3);
        }
        std::vector<PlayerTotals> list;
        list.reserve(shown.size());
        for (auto& [name, totals] : shown) {
            const std::vector<std::string>& names = raw[name];
            if (names.size() > 1) {
                SQLite::Statement games(*db_,
                                        "SELECT COUNT(DISTINCT file_id) FROM seats WHERE counted "
                                        "AND " +
                                            SeatOfNames("name", names.size()));
                for (std::size_t i = 0; i < names.size(); ++i) {
                    games.bind(static_cast<int>(i + 1), names[i]);
                }
                games.executeStep();
                totals.games = games.getColumn(0).getInt64();
            }
            list.push_back(std::move(totals));
        }
        std::stable_sort(list.begin(), list.end(),
                         [&](const PlayerTotals& a, const PlayerTotals& b) {
                             const std::int64_t x = Column(a, order.column);
                             const std::int64_t y = Column(b, order.column);
                             if (x != y) return order.descending ? x > y : x < y;
                             if (order.column == TotalsColumn::Name && order.descending) {
                                 return NameLess(b.name, a.name);
                             }
                             return NameLess(a.name, b.name);
                         });
        return list;
    });
}

Answer<std::vector<PlayerSeries>> History::Series(const std::vector<std::string>& names) {
    return Answered<std::vector<PlayerSeries>>(path_, busyTimeoutMs_, [&] {
        std::vector<PlayerSeries> all;
        for (const std::string& shown : names) {
            const std::vector<std::string> raw = RawNames(*db_, shown);
            SQLite::Statement points(
                *db_,
                "SELECT f.id, f.modified, SUM(s.ru_collected), SUM(s.ru_total), "
                "SUM(s.ships_acquired), SUM(s.ships_killed), SUM(s.ships_lost) "
                "FROM seats s JOIN files f ON f.id = s.file_id "
                "WHERE s.counted AND " +
                    SeatOfNames("s.name", raw.size()) + " GROUP BY f.id ORDER BY f.modified, f.id");
            for (std::size_t i = 0; i < raw.size(); ++i) {
                points.bind(static_cast<int>(i + 1), raw[i]);
            }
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
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement follow(*db_, "UPDATE name_joins SET shown_name = ? WHERE shown_name = ?");
        SQLite::Statement join(
            *db_, "INSERT OR REPLACE INTO name_joins (name, shown_name) VALUES (?, ?)");
        SQLite::Statement self(*db_, "DELETE FROM name_joins WHERE name = ?");
        std::int64_t joined = 0;
        for (const std::string& name : names) {
            follow.bind(1, shownName);
            follow.bind(2, name);
            follow.exec();
            follow.reset();
            if (name == shownName) {
                // The shown name shows itself.
                self.bind(1, name);
                self.exec();
                self.reset();
                continue;
            }
            join.bind(1, name);
            join.bind(2, shownName);
            join.exec();
            join.reset();
            ++joined;
        }
        transaction.commit();
        return joined;
    });
}

Answer<std::int64_t> History::Split(const std::string& shownName) {
    Answer<std::int64_t> refused;
    if (RefuseWrite(refused.error, refused.failure)) return refused;
    return Answered<std::int64_t>(path_, busyTimeoutMs_, [&] {
        SQLite::Statement split(*db_, "DELETE FROM name_joins WHERE shown_name = ?");
        split.bind(1, shownName);
        return static_cast<std::int64_t>(split.exec());
    });
}

}  // namespace tolvan::history
