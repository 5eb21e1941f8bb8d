// The history's API against a real database in a temporary folder.

#include "history/history.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "history/died_links.h"
#include "history/digest.h"
#include "history/schema.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

std::int64_t NowSeconds() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
        .time_since_epoch()
        .count();
}

std::vector<std::string> Names(const std::vector<GameRow>& rows) {
    std::vector<std::string> names;
    for (const GameRow& row : rows) names.push_back(row.name);
    return names;
}

std::vector<std::string> Names(const std::vector<PlayerTotals>& rows) {
    std::vector<std::string> names;
    for (const PlayerTotals& row : rows) names.push_back(row.name);
    return names;
}

// The three files of the fixture tree that hold players, stored with the given times.
class StoredFixtures : public HistoryTest {
  protected:
    void SetUp() override {
        history_ = OpenHistory();
        ASSERT_TRUE(history_);
        one_ = Store(Fixture("one.txt", 100));
        two_ = Store(Fixture("sub/two.TXT", 200));
        died_ = Store(Fixture("sub/deeper/Ann_DIED_STATS.txt", 150));
    }

    std::int64_t Store(const FileToStore& file) {
        const StoreOutcome outcome = history_->Store(file);
        EXPECT_EQ(outcome.result, StoreResult::Added) << outcome.error;
        return outcome.id;
    }

    std::vector<PlayerTotals> Totals(TotalsOrder order = {}) {
        const Answer<std::vector<PlayerTotals>> totals = history_->Totals(order);
        EXPECT_TRUE(totals.ok) << totals.error;
        return totals.value;
    }

    std::vector<GameRow> Games(GameQuery query = {}) {
        const Answer<std::vector<GameRow>> games = history_->Games(query);
        EXPECT_TRUE(games.ok) << games.error;
        return games.value;
    }

    std::unique_ptr<History> history_;
    std::int64_t one_ = 0;
    std::int64_t two_ = 0;
    std::int64_t died_ = 0;
};

TEST_F(HistoryTest, OpenCreatesTheFileWithItsFolderInWalMode) {
    const std::string path = folder_ / "deep/er/history.sqlite";
    const std::unique_ptr<History> history = OpenHistory(Access::ReadWrite, path);
    ASSERT_TRUE(history);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(history->Writable());
    EXPECT_EQ(history->SchemaVersion(), CurrentSchemaVersion());

    SQLite::Database db(path, SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(db.execAndGet("PRAGMA page_size").getInt(), kPageSize);
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), CurrentSchemaVersion());
}

TEST_F(HistoryTest, ReadOnlyOpenOfAMissingFileCreatesNothing) {
    OpenOptions options;
    options.access = Access::ReadOnly;
    const Answer<std::unique_ptr<History>> opened = History::Open(DbPath(), files_, options);
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.error.rfind(DbPath() + ": no such file", 0), 0u) << opened.error;
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

// A copy made by a tool that rewrites line ends is the same game: kept once, counted once.
TEST_F(HistoryTest, ACopyWithOtherLineEndsIsTheSameGame) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const std::string crlf = "Player Name: Ann\r\nRU's Collected: 500\r\n";
    const StoreOutcome added = history->Store({"Game_End_Stats.txt", 100, crlf});
    ASSERT_EQ(added.result, StoreResult::Added) << added.error;
    for (const char* copy :
         {"Player Name: Ann\nRU's Collected: 500\n", "Player Name: Ann\rRU's Collected: 500\r"}) {
        const StoreOutcome again = history->Store({"copy.txt", 200, copy});
        EXPECT_EQ(again.result, StoreResult::KeptAlready);
        EXPECT_EQ(again.id, added.id);
    }
    EXPECT_EQ(history->CountGames("").value, 1);
    EXPECT_EQ(history->Totals().value.at(0).games, 1);
    // The bytes kept are the first file's own.
    EXPECT_EQ(history->GameBytes(added.id).value, crlf);
}

TEST_F(HistoryTest, SameBytesAreKeptOnceAndNonStatisticsFilesNotAtAll) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const FileToStore one = Fixture("one.txt", 100);
    EXPECT_FALSE(history->IsKept(DigestOf(one.bytes)).value);

    const StoreOutcome added = history->Store(one);
    ASSERT_EQ(added.result, StoreResult::Added) << added.error;
    EXPECT_TRUE(history->IsKept(DigestOf(one.bytes)).value);

    // The same bytes under another name and time are the same file.
    const StoreOutcome again = history->Store({"copy.txt", 999, one.bytes});
    EXPECT_EQ(again.result, StoreResult::KeptAlready);
    EXPECT_EQ(again.id, added.id);

    struct Case {
        std::string bytes;
        StoreResult result;
    };
    const Case cases[] = {
        {ReadWhole(kFixtures / "games/notes.txt"), StoreResult::NotStatistics},
        {"", StoreResult::NotStatistics},
        {std::string("\0\xff\xfe binary", 10), StoreResult::NotStatistics},
        // A player line is all it takes, whatever else the file holds.
        {"Player Name: \xe9t\xe9\r\n", StoreResult::Added},
        {one.bytes + "\r\n", StoreResult::Added},
    };
    for (const Case& c : cases) {
        const StoreOutcome outcome = history->Store({"x.txt", 5, c.bytes});
        EXPECT_EQ(outcome.result, c.result) << c.bytes;
    }
    EXPECT_EQ(history->CountGames("").value, 3);
    // The Windows-1252 name is kept as UTF-8.
    EXPECT_EQ(history->Games({"\xc3\x89T\xc3\x89", {}, 0, -1}).value.size(), 0u);
    const std::vector<GameRow> rows = history->Games({}).value;
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const GameRow& r) {
                               return r.names == std::vector<std::string>{"\xc3\xa9t\xc3\xa9"};
                           }),
              rows.end());
}

