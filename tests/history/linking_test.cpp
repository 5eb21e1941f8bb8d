// Each died file finds the end file of its game in the history: a history made of generated
// games, some with every died file and some missing one, against what the test knows of the
// games it made; and the files that fit no game.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "history/died_links.h"
#include "history/history.h"
#include "history/schema.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

// One made-up game: who played, who fell when, and which of its files are kept.
struct MadeGame {
    int number = 0;  // as the game writes it at the top, so no two games have the same bytes
    std::vector<std::string> names;
    struct Fall {
        int seat = 0;  // from 1
        std::int32_t time = 0;
    };
    std::vector<Fall> falls;  // in order
    std::int64_t start = 0;   // UTC seconds; a file is modified at start + its game time
    std::int32_t end = 0;     // the game time the end file is written at
    bool endKept = true;
    int missing = -1;  // the fall whose died file is not kept (overwritten), -1 for none
};

// The file written after `falls` falls (all of them for the end file, which is written later
// than the last died file, with figures of its own), with every line kind the history reads.
std::string FileText(const MadeGame& game, std::size_t falls, bool end = false) {
    std::string text =
        "Homeworld End Game Statistics\r\nGame Number: " + std::to_string(game.number) +
        "\r\nNumber Of Players: " + std::to_string(game.names.size()) + "\r\n\r\n";
    for (std::size_t seat = 1; seat <= game.names.size(); ++seat) {
        std::int32_t death = 0;
        for (std::size_t k = 0; k < falls; ++k) {
            if (game.falls[k].seat == static_cast<int>(seat)) death = game.falls[k].time;
        }
        text += "Player Name: " + game.names[seat - 1] + "\r\nRace: R" +
                std::to_string(1 + seat % 2) + "\r\nTime Of Death: " + std::to_string(death) +
                "\r\nRU's Collected: " + std::to_string(100 * (falls + (end ? 1 : 0)) + seat) +
                "\r\n________________________________________\r\n";
    }
    return text;
}

struct MadeFile {
    FileToStore file;
    std::size_t game = 0;
    int fall = -1;  // the died file of this fall; -1 for the end file
};

// The games: rosters drawn from a small pool (so names meet again and again), two to eight
// players and one game of nine; times of death no two games share, but for replays, which
// seat the same players as a game before and begin with the same fall. A few games miss a
// died file, a few their end file.
std::vector<MadeGame> MakeGames(int count, std::uint32_t seed) {
    static const char* const kPool[] = {"Ann",  "Bo", "R&D",  "Mira", "Zed",  "Kharak",
                                        "Tiir", "Cy", "Juno", "Vela", "Rook", "Oskar"};
    std::mt19937 random(seed);
    std::vector<MadeGame> games;
    std::int64_t start = 1735732800;
    for (int g = 0; g < count; ++g) {
        MadeGame game;
        game.number = g;
        game.start = start;
        const bool replay = g > 0 && g % 9 == 4;
        if (replay) {
            const MadeGame& before = games[games.size() - 1];
            game.names = before.names;
            game.falls.push_back(before.falls.front());
        } else {
            const std::size_t players = g == 5 ? 9 : 2 + random() % 7;
            std::vector<std::string> pool(std::begin(kPool), std::end(kPool));
            std::shuffle(pool.begin(), pool.end(), random);
            game.names.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(players));
        }
        // Every player falls but one or two; the times are this game's own.
        std::vector<int> seats;
        for (int s = 1; s <= static_cast<int>(game.names.size()); ++s) {
            if (game.falls.empty() || game.falls.front().seat != s) seats.push_back(s);
        }
        std::shuffle(seats.begin(), seats.end(), random);
        if (g == 5) {
            // The ninth falls first, beyond the eight the tables show.
            seats.erase(std::find(seats.begin(), seats.end(), 9));
            seats.insert(seats.begin(), 9);
        }
        // One or two live on; at least one falls.
        const std::size_t fallen = std::max<std::size_t>(
            game.falls.empty() ? 1 : 0,
            seats.size() - 1 - random() % std::min<std::size_t>(2, seats.size()));
        std::int32_t time = game.falls.empty() ? 0 : game.falls.front().time;
        for (std::size_t k = 0; k < fallen; ++k) {
            time = std::max(time, static_cast<std::int32_t>(60 + g * 1000)) +
                   static_cast<std::int32_t>(1 + random() % 300);
            game.falls.push_back({seats[k], time});
        }
        game.end = time + static_cast<std::int32_t>(1 + random() % 600);
        if (g % 5 == 2 && game.falls.size() > 1) {
            game.missing = static_cast<int>(random() % game.falls.size());
        }
        // A game in progress: its end file has not come, and the next one does not repeat it.
        game.endKept = g % 11 != 7 || replay || (g + 1) % 9 == 4;
        start += game.end + 1800;
        games.push_back(std::move(game));
    }
    return games;
}

