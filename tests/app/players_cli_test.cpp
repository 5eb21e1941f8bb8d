// --players, with and without --with, against sums this test makes itself over games it
// writes: it knows every figure it puts in a file, so it never asks the program's reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

const std::string kViewer = TOLVAN_VIEWER_PROGRAM;
const std::string kStats = TOLVAN_STATS_PROGRAM;

// Names that sort differently by case folding to upper and to lower case, one that the CSV
// must quote, and a player whose name is empty. Listed in the order --players must give them.
const std::vector<std::string> kNames = {"", "_x", "Ann", "ann", "Bo", "R,D", "Zed"};

struct Seat {
    std::string name;
    std::int64_t timeOfDeath = 0;
    bool deathLine = false;  // whether the file has a "Time Of Death" line for it
    std::int64_t started = 0, collected = 0, spent = 0;
    std::int64_t scouts = 0, interceptors = 0;  // acquired
    std::int64_t kills = 0, losses = 0;
};

struct Game {
    std::string file;  // a _DIED_STATS name counts for nothing
    std::vector<Seat> seats;
};

struct Sums {
    std::int64_t games = 0, survived = 0;
    std::int64_t collected = 0, total = 0, acquired = 0, killed = 0, lost = 0;
    std::int64_t fellFirst = 0;
};

class Random {
  public:
    std::int64_t Below(std::int64_t n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::int64_t>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }

  private:
    std::uint64_t state_ = 2026;
};

std::vector<Game> MakeGames(int count) {
    Random random;
    std::vector<Game> games;
    for (int g = 0; g < count; ++g) {
        Game game;
        game.file =
            "g" + std::to_string(g) + (g % 9 == 4 ? "_DIED_STATS.txt" : "_Game_End_Stats.txt");
        const std::int64_t players = 2 + random.Below(4);
        for (std::int64_t p = 0; p < players; ++p) {
            Seat seat;
            seat.name = kNames[static_cast<std::size_t>(random.Below(std::ssize(kNames)))];
            // Now and then a name seated twice in one game.
            const std::int64_t death = random.Below(3);
            seat.deathLine = death != 2;
            seat.timeOfDeath = death == 0 ? 0 : (death == 1 ? 1 + random.Below(5000) : 0);
            seat.started = 1000 + random.Below(3000);
            seat.collected = random.Below(20000);
            seat.spent = random.Below(seat.started + seat.collected);
            seat.scouts = random.Below(30);
            seat.interceptors = random.Below(30);
            seat.kills = random.Below(50);
            seat.losses = random.Below(50);
            game.seats.push_back(seat);
        }
        games.push_back(std::move(game));
    }
    return games;
}

std::string FileText(const Game& game, int number) {
    std::string out =
        "Homeworld End Game Statistics\r\nGame Number: " + std::to_string(number) + "\r\n\r\n";
    for (const Seat& seat : game.seats) {
        out += "Player Name: " + seat.name + "\r\n";
        if (seat.deathLine) out += "Time Of Death: " + std::to_string(seat.timeOfDeath) + "\r\n";
        out += "RU's Started: " + std::to_string(seat.started) + "\r\n";
        out += "RU's Collected: " + std::to_string(seat.collected) + "\r\n";
        out += "RU's Spent: " + std::to_string(seat.spent) + "\r\n";
        out += "Total Acquired Ships: " + std::to_string(seat.scouts + seat.interceptors) + "\r\n";
        out += "SCOUT: " + std::to_string(seat.scouts) + "\r\n";
        out += "INTERCEPTOR: " + std::to_string(seat.interceptors) + "\r\n";
        out += "________\r\n";
        out += "Total Kills: " + std::to_string(seat.kills) + "\r\n";
        out += "SCOUT: " + std::to_string(seat.kills) + "\r\n";
        out += "________\r\n";
        out += "Total Losses: " + std::to_string(seat.losses) + "\r\n";
        out += "INTERCEPTOR: " + std::to_string(seat.losses) + "\r\n";
        out += "________\r\n";
    }
    return out;
}