TEST_F(StoredFixtures, GamesAreListedNewestModificationFirst) {
    const std::vector<GameRow> rows = Games();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"two.TXT", "Ann_DIED_STATS.txt", "one.txt"}));
    EXPECT_EQ(rows[0].id, two_);
    EXPECT_EQ(rows[0].kind, FileKind::Game);
    EXPECT_EQ(rows[0].modified, 200);
    EXPECT_EQ(rows[0].players, 3);
    EXPECT_EQ(rows[0].names, (std::vector<std::string>{"ann", "Cy", "Ann"}));
    EXPECT_EQ(rows[1].kind, FileKind::Died);
    EXPECT_EQ(rows[1].names, (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(rows[2].names, (std::vector<std::string>{"Ann", "Bob"}));
    const std::int64_t now =
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
            .time_since_epoch()
            .count();
    EXPECT_LE(rows[2].stored, now);
    EXPECT_GE(rows[2].stored, now - 60);

    // Among files of one time, the later stored comes first.
    const std::int64_t same = Store({"later.txt", 200, "Player Name: Late\r\n"});
    EXPECT_EQ(Games().front().id, same);
}

TEST_F(StoredFixtures, PagesByOffsetAndAfterTheLastRow) {
    for (int i = 0; i < 7; ++i)
        Store({"g" + std::to_string(i) + ".txt", 1000 + i % 3,
               "Player Name: P" + std::to_string(i) + "\r\n"});
    const std::vector<GameRow> all = Games();
    ASSERT_EQ(all.size(), 10u);
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_TRUE(all[i - 1].modified > all[i].modified ||
                    (all[i - 1].modified == all[i].modified && all[i - 1].id > all[i].id));
    }
    std::vector<GameRow> byOffset;
    std::vector<GameRow> byKey;
    std::optional<GameKey> after;
    for (std::int64_t offset = 0; offset < 10; offset += 4) {
        const std::vector<GameRow> page = Games({"", std::nullopt, offset, 4});
        EXPECT_LE(page.size(), 4u);
        byOffset.insert(byOffset.end(), page.begin(), page.end());
        const std::vector<GameRow> keyed = Games({"", after, 0, 4});
        byKey.insert(byKey.end(), keyed.begin(), keyed.end());
        if (!keyed.empty()) after = GameKey{keyed.back().modified, keyed.back().id};
    }
    EXPECT_EQ(byOffset, all);
    EXPECT_EQ(byKey, all);
}

// The whole list is read in one pass over the files and their seats and sorted in memory; a
// page comes through the index of times. Sixty games whose times run against their ids, with
// ties, died files, two to five seats, and deleted games between: the same rows either way.
TEST_F(HistoryTest, TheWholeListIsItsPagesPutTogether) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 60; ++i) {
        std::string bytes;
        for (int seat = 0; seat < 2 + i % 4; ++seat) {
            bytes += "Player Name: N" + std::to_string((i + seat * 5) % 9) + "\r\n";
            if ((i + seat) % 3 != 0) bytes += "Time Of Death: " + std::to_string(i) + "\r\n";
        }
        const std::string name = i % 7 == 3 ? "N1_DIED_STATS.txt" : "g" + std::to_string(i);
        const StoreOutcome stored = history->Store({name, 5000 - (i * 11) % 17, bytes});
        ASSERT_EQ(stored.result, StoreResult::Added) << stored.error;
        ids.push_back(stored.id);
    }
    ASSERT_EQ(history->DeleteGames({ids[0], ids[17], ids[18], ids[59]}).value, 4);

    const Answer<std::vector<GameRow>> whole = history->Games({});
    ASSERT_TRUE(whole.ok) << whole.error;
    ASSERT_EQ(whole.value.size(), 56u);
    std::vector<GameRow> byKey;
    std::optional<GameKey> after;
    for (int page = 0; page < 12; ++page) {
        const std::vector<GameRow> keyed = history->Games({"", after, 0, 5}).value;
        byKey.insert(byKey.end(), keyed.begin(), keyed.end());
        if (!keyed.empty()) after = GameKey{keyed.back().modified, keyed.back().id};
    }
    EXPECT_EQ(byKey, whole.value);
    for (std::size_t i = 1; i < whole.value.size(); ++i) {
        const GameRow& before = whole.value[i - 1];
        const GameRow& row = whole.value[i];
        EXPECT_TRUE(before.modified > row.modified ||
                    (before.modified == row.modified && before.id > row.id))
            << i;
    }
    // Game 5: three seats, N5, N1 and N6; N1 alone, seat 1, has no time of death.
    const auto five = std::find_if(whole.value.begin(), whole.value.end(),
                                   [&](const GameRow& row) { return row.id == ids[5]; });
    ASSERT_NE(five, whole.value.end());
    EXPECT_EQ(five->names, (std::vector<std::string>{"N5", "N1", "N6"}));
    EXPECT_EQ(five->survivors, (std::vector<std::string>{"N1"}));
    EXPECT_EQ(five->players, 3);
    EXPECT_EQ(five->modified, 5000 - 55 % 17);
}

// A file's name is the platform's bytes, and is shown as the tables show a file's text: UTF-8
// as it is, anything else read as Windows-1252.
TEST_F(HistoryTest, FileNamesAreShownAsUtf8) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"Andr\xe9_DIED_STATS.txt", "Andr\xc3\xa9_DIED_STATS.txt"},
        {"Andr\xc3\xa9.txt", "Andr\xc3\xa9.txt"},        // UTF-8 already
        {"\x80 \x9f.txt", "\xe2\x82\xac \xc5\xb8.txt"},  // Windows-1252's own
        {"Game_End_Stats.txt", "Game_End_Stats.txt"},
    };
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const StoreOutcome stored =
            history->Store({cases[i].name, 100 - static_cast<std::int64_t>(i),
                            "Player Name: Ann\r\nRU's Collected: " + std::to_string(i) + "\r\n"});
        ASSERT_EQ(stored.result, StoreResult::Added) << stored.error;
        ids.push_back(stored.id);
    }
    // The whole list, a player's list and a page of it, and one row, are each read their own
    // way.
    const std::vector<GameRow> whole = history->Games({}).value;
    const std::vector<GameRow> ann = history->Games({"ann", {}, 0, -1}).value;
    const std::vector<GameRow> page = history->Games({"", {}, 0, 10}).value;
    ASSERT_EQ(whole.size(), std::size(cases));
    ASSERT_EQ(ann.size(), std::size(cases));
    ASSERT_EQ(page.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].shown);
        EXPECT_EQ(whole[i].name, cases[i].shown);
        EXPECT_EQ(ann[i].name, cases[i].shown);
        EXPECT_EQ(page[i].name, cases[i].shown);
        const std::optional<GameRow> one = history->Game(ids[i]).value;
        ASSERT_TRUE(one);
        EXPECT_EQ(one->name, cases[i].shown);
    }
}