std::vector<MadeFile> FilesOf(const std::vector<MadeGame>& games) {
    std::vector<MadeFile> files;
    for (std::size_t g = 0; g < games.size(); ++g) {
        const MadeGame& game = games[g];
        for (std::size_t k = 0; k < game.falls.size(); ++k) {
            if (static_cast<int>(k) == game.missing) continue;
            const MadeGame::Fall& fall = game.falls[k];
            files.push_back(
                {{game.names[static_cast<std::size_t>(fall.seat - 1)] + "_DIED_STATS.txt",
                  game.start + fall.time, FileText(game, k + 1)},
                 g,
                 static_cast<int>(k)});
        }
        if (game.endKept) {
            files.push_back({{"Game_End_Stats.txt", game.start + game.end,
                              FileText(game, game.falls.size(), true)},
                             g,
                             -1});
        }
    }
    return files;
}

class LinkingTest : public HistoryTest {
  protected:
    // Keeps the files in batches of a few, in the order given; their ids in the same order.
    std::vector<std::int64_t> Keep(History& history, const std::vector<MadeFile>& files,
                                   std::size_t batch) {
        std::vector<std::int64_t> ids;
        for (std::size_t at = 0; at < files.size(); at += batch) {
            std::vector<FileToStore> some;
            for (std::size_t i = at; i < std::min(files.size(), at + batch); ++i) {
                some.push_back(files[i].file);
            }
            const BatchOutcome outcome = history.StoreBatch(some);
            EXPECT_EQ(outcome.error, "");
            for (const StoreOutcome& one : outcome.files) {
                EXPECT_EQ(one.result, StoreResult::Added) << one.error;
                ids.push_back(one.id);
            }
        }
        return ids;
    }

    // What the test knows: each died file's end file (by its place in `files`; -1 in progress)
    // and seat, checked against the history's rows and falls.
    void ExpectLinks(History& history, const std::vector<MadeGame>& games,
                     const std::vector<MadeFile>& files, const std::vector<std::int64_t>& ids) {
        std::map<std::size_t, std::int64_t> endOf;  // game -> the id of its end file
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].fall < 0) endOf[files[i].game] = ids[i];
        }
        std::map<std::int64_t, std::vector<GameFall>> falls;  // end file id -> its falls
        std::size_t linked = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const MadeFile& made = files[i];
            const MadeGame& game = games[made.game];
            const std::optional<GameRow> row = history.Game(ids[i]).value;
            ASSERT_TRUE(row) << i;
            const auto end = endOf.find(made.game);
            if (made.fall < 0) {
                EXPECT_EQ(row->game, ids[i]);
                EXPECT_EQ(row->lastDeath, game.falls.back().time);
                EXPECT_TRUE(row->someAlive);
                continue;
            }
            const MadeGame::Fall& fall = game.falls[static_cast<std::size_t>(made.fall)];
            EXPECT_EQ(row->fallenSeat, fall.seat) << made.file.name << " of game " << made.game;
            EXPECT_EQ(row->lastDeath, fall.time);
            const unsigned beyond = fall.seat > 8 ? kBeyondEight : 0u;
            if (end == endOf.end()) {
                EXPECT_EQ(row->game, 0) << made.file.name << " of game " << made.game;
                EXPECT_EQ(row->notes, kInProgress | beyond) << made.file.name;
                continue;
            }
            EXPECT_EQ(row->game, end->second) << made.file.name << " of game " << made.game;
            EXPECT_EQ(row->notes, beyond) << made.file.name << " of game " << made.game;
            falls[end->second].push_back({ids[i], fall.seat, fall.time});
            ++linked;
        }
        for (const auto& [game, end] : endOf) {
            std::vector<GameFall>& expected = falls[end];
            std::sort(expected.begin(), expected.end(),
                      [](const GameFall& a, const GameFall& b) { return a.time < b.time; });
            EXPECT_EQ(history.Falls(end).value, expected) << "game " << game;
        }
        EXPECT_GT(linked, files.size() / 2);
    }
};

