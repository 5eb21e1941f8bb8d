// The games list by whole games: an end file stands for its game, with its died files beneath
// it in the order of their falls, and a died file that no kept end file takes stands alone; the
// count and the player filter go by games too.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "history/history.h"
#include "history_test_support.h"

namespace tolvan::history::test {
namespace {

// A file of one game after some falls: `deaths` by seat, 0 for a player alive. The end file
// holds figures of its own, written later than the last died file.
std::string GameText(int number, const std::vector<std::string>& names,
                     const std::vector<int>& deaths, bool end) {
    std::string text = "Homeworld End Game Statistics\r\nGame Number: " + std::to_string(number) +
                       "\r\nNumber Of Players: " + std::to_string(names.size()) + "\r\n\r\n";
    for (std::size_t seat = 0; seat < names.size(); ++seat) {
        text += "Player Name: " + names[seat] +
                "\r\nRace: R1\r\nTime Of Death: " + std::to_string(deaths[seat]) +
                "\r\nRU's Collected: " + std::to_string(100 + seat + (end ? 1000 : 0)) +
                "\r\n________________________________________\r\n";
    }
    return text;
}

class WholeGamesTest : public HistoryTest {
  protected:
    void SetUp() override { history_ = OpenHistory(); }

    std::int64_t Keep(const std::string& name, std::int64_t modified, int number,
                      const std::vector<std::string>& names, const std::vector<int>& deaths) {
        const StoreOutcome stored = history_->Store(
            {name, modified, GameText(number, names, deaths, name.rfind("Game_End", 0) == 0)});
        EXPECT_EQ(stored.result, StoreResult::Added) << stored.error;
        return stored.id;
    }

    std::vector<std::int64_t> Listed(const GameQuery& query) {
        const Answer<std::vector<GameRow>> rows = history_->Games(query);
        EXPECT_TRUE(rows.ok) << rows.error;
        std::vector<std::int64_t> ids;
        for (const GameRow& row : rows.value) ids.push_back(row.id);
        return ids;
    }

    std::vector<std::int64_t> DiedFiles(const std::vector<std::int64_t>& games) {
        const Answer<std::vector<GameRow>> rows = history_->DiedFilesOfGames(games);
        EXPECT_TRUE(rows.ok) << rows.error;
        std::vector<std::int64_t> ids;
        for (const GameRow& row : rows.value) ids.push_back(row.id);
        return ids;
    }

    std::unique_ptr<History> history_;
};

TEST_F(WholeGamesTest, AnEndFileStandsForItsGameAndALoneDiedFileForOneInProgress) {
    const std::int64_t t = 1767225600;  // 2026-01-01 00:00 UTC
    const std::vector<std::string> four = {"Ann", "Bo", "Cy", "Dee"};
    // Game 1: Cy falls at 5:00, then Ann at 12:34; the end file at 20:00, Bo and Dee alive.
    // Its died files are kept after the end file, the later fall first.
    const std::int64_t end1 = Keep("Game_End_Stats.txt", t + 1200, 1, four, {754, 0, 300, 0});
    const std::int64_t ann1 = Keep("Ann_DIED_STATS.txt", t + 754, 1, four, {754, 0, 300, 0});
    const std::int64_t cy1 = Keep("Cy_DIED_STATS.txt", t + 300, 1, four, {0, 0, 300, 0});
    // Game 2, later: Zed and Bo, nobody fell, no died file.
    const std::int64_t end2 = Keep("Game_End_Stats.txt", t + 5000, 2, {"Zed", "Bo"}, {0, 0});
    // Game 3, still going on: one died file, no end file yet.
    const std::int64_t lone = Keep("Mira_DIED_STATS.txt", t + 9000, 3, {"Mira", "Ann"}, {60, 0});

    // Every file, as before; only the games, with their died files apart.
    EXPECT_EQ(Listed({}), (std::vector<std::int64_t>{lone, end2, end1, ann1, cy1}));
    GameQuery whole;
    whole.wholeGames = true;
    EXPECT_EQ(Listed(whole), (std::vector<std::int64_t>{lone, end2, end1}));
    EXPECT_EQ(history_->CountGamesOfAny({}).value, 5);
    EXPECT_EQ(history_->CountGamesOfAny({}, true).value, 3);
    // In the order of the falls, game by game as asked; none for a game without, nor for a
    // died file.
    EXPECT_EQ(DiedFiles({end1}), (std::vector<std::int64_t>{cy1, ann1}));
    EXPECT_EQ(DiedFiles({end2, lone, end1}), (std::vector<std::int64_t>{cy1, ann1}));
    EXPECT_TRUE(DiedFiles({}).empty());
    const std::vector<GameRow> rows = history_->DiedFilesOfGames({end1}).value;
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].game, end1);
    EXPECT_EQ(rows[0].fallenSeat, 3);
    EXPECT_EQ(rows[1].lastDeath, 754);
    EXPECT_EQ(rows[1].name, "Ann_DIED_STATS.txt");

    // The filter goes by games too: Ann plays in game 1 and in the one in progress.
    struct Case {
        std::vector<std::string> names;
        std::vector<std::int64_t> games;
    };
    const std::vector<Case> cases = {
        {{"ann"}, {lone, end1}},       {{"BO"}, {end2, end1}}, {{"Mira"}, {lone}},
        {{"Cy", "Zed"}, {end2, end1}}, {{"Nobody"}, {}},
    };
    for (const Case& c : cases) {
        GameQuery query;
        query.wholeGames = true;
        const Answer<std::vector<GameRow>> listed = history_->GamesOfAny(c.names, query);
        ASSERT_TRUE(listed.ok) << listed.error;
        std::vector<std::int64_t> ids;
        for (const GameRow& row : listed.value) ids.push_back(row.id);
        EXPECT_EQ(ids, c.games) << c.names.front();
        EXPECT_EQ(history_->CountGamesOfAny(c.names, true).value,
                  static_cast<std::int64_t>(c.games.size()))
            << c.names.front();
    }

    // Paged, without a gap or a repeat where pages meet.
    GameQuery page;
    page.wholeGames = true;
    page.limit = 2;
    const Answer<std::vector<GameRow>> first = history_->Games(page);
    ASSERT_EQ(first.value.size(), 2U);
    page.after = GameKey{first.value.back().modified, first.value.back().id};
    EXPECT_EQ(Listed(page), (std::vector<std::int64_t>{end1}));

    // The end file gone, its died files stand alone again, each a game in progress.
    ASSERT_EQ(history_->DeleteGames({end1}).value, 1);
    EXPECT_EQ(Listed(whole), (std::vector<std::int64_t>{lone, end2, ann1, cy1}));
    EXPECT_EQ(history_->CountGamesOfAny({}, true).value, 4);
    EXPECT_TRUE(DiedFiles({end1}).empty());
}

}  // namespace
}  // namespace tolvan::history::test