TEST_F(StoredFixtures, FilterFindsThePlayersGamesWithoutRegardToCase) {
    struct Case {
        std::string player;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"ANN", {"two.TXT", "Ann_DIED_STATS.txt", "one.txt"}},
        {"ann", {"two.TXT", "Ann_DIED_STATS.txt", "one.txt"}},
        {"cY", {"two.TXT", "Ann_DIED_STATS.txt"}},
        {"Bob", {"one.txt"}},
        {"Bo", {}},
        {"Nobody", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Games({c.player, {}, 0, -1})), c.files) << c.player;
        EXPECT_EQ(history_->CountGames(c.player).value, static_cast<std::int64_t>(c.files.size()))
            << c.player;
    }
    EXPECT_EQ(history_->CountGames("").value, 3);
}

// A page of a player's games is found either by gathering the player's files or by walking
// all files newest first, whichever costs less. Twelve games g00 (oldest) to g11: Ann sits in
// most (twice in g00), Annie, later joined into Ann, in g03 and g11, Ray in g07 alone, Zed in
// every one. Pages of three walk the files for Ann and Zed, and gather Ray's; a whole list
// always gathers. Every way gives the same rows.
TEST_F(HistoryTest, APlayersGamesAreTheSameHoweverThePagesAreFound) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    for (int i = 0; i < 12; ++i) {
        const char* first = i == 7 ? "Ray" : (i == 3 || i == 11) ? "Annie" : "Ann";
        // Zed's time of death keeps the files' bytes apart.
        std::string bytes = std::string("Player Name: ") + first +
                            "\r\nPlayer Name: Zed\r\nTime Of Death: " + std::to_string(i) + "\r\n";
        if (i == 0) bytes += "Player Name: Ann\r\n";
        const std::string name = (i < 10 ? "g0" : "g") + std::to_string(i);
        ASSERT_EQ(history->Store({name, 1000 + i, bytes}).result, StoreResult::Added);
    }
    ASSERT_TRUE(history->Join({"Annie"}, "Ann").ok);

    struct Case {
        std::string player;
        std::vector<std::string> games;  // newest first
    };
    const Case cases[] = {
        {"ANN", {"g11", "g10", "g09", "g08", "g06", "g05", "g04", "g03", "g02", "g01", "g00"}},
        {"zed",
         {"g11", "g10", "g09", "g08", "g07", "g06", "g05", "g04", "g03", "g02", "g01", "g00"}},
        {"Ray", {"g07"}},
        {"annie", {}},  // joined into Ann
        {"Nobody", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        const Answer<std::vector<GameRow>> whole = history->Games({c.player, {}, 0, -1});
        ASSERT_TRUE(whole.ok) << whole.error;
        EXPECT_EQ(Names(whole.value), c.games);
        std::vector<GameRow> byKey;
        std::vector<GameRow> byOffset;
        std::optional<GameKey> after;
        for (std::int64_t offset = 0; offset < 15; offset += 3) {
            const std::vector<GameRow> keyed = history->Games({c.player, after, 0, 3}).value;
            byKey.insert(byKey.end(), keyed.begin(), keyed.end());
            if (!keyed.empty()) after = GameKey{keyed.back().modified, keyed.back().id};
            const std::vector<GameRow> page = history->Games({c.player, {}, offset, 3}).value;
            byOffset.insert(byOffset.end(), page.begin(), page.end());
        }
        EXPECT_EQ(Names(byKey), c.games);
        EXPECT_EQ(Names(byOffset), c.games);
        EXPECT_EQ(history->CountGames(c.player).value, std::ssize(c.games));
    }
}