TEST_F(LinkingTest, GeneratedGamesFindTheirEndFilesWhateverTheOrderTheyCameIn) {
    const std::vector<MadeGame> games = MakeGames(60, 2025);
    const std::vector<MadeFile> files = FilesOf(games);
    // The test's own games hold what it checks: replays, games missing a died file, games in
    // progress, and nine players.
    ASSERT_GE(
        std::count_if(games.begin(), games.end(), [](const MadeGame& g) { return g.missing >= 0; }),
        5);
    ASSERT_GE(
        std::count_if(games.begin(), games.end(), [](const MadeGame& g) { return !g.endKept; }), 3);
    std::map<std::pair<std::string, std::int64_t>, std::pair<std::string, std::int64_t>> first;
    for (const std::uint32_t order : {0u, 1u, 2u}) {
        std::vector<MadeFile> shuffled = files;
        if (order == 1) std::reverse(shuffled.begin(), shuffled.end());
        if (order == 2) std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(order));
        const std::string path =
            (folder_.Path() / ("h" + std::to_string(order) + ".sqlite")).string();
        const std::unique_ptr<History> history = OpenHistory(Access::ReadWrite, path);
        ASSERT_TRUE(history);
        const std::vector<std::int64_t> ids =
            Keep(*history, shuffled, order == 0 ? 7 : 1 + order * 20);
        ExpectLinks(*history, games, shuffled, ids);
    }
}

// A game in progress: its died files stand alone until its end file comes, and a history of the
// layout before the links gains them at its next open, read-only in memory too.
TEST_F(LinkingTest, ALoneDiedFileIsLinkedWhenItsEndComesAndOldHistoriesGainTheLinks) {
    const std::vector<MadeGame> games = MakeGames(20, 7);
    std::vector<MadeFile> files = FilesOf(games);
    std::vector<MadeFile> died;
    std::vector<MadeFile> ends;
    for (const MadeFile& file : files) (file.fall < 0 ? ends : died).push_back(file);
    std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const std::vector<std::int64_t> diedIds = Keep(*history, died, 50);
    for (const std::int64_t id : diedIds) {
        const std::optional<GameRow> row = history->Game(id).value;
        ASSERT_TRUE(row);
        EXPECT_EQ(row->game, 0);
        EXPECT_NE(row->notes & kInProgress, 0u);
    }
    std::vector<std::int64_t> ids = diedIds;
    for (const std::int64_t id : Keep(*history, ends, 3)) ids.push_back(id);
    died.insert(died.end(), ends.begin(), ends.end());
    ExpectLinks(*history, games, died, ids);

    history.reset();
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        TakeBackTheLinksStep(db);
    }
    const std::string before = ReadWhole(DbPath());
    {
        const std::unique_ptr<History> reading = OpenHistory(Access::ReadOnly);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->SchemaVersion(), 6);
        ExpectLinks(*reading, games, died, ids);
    }
    EXPECT_EQ(ReadWhole(DbPath()), before);
    history = OpenHistory();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->SchemaVersion(), CurrentSchemaVersion());
    ExpectLinks(*history, games, died, ids);
    SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM stale_facts").getInt(), 0);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