// Each name's sums over the game files; with `with`, over only those in which it sits, and
// without its own row. A name seated twice plays a game once and survives it when one of its
// seats has no time of death; it fell first when one of its seats has the game's earliest time
// of death.
std::map<std::string, Sums> SumsByHand(const std::vector<Game>& games,
                                       const std::optional<std::string>& with) {
    std::map<std::string, Sums> sums;
    for (const Game& game : games) {
        if (game.file.find("_DIED_STATS") != std::string::npos) continue;
        std::set<std::string> names;
        std::set<std::string> alive;
        std::optional<std::int64_t> first;
        for (const Seat& seat : game.seats) {
            names.insert(seat.name);
            if (seat.timeOfDeath == 0) alive.insert(seat.name);
            if (seat.timeOfDeath != 0 && (!first || seat.timeOfDeath < *first)) {
                first = seat.timeOfDeath;
            }
        }
        std::set<std::string> fellFirst;
        for (const Seat& seat : game.seats) {
            if (first && seat.timeOfDeath == *first) fellFirst.insert(seat.name);
        }
        if (with && names.count(*with) == 0) continue;
        for (const std::string& name : names) {
            if (name == with) continue;
            Sums& sum = sums[name];
            ++sum.games;
            if (alive.count(name) != 0) ++sum.survived;
            if (fellFirst.count(name) != 0) ++sum.fellFirst;
        }
        for (const Seat& seat : game.seats) {
            if (seat.name == with) continue;
            Sums& sum = sums[seat.name];
            sum.collected += seat.collected;
            sum.total += seat.started + seat.collected - seat.spent;
            sum.acquired += seat.scouts + seat.interceptors;
            sum.killed += seat.kills;
            sum.lost += seat.losses;
        }
    }
    return sums;
}

// The CSV the sums make, in the names' order.
std::string Csv(const std::map<std::string, Sums>& sums) {
    std::string out =
        "name,games,survived,ru_collected,ru_total,ships_acquired,ships_killed,"
        "ships_lost,fell_first\n";
    for (const std::string& name : kNames) {
        const auto found = sums.find(name);
        if (found == sums.end()) continue;
        const Sums& s = found->second;
        out += (name.find(',') != std::string::npos ? "\"" + name + "\"" : name);
        for (const std::int64_t n : {s.games, s.survived, s.collected, s.total, s.acquired,
                                     s.killed, s.lost, s.fellFirst}) {
            out += "," + std::to_string(n);
        }
        out += "\n";
    }
    return out;
}

class PlayersCli : public testing::Test {
  protected:
    void SetUp() override { fs::create_directories(dir_ / "games"); }

    [[nodiscard]] test_support::ProgramRun Run(const std::vector<std::string>& args,
                                               const std::string& program = kStats) const {
        return folder_.Run(program, args);
    }

    test_support::ProgramFolder folder_{"tolvan_players_cli"};
    const fs::path dir_ = folder_.Root();
    const std::string history_ = (dir_ / "history.sqlite").string();
};

TEST_F(PlayersCli, TotalsAgreeWithSumsMadeByHand) {
    const std::vector<Game> games = MakeGames(80);
    for (std::size_t i = 0; i < games.size(); ++i) {
        std::ofstream(dir_ / "games" / games[i].file, std::ios::binary)
            << FileText(games[i], static_cast<int>(i));
    }
    const test_support::ProgramRun import =
        Run({"--import", (dir_ / "games").string(), "--history", history_});
    ASSERT_EQ(import.status, 0) << import.err;
    ASSERT_EQ(import.out, "added 80, kept already 0, not statistics files 0\n");

    // Every name is in some game, and some seats died, so the survived column means something.
    const std::map<std::string, Sums> all = SumsByHand(games, std::nullopt);
    ASSERT_EQ(all.size(), kNames.size());
    std::int64_t seatsAlive = 0;
    std::int64_t games_ = 0;
    for (const auto& [name, sum] : all) {
        seatsAlive += sum.survived;
        games_ += sum.games;
    }
    ASSERT_GT(seatsAlive, 0);
    ASSERT_LT(seatsAlive, games_);

    for (const std::string& program : {kViewer, kStats}) {
        const test_support::ProgramRun players = Run({"--players", "--history", history_}, program);
        EXPECT_EQ(players.status, 0) << players.err;
        EXPECT_EQ(players.out, Csv(all)) << program;
    }
    for (const std::string& with : kNames) {
        const test_support::ProgramRun players =
            Run({"--players", "--with", with, "--history", history_});
        EXPECT_EQ(players.status, 0) << players.err;
        EXPECT_EQ(players.out, Csv(SumsByHand(games, with))) << "--with " << with;
    }
}

TEST_F(PlayersCli, WithANameNoGameHasIsAnError) {
    std::ofstream(dir_ / "games" / "a.txt", std::ios::binary) << "Player Name: Ann\r\n";
    ASSERT_EQ(Run({"--import", (dir_ / "games").string(), "--history", history_}).status, 0);
    // Names are taken as --players lists them: another case is another player.
    for (const char* name : {"Nobody", "ann"}) {
        const test_support::ProgramRun run =
            Run({"--players", "--with", name, "--history", history_});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tolvan-stats: no kept game has the player '" + std::string(name) +
                               "' (--players lists them)\n");
    }
    // Ann played alone: no other player to list.
    const test_support::ProgramRun alone =
        Run({"--players", "--with", "Ann", "--history", history_});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.out,
              "name,games,survived,ru_collected,ru_total,ships_acquired,ships_killed,ships_lost,"
              "fell_first\n");
}

}  // namespace
}  // namespace tolvan