// The games of any of several names: the games list narrowed to the names a typed part of a
// name finds. Twelve games as above, and a died file of Dee alone, whose name no game file has.
TEST_F(HistoryTest, TheGamesOfAnyOfSeveralNames) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    for (int i = 0; i < 12; ++i) {
        const char* first = i == 7 ? "Ray" : (i == 3 || i == 11) ? "Annie" : "Ann";
        const std::string bytes = std::string("Player Name: ") + first +
                                  "\r\nPlayer Name: Zed\r\nTime Of Death: " + std::to_string(i) +
                                  "\r\n";
        const std::string name = (i < 10 ? "g0" : "g") + std::to_string(i);
        ASSERT_EQ(history->Store({name, 1000 + i, bytes}).result, StoreResult::Added);
    }
    ASSERT_EQ(history->Store({"Dee_DIED_STATS.txt", 990, "Player Name: Dee\r\n"}).result,
              StoreResult::Added);
    ASSERT_TRUE(history->Join({"Annie"}, "Ann").ok);

    const std::vector<std::string> all = {"g11",
                                          "g10",
                                          "g09",
                                          "g08",
                                          "g07",
                                          "g06",
                                          "g05",
                                          "g04",
                                          "g03",
                                          "g02",
                                          "g01",
                                          "g00",
                                          "Dee_DIED_STATS.txt"};
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> games;  // newest first
    };
    const std::vector<Case> cases = {
        {{"Ray"}, {"g07"}},
        {{"RAY", "Nobody"}, {"g07"}},
        {{"Ray", "Dee"}, {"g07", "Dee_DIED_STATS.txt"}},
        {{"Ann", "Ray"}, {all.begin(), all.end() - 1}},  // Annie shows as Ann
        {{"ann", "zed", "Ray"}, {all.begin(), all.end() - 1}},
        {{"Annie"}, {}},  // joined into Ann
        {{"Nobody", "Else"}, {}},
        {{}, all},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& name : c.names) trace += name + " ";
        SCOPED_TRACE(trace);
        const Answer<std::vector<GameRow>> whole = history->GamesOfAny(c.names, {});
        ASSERT_TRUE(whole.ok) << whole.error;
        EXPECT_EQ(Names(whole.value), c.games);
        std::vector<GameRow> byKey;
        std::optional<GameKey> after;
        for (int page = 0; page < 6; ++page) {
            const std::vector<GameRow> keyed =
                history->GamesOfAny(c.names, {"", after, 0, 3}).value;
            byKey.insert(byKey.end(), keyed.begin(), keyed.end());
            if (!keyed.empty()) after = GameKey{keyed.back().modified, keyed.back().id};
        }
        EXPECT_EQ(Names(byKey), c.games);
        EXPECT_EQ(history->CountGamesOfAny(c.names).value, std::ssize(c.games));
    }

    // Every name once, with the name it shows as; Dee's only file is a died file.
    Answer<std::vector<NameShown>> names = history->ShownNames();
    ASSERT_TRUE(names.ok) << names.error;
    std::sort(names.value.begin(), names.value.end(),
              [](const NameShown& a, const NameShown& b) { return a.name < b.name; });
    const std::vector<NameShown> expected = {
        {"Ann", "Ann"}, {"Annie", "Ann"}, {"Dee", "Dee"}, {"Ray", "Ray"}, {"Zed", "Zed"}};
    EXPECT_EQ(names.value, expected);
}

TEST_F(StoredFixtures, TotalsAsWorkedOutByHand) {
    // No fixture has a "Time Of Death" line: every player survived.
    const std::vector<PlayerTotals> expected = {
        {"Ann", 2, {2000, 4695, 3, 1, 9}, 2},
        {"ann", 1, {50, 550, 5, 0, 0}, 1},
        {"Bob", 1, {200, 1100, 1, 0, 0}, 1},
        {"Cy", 1, {70, 70, 0, 4, 0}, 1},
    };
    EXPECT_EQ(Totals(), expected);
}

// A batch adds each of its games to the names' totals once: a name seated twice in a game
// plays in it once, a file kept already adds nothing, a died file counts for nothing.
TEST_F(HistoryTest, ABatchAddsEachGameOnceToItsNamesTotals) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const FileToStore one = Fixture("one.txt", 100);
    ASSERT_EQ(history->Store(one).result, StoreResult::Added);
    const BatchOutcome stored = history->StoreBatch({
        Fixture("sub/two.TXT", 200),
        one,
        {"twice.txt", 300, "Player Name: Ann\r\nPlayer Name: Zed\r\nPlayer Name: Ann\r\n"},
        Fixture("sub/deeper/Ann_DIED_STATS.txt", 150),
    });
    ASSERT_TRUE(stored.error.empty()) << stored.error;
    ASSERT_EQ(stored.files.size(), 4u);
    EXPECT_EQ(stored.files[1].result, StoreResult::KeptAlready);
    const std::vector<PlayerTotals> expected = {
        {"Ann", 3, {2000, 4695, 3, 1, 9}, 3}, {"ann", 1, {50, 550, 5, 0, 0}, 1},
        {"Bob", 1, {200, 1100, 1, 0, 0}, 1},  {"Cy", 1, {70, 70, 0, 4, 0}, 1},
        {"Zed", 1, {0, 0, 0, 0, 0}, 1},
    };
    EXPECT_EQ(history->Totals().value, expected);
}

TEST_F(StoredFixtures, TotalsSortByEveryColumn) {
    struct Case {
        TotalsColumn column;
        bool descending;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {TotalsColumn::Name, false, {"Ann", "ann", "Bob", "Cy"}},
        {TotalsColumn::Name, true, {"Cy", "Bob", "ann", "Ann"}},
        {TotalsColumn::Games, true, {"Ann", "ann", "Bob", "Cy"}},
        {TotalsColumn::RuCollected, false, {"ann", "Cy", "Bob", "Ann"}},
        {TotalsColumn::RuTotal, true, {"Ann", "Bob", "ann", "Cy"}},
        {TotalsColumn::ShipsAcquired, true, {"ann", "Ann", "Bob", "Cy"}},
        {TotalsColumn::ShipsKilled, true, {"Cy", "Ann", "ann", "Bob"}},
        {TotalsColumn::ShipsLost, false, {"ann", "Bob", "Cy", "Ann"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Totals({c.column, c.descending})), c.order)
            << static_cast<int>(c.column) << (c.descending ? " descending" : "");
    }
}

TEST_F(StoredFixtures, BytesComeBackAndDeletedGamesLeaveTheTotals) {
    EXPECT_EQ(history_->GameBytes(one_).value, ReadWhole(kFixtures / "games/one.txt"));
    EXPECT_EQ(history_->GameBytes(one_ + 1000).value, std::nullopt);
    EXPECT_TRUE(history_->GameBytes(one_ + 1000).ok);

    const Answer<std::int64_t> deleted = history_->DeleteGames({one_, one_ + 1000});
    ASSERT_TRUE(deleted.ok) << deleted.error;
    EXPECT_EQ(deleted.value, 1);
    EXPECT_EQ(history_->GameBytes(one_).value, std::nullopt);
    EXPECT_EQ(Names(Games()), (std::vector<std::string>{"two.TXT", "Ann_DIED_STATS.txt"}));
    const std::vector<PlayerTotals> expected = {
        {"Ann", 1, {1500, 3500, 0, 0, 7}, 1},
        {"ann", 1, {50, 550, 5, 0, 0}, 1},
        {"Cy", 1, {70, 70, 0, 4, 0}, 1},
    };
    EXPECT_EQ(Totals(), expected);
    // Stored again, a deleted file stays out; asked for again, it counts again.
    EXPECT_EQ(history_->Store(Fixture("one.txt", 100)).result, StoreResult::Deleted);
    EXPECT_EQ(Totals(), expected);
    FileToStore again = Fixture("one.txt", 100);
    again.again = true;
    EXPECT_EQ(history_->Store(again).result, StoreResult::Added);
    EXPECT_EQ(Totals().front(), (PlayerTotals{"Ann", 2, {2000, 4695, 3, 1, 9}, 2}));
}