// Two end files of the same players that both fit: the one modified nearest after the died
// file; deleting it sends the died file to the other, and undoing the deletion back. Joining
// and splitting names leave the links as they are.
TEST_F(LinkingTest, TheNearestEndAfterAndWhatDeletingAndJoiningDo) {
    MadeGame game;
    game.names = {"Ann", "Bo", "Cy"};
    game.falls = {{2, 300}};
    game.start = 10000;
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const auto keep = [&](const std::string& name, std::int64_t modified, std::size_t falls,
                          bool end) {
        // Each end file its own bytes, with the same players and times.
        ++game.number;
        const StoreOutcome outcome = history->Store({name, modified, FileText(game, falls, end)});
        EXPECT_EQ(outcome.result, StoreResult::Added) << outcome.error;
        return outcome.id;
    };
    const auto gameOf = [&](std::int64_t id) { return history->Game(id).value->game; };
    const std::int64_t died = keep("Bo_DIED_STATS.txt", 10300, 1, false);
    EXPECT_EQ(gameOf(died), 0);
    // Written before the died file: the one end there is, taken for want of a later one.
    const std::int64_t before = keep("Game_End_Stats.txt", 10100, 0, true);
    EXPECT_EQ(gameOf(died), 0);  // it shows Bo alive
    game.falls.push_back({1, 900});
    const std::int64_t early = keep("old/Game_End_Stats.txt", 10200, 2, true);
    EXPECT_EQ(gameOf(died), early);
    const std::int64_t late = keep("later/Game_End_Stats.txt", 20000, 2, true);
    EXPECT_EQ(gameOf(died), late);
    const std::int64_t near = keep("near/Game_End_Stats.txt", 11000, 2, true);
    EXPECT_EQ(gameOf(died), near);
    EXPECT_EQ(history->Falls(near).value, (std::vector<GameFall>{{died, 2, 300}}));
    EXPECT_TRUE(history->Falls(late).value.empty());
    EXPECT_TRUE(history->Falls(before).value.empty());

    ASSERT_EQ(history->Join({"Bo", "Cy"}, "Ann").value, 2);
    EXPECT_EQ(gameOf(died), near);
    EXPECT_EQ(history->Game(died).value->fallenSeat, 2);
    ASSERT_EQ(history->Split("Ann").value, 2);
    EXPECT_EQ(gameOf(died), near);

    ASSERT_EQ(history->DeleteGames({near}).value, 1);
    EXPECT_EQ(gameOf(died), late);
    ASSERT_EQ(history->DeleteGames({late, early}).value, 2);
    EXPECT_EQ(gameOf(died), 0);
    EXPECT_NE(history->Game(died).value->notes & kInProgress, 0u);
    ASSERT_EQ(history->UndoDelete().value, 2);
    EXPECT_EQ(gameOf(died), late);
    ASSERT_EQ(history->UndoDelete().value, 1);
    EXPECT_EQ(gameOf(died), near);
    // Deleted with its end file, a died file takes no link with it.
    ASSERT_EQ(history->DeleteGames({died, near}).value, 2);
    EXPECT_TRUE(history->Falls(late).value.empty());
    ASSERT_EQ(history->UndoDelete().value, 2);
    EXPECT_EQ(gameOf(died), near);
}