// A game's row as the list shows it, found by the id alone; none for an id that is not kept.
TEST_F(StoredFixtures, AGameIsFoundByItsId) {
    const Answer<std::optional<GameRow>> two = history_->Game(two_);
    ASSERT_TRUE(two.ok) << two.error;
    ASSERT_TRUE(two.value);
    const std::int64_t stored = two.value->stored;
    EXPECT_LE(std::abs(stored - NowSeconds()), 60);
    // Nobody fell in either file; the died file sets no time of death, so it holds no fall
    // to find its game by (nor is an end file of Ann and Cy kept).
    EXPECT_EQ(*two.value, (GameRow{two_,
                                   FileKind::Game,
                                   "two.TXT",
                                   200,
                                   stored,
                                   3,
                                   {"ann", "Cy", "Ann"},
                                   {"ann", "Cy", "Ann"},
                                   0,
                                   true,
                                   "",
                                   two_,
                                   0,
                                   0,
                                   0}));
    // Stored by a call of its own, which may fall in the next second.
    const Answer<std::optional<GameRow>> died = history_->Game(died_);
    ASSERT_TRUE(died.value);
    const std::int64_t diedStored = died.value->stored;
    EXPECT_LE(diedStored - stored, 1);
    EXPECT_GE(diedStored, stored);
    EXPECT_EQ(*died.value, (GameRow{died_,
                                    FileKind::Died,
                                    "Ann_DIED_STATS.txt",
                                    150,
                                    diedStored,
                                    2,
                                    {"Ann", "Cy"},
                                    {},
                                    0,
                                    true,
                                    "",
                                    0,
                                    1,
                                    kInProgress | kSetsNoTime,
                                    0}));

    ASSERT_TRUE(history_->DeleteGames({one_}).ok);
    for (const std::int64_t absent : {one_, std::int64_t{0}, std::int64_t{-1}, died_ + 1000,
                                      std::numeric_limits<std::int64_t>::max()}) {
        const Answer<std::optional<GameRow>> found = history_->Game(absent);
        EXPECT_TRUE(found.ok) << found.error;
        EXPECT_EQ(found.value, std::nullopt) << absent;
    }
}

TEST_F(StoredFixtures, TheNamesOfEachJoinedName) {
    const auto joins = [&] {
        Answer<std::vector<NameShown>> all = history_->Joins();
        EXPECT_TRUE(all.ok) << all.error;
        std::sort(all.value.begin(), all.value.end(),
                  [](const NameShown& a, const NameShown& b) { return a.name < b.name; });
        return all.value;
    };
    EXPECT_TRUE(joins().empty());
    ASSERT_TRUE(history_->Join({"ann"}, "Ann").ok);
    // Ann is a seat's name itself: one of its names.
    EXPECT_EQ(joins(), (std::vector<NameShown>{{"Ann", "Ann"}, {"ann", "Ann"}}));
    // No seat is named Team.
    ASSERT_TRUE(history_->Join({"Bob", "Cy"}, "Team").ok);
    EXPECT_EQ(joins(), (std::vector<NameShown>{
                           {"Ann", "Ann"}, {"Bob", "Team"}, {"Cy", "Team"}, {"ann", "Ann"}}));
    ASSERT_TRUE(history_->Split("Ann").ok);
    EXPECT_EQ(joins(), (std::vector<NameShown>{{"Bob", "Team"}, {"Cy", "Team"}}));
}

TEST_F(StoredFixtures, JoinedNamesShowAsOneAndSplitAgain) {
    const Answer<std::int64_t> joined = history_->Join({"ann"}, "Ann");
    ASSERT_TRUE(joined.ok) << joined.error;
    EXPECT_EQ(joined.value, 1);
    // two.TXT seats both names: one game, with both seats' figures.
    std::vector<PlayerTotals> expected = {
        {"Ann", 2, {2050, 5245, 8, 1, 9}, 2},
        {"Bob", 1, {200, 1100, 1, 0, 0}, 1},
        {"Cy", 1, {70, 70, 0, 4, 0}, 1},
    };
    EXPECT_EQ(Totals(), expected);

    // Names joined into a name that is joined itself follow it.
    ASSERT_TRUE(history_->Join({"Bob"}, "B").ok);
    ASSERT_TRUE(history_->Join({"B", "Cy"}, "Ann").ok);
    EXPECT_EQ(Totals(), (std::vector<PlayerTotals>{{"Ann", 2, {2320, 6415, 9, 5, 9}, 2}}));
    EXPECT_EQ(Names(Games({"bob", {}, 0, -1})), std::vector<std::string>{});
    EXPECT_EQ(Names(Games({"ANN", {}, 0, -1})),
              (std::vector<std::string>{"two.TXT", "Ann_DIED_STATS.txt", "one.txt"}));

    const Answer<std::int64_t> split = history_->Split("Ann");
    ASSERT_TRUE(split.ok) << split.error;
    // ann, Bob, Cy, and the name B that Bob went through.
    EXPECT_EQ(split.value, 4);
    expected = {
        {"Ann", 2, {2000, 4695, 3, 1, 9}, 2},
        {"ann", 1, {50, 550, 5, 0, 0}, 1},
        {"Bob", 1, {200, 1100, 1, 0, 0}, 1},
        {"Cy", 1, {70, 70, 0, 4, 0}, 1},
    };
    EXPECT_EQ(Totals(), expected);
    // Joining a name into itself keeps it as it is.
    ASSERT_TRUE(history_->Join({"Bob", "Cy"}, "Bob").ok);
    EXPECT_EQ(Names(Totals()), (std::vector<std::string>{"Ann", "ann", "Bob"}));
}

TEST_F(StoredFixtures, SeriesHasOnePointPerCountedGameOldestFirst) {
    Answer<std::vector<PlayerSeries>> series = history_->Series({"Ann", "Cy", "Nobody"});
    ASSERT_TRUE(series.ok) << series.error;
    ASSERT_EQ(series.value.size(), 3u);
    EXPECT_EQ(series.value[0].name, "Ann");
    EXPECT_EQ(series.value[0].points,
              (std::vector<SeriesPoint>{{one_, 100, {500, 1195, 3, 1, 2}},
                                        {two_, 200, {1500, 3500, 0, 0, 7}}}));
    // The died file is no game of its own.
    EXPECT_EQ(series.value[1].points, (std::vector<SeriesPoint>{{two_, 200, {70, 70, 0, 4, 0}}}));
    EXPECT_TRUE(series.value[2].points.empty());

    ASSERT_TRUE(history_->Join({"ann"}, "Ann").ok);
    series = history_->Series({"Ann", "ann"});
    ASSERT_TRUE(series.ok) << series.error;
    EXPECT_EQ(series.value[0].points,
              (std::vector<SeriesPoint>{{one_, 100, {500, 1195, 3, 1, 2}},
                                        {two_, 200, {1550, 4050, 5, 0, 7}}}));
    // A name joined away has no series of its own.
    EXPECT_TRUE(series.value[1].points.empty());
}

TEST_F(HistoryTest, SamplesGiveTheTotalsWorkedOutInTheirReadme) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    for (const char* name : {"Game_End_Stats.txt", "Ann_DIED_STATS.txt", "Zed_DIED_STATS.txt"}) {
        const StoreOutcome outcome = history->Store({name, 1, ReadWhole(kSamples / name)});
        EXPECT_EQ(outcome.result, StoreResult::Added) << outcome.error;
    }
    // Only the end file counts: both others are died files. RU total and list sizes as the
    // samples' README works them out; collected by magnitude. Ann (2514) and R&D (1980) have
    // a time of death, so R&D fell first; Bo and Mira survived.
    const std::vector<PlayerTotals> expected = {
        {"Ann", 1, {8450, 445, 59, 30, 52}, 0, 0},
        {"Bo", 1, {14200, 6640, 94, 33, 26}, 1, 0},
        {"Mira", 1, {11800, 2640, 58, 43, 21}, 1, 0},
        {"R&D", 1, {4100, 600, 27, 6, 27}, 0, 1},
    };
    EXPECT_EQ(history->Totals().value, expected);
    const std::vector<GameRow> games = history->Games({"andr\xc3\xa9", {}, 0, -1}).value;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].names, (std::vector<std::string>{"Andr\xc3\xa9", "Zed"}));
}

TEST_F(StoredFixtures, ReadOnlyOpenRefusesEveryWrite) {
    history_.reset();
    const std::string before = ReadWhole(DbPath());
    const std::unique_ptr<History> reading = OpenHistory(Access::ReadOnly);
    ASSERT_TRUE(reading);
    EXPECT_FALSE(reading->Writable());
    const StoreOutcome stored = reading->Store({"new.txt", 1, "Player Name: New\r\n"});
    EXPECT_EQ(stored.result, StoreResult::Failed);
    EXPECT_NE(stored.error.find("reading only"), std::string::npos) << stored.error;
    EXPECT_FALSE(reading->DeleteGames({one_}).ok);
    EXPECT_FALSE(reading->Join({"ann"}, "Ann").ok);
    EXPECT_FALSE(reading->Split("Ann").ok);
    EXPECT_EQ(reading->CountGames("").value, 3);
    EXPECT_EQ(ReadWhole(DbPath()), before);
}

// Games of a few lines each, with who died in them, for who survived what and with whom.
class Encounters : public HistoryTest {
  protected:
    void SetUp() override {
        history_ = OpenHistory();
        ASSERT_TRUE(history_);
        // name, RU's collected, time of death (0: no line at all)
        using Seats = std::vector<std::tuple<const char*, int, int>>;
        const std::pair<const char*, Seats> games[] = {
            {"g1.txt", {{"Ann", 10, 0}, {"Bo", 20, 100}, {"Cy", 30, 0}}},
            {"g2.txt", {{"Ann", 1, 50}, {"Bo", 2, 0}}},
            {"g3.txt", {{"Bo", 200, 0}, {"Cy", 300, 9}}},
            {"X_DIED_STATS.txt", {{"Ann", 4000, 0}, {"Bo", 5000, 0}}},
            {"g5.txt", {{"ann", 5, 0}, {"Bo", 7, 70}}},
        };
        std::int64_t modified = 100;
        for (const auto& [name, seats] : games) {
            std::string bytes;
            for (const auto& [player, collected, death] : seats) {
                bytes += "Player Name: " + std::string(player) + "\r\n";
                if (death != 0) bytes += "Time Of Death: " + std::to_string(death) + "\r\n";
                bytes += "RU's Collected: " + std::to_string(collected) + "\r\n";
            }
            ASSERT_EQ(history_->Store({name, modified++, bytes}).result, StoreResult::Added);
        }
    }

    HeadToHead Together(const std::string& first, const std::string& second) {
        const Answer<HeadToHead> together = history_->Together(first, second);
        EXPECT_TRUE(together.ok) << together.error;
        return together.value;
    }
    std::vector<PlayerTotals> With(const std::string& name, TotalsOrder order = {}) {
        const Answer<std::vector<PlayerTotals>> totals = history_->TotalsWith(name, order);
        EXPECT_TRUE(totals.ok) << totals.error;
        return totals.value;
    }