// Files that fit no rule, or fit it oddly, each have a place of their own in the list: a died
// file named after nobody of its game, two files of one fall, a fall after the end file's last,
// a fall of the ninth player.
TEST_F(LinkingTest, FilesThatFitNoGameOrFitItOddlySaySo) {
    MadeGame game;
    game.names = {"Ann", "Bo", "Cy"};
    game.falls = {{2, 300}, {3, 420}};
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const auto keep = [&](const std::string& name, std::int64_t modified, std::string bytes) {
        const StoreOutcome outcome = history->Store({name, modified, std::move(bytes)});
        EXPECT_EQ(outcome.result, StoreResult::Added) << outcome.error;
        return outcome.id;
    };
    const std::int64_t end = keep("Game_End_Stats.txt", 1000, FileText(game, 2, true));
    const std::int64_t first = keep("Bo_DIED_STATS.txt", 300, FileText(game, 1));
    const std::int64_t copy = keep("Bo_DIED_STATS (copy).txt", 301, FileText(game, 1) + "\r\n");
    const std::int64_t misnamed = keep("Zed_DIED_STATS.txt", 420, FileText(game, 2));
    // Ann falls at 500 in this one; the end file has her alive and ended at 420.
    MadeGame later = game;
    later.falls.push_back({1, 500});
    const std::int64_t after = keep("Ann_DIED_STATS.txt", 500, FileText(later, 3));
    const std::int64_t garbage =
        keep("x_DIED_STATS.txt", 5, "Player Name: \x01\xff\r\nTime Of Death: -3\r\n");
    // An end file written before anybody fell (a player quit to the menu), and a fall after.
    MadeGame quit;
    quit.number = 7;
    quit.names = {"Dee", "Eve"};
    quit.falls = {{2, 200}};
    const std::int64_t early = keep("Game_End_Stats.txt", 100, FileText(quit, 0, true));
    const std::int64_t afterQuit = keep("Eve_DIED_STATS.txt", 200, FileText(quit, 1));

    const struct {
        std::int64_t id;
        std::int64_t game;
        int fallen;
        unsigned notes;
        std::int64_t noteFile;
    } cases[] = {
        {first, end, 2, 0, 0},
        {copy, end, 2, kSameFall, first},
        {misnamed, end, 3, kNamedForNone, 0},
        {after, 0, 1, kInProgress | kAfterTheEnd, end},
        {garbage, 0, 1, kInProgress | kNamedForNone, 0},
        {afterQuit, 0, 2, kInProgress | kAfterTheEnd, early},
    };
    // Both ways of reading the list: a row at a time, and all rows at once.
    std::map<std::int64_t, GameRow> all;
    ASSERT_TRUE(history
                    ->ForEachGame({},
                                  [&](const GameRow& row) {
                                      all[row.id] = row;
                                      return true;
                                  })
                    .ok);
    GameQuery page;
    page.limit = 100;
    std::map<std::int64_t, GameRow> paged;
    for (const GameRow& row : history->Games(page).value) paged[row.id] = row;
    for (const auto& c : cases) {
        for (const GameRow& row : {*history->Game(c.id).value, all.at(c.id), paged.at(c.id)}) {
            EXPECT_EQ(row.game, c.game) << row.name;
            EXPECT_EQ(row.fallenSeat, c.fallen) << row.name;
            EXPECT_EQ(row.notes, c.notes) << row.name;
            EXPECT_EQ(row.noteFile, c.noteFile) << row.name;
        }
    }
    EXPECT_EQ(history->Falls(end).value,
              (std::vector<GameFall>{{first, 2, 300}, {copy, 2, 300}, {misnamed, 3, 420}}));
    EXPECT_EQ(all.at(end).lastDeath, 420);
    EXPECT_EQ(LengthText(all.at(end).lastDeath, all.at(end).someAlive), "7:00+");
}

// The line that says the game's copies fell out of step is the file's, in the list.
TEST_F(LinkingTest, TheOutOfStepLineIsOnTheRow) {
    const std::unique_ptr<History> history = OpenHistory();
    ASSERT_TRUE(history);
    const StoreOutcome stepped = history->Store(
        {"Game_End_Stats.txt", 1, "UNIV SYNC ERR: Frame 4410\r\nPlayer Name: Ann\r\n"});
    const StoreOutcome plain = history->Store({"g.txt", 2, "Player Name: Ann\r\nRace: R2\r\n"});
    EXPECT_EQ(history->Game(stepped.id).value->outOfStep, "UNIV SYNC ERR: Frame 4410");
    EXPECT_EQ(history->Game(plain.id).value->outOfStep, "");
    const std::vector<GameRow> rows = history->Games({}).value;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].outOfStep, "UNIV SYNC ERR: Frame 4410");
}

}  // namespace
}  // namespace tolvan::history::test