    std::unique_ptr<History> history_;
};

TEST_F(Encounters, TheGamesListNamesTheSurvivorsOfAGameFile) {
    std::vector<std::vector<std::string>> survivors;
    for (const GameRow& game : history_->Games({}).value) survivors.push_back(game.survivors);
    // Newest first; the died file names none, as it is written while the game goes on.
    EXPECT_EQ(survivors,
              (std::vector<std::vector<std::string>>{{"ann"}, {}, {"Bo"}, {"Bo"}, {"Ann", "Cy"}}));
}

TEST_F(Encounters, TwoPlayersGamesTogetherAndWhoSurvivedThem) {
    struct Case {
        const char* first;
        const char* second;
        HeadToHead together;
    };
    const Case cases[] = {
        {"Ann", "Bo", {2, 1, 1}},  // g1 Ann lives, Bo dies; g2 the other way round
        {"Bo", "Ann", {2, 1, 1}},     {"Bo", "Cy", {2, 1, 1}},   // g1 and g3
        {"Ann", "Cy", {1, 1, 1}},     {"ann", "Bo", {1, 1, 0}},  // another case is another name
        {"Ann", "Nobody", {0, 0, 0}}, {"Ann", "Ann", {2, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Together(c.first, c.second), c.together) << c.first << " and " << c.second;
    }
    ASSERT_TRUE(history_->Join({"ann"}, "Ann").ok);
    EXPECT_EQ(Together("Ann", "Bo"), (HeadToHead{3, 2, 1}));
    EXPECT_EQ(Together("ann", "Bo"), (HeadToHead{0, 0, 0}));  // joined away
}

TEST_F(Encounters, TotalsWithAPlayerCountOnlyTheGamesItPlayed) {
    // Ann: g1 and g2 (the died file never counts). The first to fall: Bo in g1, Ann in g2, Cy
    // in g3 and Bo in g5, each alone in its game.
    EXPECT_EQ(With("Ann"), (std::vector<PlayerTotals>{{"Bo", 2, {22, 22, 0, 0, 0}, 1, 1},
                                                      {"Cy", 1, {30, 30, 0, 0, 0}, 1, 0}}));
    EXPECT_EQ(With("Cy"), (std::vector<PlayerTotals>{{"Ann", 1, {10, 10, 0, 0, 0}, 1, 0},
                                                     {"Bo", 2, {220, 220, 0, 0, 0}, 1, 1}}));
    EXPECT_TRUE(With("Nobody").empty());
    // After joining, ann's game g5 is Ann's too.
    ASSERT_TRUE(history_->Join({"ann"}, "Ann").ok);
    EXPECT_EQ(With("Ann"), (std::vector<PlayerTotals>{{"Bo", 3, {29, 29, 0, 0, 0}, 1, 2},
                                                      {"Cy", 1, {30, 30, 0, 0, 0}, 1, 0}}));
    EXPECT_EQ(With("Bo", {TotalsColumn::RuCollected, true}),
              (std::vector<PlayerTotals>{{"Cy", 2, {330, 330, 0, 0, 0}, 1, 1},
                                         {"Ann", 3, {16, 16, 0, 0, 0}, 2, 1}}));
}

TEST_F(Encounters, TotalsSortBySurvivedAndByItsShareOfTheGames) {
    // Ann 1 of 2, ann 1 of 1, Bo 2 of 4 (g1, g2, g3, g5), Cy 1 of 2.
    const std::vector<PlayerTotals> totals = history_->Totals().value;
    ASSERT_EQ(Names(totals), (std::vector<std::string>{"Ann", "ann", "Bo", "Cy"}));
    EXPECT_EQ(totals[2].games, 4);
    EXPECT_EQ(totals[2].survived, 2);
    struct Case {
        TotalsColumn column;
        bool descending;
        std::vector<std::string> order;
    };
    // Among equals, by name: 2 of 4 is the same share as 1 of 2.
    const Case cases[] = {
        {TotalsColumn::Survived, true, {"Bo", "Ann", "ann", "Cy"}},
        {TotalsColumn::Survived, false, {"Ann", "ann", "Cy", "Bo"}},
        {TotalsColumn::SurvivalRate, true, {"ann", "Ann", "Bo", "Cy"}},
        {TotalsColumn::SurvivalRate, false, {"Ann", "Bo", "Cy", "ann"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(history_->Totals({c.column, c.descending}).value), c.order)
            << static_cast<int>(c.column) << (c.descending ? " descending" : "");
    }
}

// Ann and ann, joined as Ann, both sit in g1 with Bo: with Bo, Ann played that game once,
// survived it once (Ann lived, ann fell) and collected what both seats did. ann fell first
// in g1 and Ann in g2, so Ann fell first twice.
TEST_F(HistoryTest, TwoJoinedNamesInOneGameAreOneGameOfTheirShownName) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const std::pair<const char*, std::string> games[] = {
        {"g1.txt",
         "Player Name: Ann\r\nRU's Collected: 10\r\n"
         "Player Name: ann\r\nTime Of Death: 30\r\nRU's Collected: 20\r\n"
         "Player Name: Bo\r\nRU's Collected: 5\r\n"},
        {"g2.txt",
         "Player Name: Ann\r\nTime Of Death: 40\r\nRU's Collected: 1\r\n"
         "Player Name: Bo\r\nTime Of Death: 50\r\nRU's Collected: 2\r\n"},
    };
    std::int64_t modified = 100;
    for (const auto& [name, bytes] : games) {
        ASSERT_EQ(history->Store({name, modified++, bytes}).result, StoreResult::Added);
    }
    ASSERT_TRUE(history->Join({"ann"}, "Ann").ok);
    const auto with = [&](const std::string& name) {
        const Answer<std::vector<PlayerTotals>> totals = history->TotalsWith(name);
        EXPECT_TRUE(totals.ok) << totals.error;
        return totals.value;
    };
    EXPECT_EQ(with("Bo"), (std::vector<PlayerTotals>{{"Ann", 2, {31, 31, 0, 0, 0}, 1, 2}}));
    EXPECT_EQ(with("Ann"), (std::vector<PlayerTotals>{{"Bo", 2, {7, 7, 0, 0, 0}, 1, 0}}));
    EXPECT_EQ(history->Totals().value,
              (std::vector<PlayerTotals>{{"Ann", 2, {31, 31, 0, 0, 0}, 1, 2},
                                         {"Bo", 2, {7, 7, 0, 0, 0}, 1, 0}}));
}

// Files kept newest first, as an old folder imported after the games since: a player's series
// is in the order the games were played, the one kept first among games of one time.
TEST_F(HistoryTest, ASeriesIsInTheOrderOfTheGamesTimesNotOfTheirIds) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const std::pair<std::int64_t, int> games[] = {{300, 3}, {200, 2}, {100, 1}, {200, 4}};
    std::vector<std::int64_t> ids;
    for (const auto& [modified, collected] : games) {
        const StoreOutcome stored =
            history->Store({"Game_End_Stats.txt", modified,
                            "Player Name: Ann\r\nRU's Collected: " + std::to_string(collected) +
                                "\r\nPlayer Name: Bo\r\n"});
        ASSERT_EQ(stored.result, StoreResult::Added) << stored.error;
        ids.push_back(stored.id);
    }
    const Answer<std::vector<PlayerSeries>> series = history->Series({"Ann"});
    ASSERT_TRUE(series.ok) << series.error;
    ASSERT_EQ(series.value.size(), 1u);
    EXPECT_EQ(series.value[0].points, (std::vector<SeriesPoint>{{ids[2], 100, {1, 1, 0, 0, 0}},
                                                                {ids[1], 200, {2, 2, 0, 0, 0}},
                                                                {ids[3], 200, {4, 4, 0, 0, 0}},
                                                                {ids[0], 300, {3, 3, 0, 0, 0}}}));
}

// A name seated twice survives a game when one of its seats does, and falls first when one of
// them does (both in the third game); a deleted game takes each off once.
TEST_F(HistoryTest, ANameSeatedTwiceSurvivesAGameOnce) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const std::string alive = "Player Name: Ann\r\n";
    const std::string dead = "Player Name: Ann\r\nTime Of Death: 30\r\n";
    std::vector<std::int64_t> ids;
    for (const std::string& bytes : {alive + alive, alive + dead, dead + dead}) {
        const StoreOutcome stored = history->Store({"g.txt", 1, bytes});
        ASSERT_EQ(stored.result, StoreResult::Added) << stored.error;
        ids.push_back(stored.id);
    }
    const auto ann = [&] {
        const std::vector<PlayerTotals> totals = history->Totals().value;
        return totals.empty() ? PlayerTotals{} : totals.front();
    };
    EXPECT_EQ(ann(), (PlayerTotals{"Ann", 3, {}, 2, 2}));
    ASSERT_EQ(history->DeleteGames({ids[0]}).value, 1);
    EXPECT_EQ(ann(), (PlayerTotals{"Ann", 2, {}, 1, 2}));
    ASSERT_EQ(history->DeleteGames({ids[1]}).value, 1);
    EXPECT_EQ(ann(), (PlayerTotals{"Ann", 1, {}, 0, 1}));
    ASSERT_EQ(history->DeleteGames({ids[2]}).value, 1);
    EXPECT_EQ(ann(), PlayerTotals{});
}

TEST(NameLess, LettersFoldedToLowerCaseThenBytes) {
    struct Case {
        const char* before;
        const char* after;
    };
    // The characters between 'Z' and 'a' ([ \\ ] ^ _ `) sort before every letter, as they
    // stand before 'a' once the letters are folded to lower case.
    const Case cases[] = {
        {"", "A"},
        {"Ann", "ann"},   // equal folded: the bytes settle it, 'A' < 'a'
        {"ann", "ANNA"},  // a name before a longer one that starts with it
        {"Anna", "NAME"},
        {"NAME", "name2"},
        {"_x", "Zed"},  // '_' < 'z'
        {"_x", "abc"},
        {"[a]", "a"},
        {"`q", "B"},
        {"Zed", "{brace}"},            // '{' follows 'z'
        {"R&D", "r2"},                 // '&' < '2'
        {"Zo\xc3\xab", "zo\xc3\xab"},  // beyond ASCII only the bytes count
        {"zz", "\xc3\x84"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NameLess(c.before, c.after)) << c.before << " < " << c.after;
        EXPECT_FALSE(NameLess(c.after, c.before)) << c.after << " < " << c.before;
    }
    EXPECT_FALSE(NameLess("Ann", "Ann"));
}

// The one order is SQLite's ORDER BY name COLLATE NOCASE, name.
TEST(NameLess, AgreesWithSqliteNocaseThenBytes) {
    std::vector<std::string> names = {
        "bob", "Ann", "ann", "ANNA", "R&D",       "_x", "",  "Z",  "Zed", "[a]",  "`q", "{b}", "a",
        "A",   "r2",  "zz",  "@x",   "\xc3\x84x", "^",  "~", "Zz", "zZ",  "ann2", "an", "\\s"};
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE n (name TEXT)");
    SQLite::Statement insert(db, "INSERT INTO n VALUES (?)");
    for (const std::string& name : names) {
        insert.bind(1, name);
        insert.exec();
        insert.reset();
    }
    std::vector<std::string> bySqlite;
    SQLite::Statement ordered(db, "SELECT name FROM n ORDER BY name COLLATE NOCASE, name");
    while (ordered.executeStep()) bySqlite.push_back(ordered.getColumn(0).getString());
    std::sort(names.begin(), names.end(), NameLess);
    EXPECT_EQ(names, bySqlite);
}

}  // namespace
}  // namespace tolvan::history::test
