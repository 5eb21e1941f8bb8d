// Keeping statistics files in the history, set beside reading and parsing the same files
// without keeping them. The files are made up on the spot: 10,000 games of a few kB, players
// drawn from a pool of 40 names.
//
//   bench_history [benchmark options]
//   bench_history --write-games=DIR --count=N     writes N game files into DIR
//   bench_history --make-history=FILE --count=N   keeps N generated games in a new history
//   bench_history --write-linked=DIR --count=N    writes N games with two died files each,
//                                                 a folder a game, at the files' own times
//
// bench/history_bench.sh uses the two before to time the programs' --import, --games and
// --players and to measure their memory; bench/linking_bench.sh the last, to time the
// linking of died files to their games in an import.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_generator.h"
#include "history/history.h"
#include "history/import.h"
#include "linked_games.h"
#include "platform/local_file_system.h"
#include "platform/text_decoding.h"
#include "stats/stats_reader.h"
#include "stats_file_generator.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvan;

constexpr int kGames = 10000;
constexpr int kPlayers = 2;
constexpr int kNames = 40;

bool WriteGames(const fs::path& folder, int count) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder / ("game" + std::to_string(i) + ".txt"), std::ios::binary);
        out << bench::MakeGameFile(static_cast<std::uint32_t>(i), kPlayers, kNames);
        if (!out) return false;
    }
    return true;
}

bool WriteLinkedGames(const fs::path& folder, int count) {
    for (int i = 0; i < count; ++i) {
        // A folder a game: the died files of two games may have the same name.
        const fs::path game = folder / ("g" + std::to_string(i));
        std::error_code ec;
        fs::create_directories(game, ec);
        for (const history::FileToStore& made : bench::MakeLinkedGame(i)) {
            const fs::path file = game / made.name;
            {
                std::ofstream out(file, std::ios::binary);
                out << made.bytes;
                if (!out) return false;
            }
            const auto when = std::chrono::sys_seconds(std::chrono::seconds(made.modified));
            fs::last_write_time(file, std::chrono::file_clock::from_sys(when), ec);
            if (ec) return false;
        }
    }
    return true;
}

bool MakeHistory(const std::string& path, int count) {
    const platform::LocalFileSystem files;
    history::Answer<std::unique_ptr<history::History>> opened = history::History::Open(path, files);
    if (!opened.ok) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return false;
    }
    std::vector<history::FileToStore> batch;
    for (int i = 0; i < count; ++i) {
        batch.push_back({"game" + std::to_string(i) + ".txt", 1600000000 + i,
                         bench::MakeGameFile(static_cast<std::uint32_t>(i), kPlayers, kNames)});
        if (batch.size() == 1000 || i + 1 == count) {
            const history::BatchOutcome stored = opened.value->StoreBatch(batch);
            if (!stored.error.empty()) {
                std::fprintf(stderr, "%s\n", stored.error.c_str());
                return false;
            }
            batch.clear();
        }
    }
    return true;
}

// The generated files on disk, in a folder that goes away with the program.
class GameFolder {
  public:
    GameFolder() {
        std::string templ = (fs::temp_directory_path() / "tolvan-bench-history-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        dir_ = templ;
        if (!WriteGames(dir_ / "games", kGames)) std::abort();
        for (const auto& entry : fs::directory_iterator(dir_ / "games")) {
            paths_.push_back(entry.path().string());
        }
    }
    ~GameFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    [[nodiscard]] const fs::path& Dir() const { return dir_; }
    [[nodiscard]] const std::vector<std::string>& Paths() const { return paths_; }

  private:
    fs::path dir_;
    std::vector<std::string> paths_;
};

const GameFolder& Games() {
    static const GameFolder folder;
    return folder;
}

// What storing has to do anyway: read each file, decode it and read its statistics.
void ReadAndParse(benchmark::State& state) {
    const platform::LocalFileSystem files;
    const std::vector<std::string>& paths = Games().Paths();
    stats::StatsRecord record;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            platform::BytesOutcome read = files.ReadBytes(path);
            const std::string text = platform::DecodeText(std::move(read.bytes));
            stats::ReadStatsText(text, record);
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(paths.size()));
}
BENCHMARK(ReadAndParse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The whole import of the folder into a new history.
void ImportIntoANewHistory(benchmark::State& state) {
    const platform::LocalFileSystem files;
    const std::string db = (Games().Dir() / "history.sqlite").string();
    std::int64_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        for (const char* tail : {"", "-wal", "-shm"}) fs::remove(db + tail, ec);
        state.ResumeTiming();
        history::Answer<std::unique_ptr<history::History>> opened =
            history::History::Open(db, files);
        const history::ImportOutcome outcome =
            history::Import(*opened.value, files, {(Games().Dir() / "games").string()});
        added = outcome.counts.added;
    }
    if (added != kGames) state.SkipWithError("not every file was added");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGames);
}
BENCHMARK(ImportIntoANewHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Importing the same folder again: every file is kept already.
void ImportAgain(benchmark::State& state) {
    const platform::LocalFileSystem files;
    const std::string db = (Games().Dir() / "again.sqlite").string();
    history::Answer<std::unique_ptr<history::History>> opened = history::History::Open(db, files);
    (void)history::Import(*opened.value, files, {(Games().Dir() / "games").string()});
    for (auto _ : state) {
        const history::ImportOutcome outcome =
            history::Import(*opened.value, files, {(Games().Dir() / "games").string()});
        if (outcome.counts.keptAlready != kGames) state.SkipWithError("files were not kept");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGames);
}
BENCHMARK(ImportAgain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The queries the history's windows make, over 100,000 kept games.
constexpr int kLargeHistory = 100000;

// The 100,000 made-up games, and one game more in their middle whose two players play no
// other: a name that is rare.
const std::string& LargeHistoryFile() {
    static const std::string path = [] {
        std::string made = (Games().Dir() / "large.sqlite").string();
        if (!MakeHistory(made, kLargeHistory)) std::abort();
        const platform::LocalFileSystem files;
        const auto opened = history::History::Open(made, files);
        std::string rare = bench::MakeGameFile(1, kPlayers, kNames);
        for (const char* seat : {"Player 33", "Player 20"}) {
            rare.replace(rare.find(seat), std::string_view(seat).size(), "Rare Player");
        }
        if (!opened.ok ||
            !opened.value->StoreBatch({{"rare.txt", 1600000000 + kLargeHistory / 2, rare}})
                 .error.empty()) {
            std::abort();
        }
        return made;
    }();
    return path;
}

history::History& LargeHistory() {
    static const platform::LocalFileSystem files;
    static std::unique_ptr<history::History> kept =
        std::move(history::History::Open(LargeHistoryFile(), files).value);
    return *kept;
}

// Opening the large history, as every program start does: it looks for figures that another
// version of the program made.
void OpenLargeHistory(benchmark::State& state) {
    const platform::LocalFileSystem files;
    const std::string& path = LargeHistoryFile();
    for (auto _ : state) {
        const auto opened = history::History::Open(path, files);
        if (!opened.ok) state.SkipWithError(opened.error.c_str());
    }
}
BENCHMARK(OpenLargeHistory)->Unit(benchmark::kMicrosecond);

// The name a page is narrowed to: none, one of every 20 games, one game, or no game at all.
struct Narrowing {
    const char* player;
    std::size_t pageRows;  // rows of a page of 50
};
constexpr Narrowing kNarrowings[] = {{"", 50}, {"player 3", 50}, {"rare player", 1}, {"nobody", 0}};

void GamesPage(benchmark::State& state) {
    history::History& kept = LargeHistory();
    const Narrowing& narrowing = kNarrowings[state.range(1)];
    history::GameQuery query;
    query.offset = state.range(0);
    query.limit = 50;
    query.player = narrowing.player;
    for (auto _ : state) {
        const auto page = kept.Games(query);
        if (!page.ok || page.value.size() != narrowing.pageRows) state.SkipWithError("wrong page");
    }
}
BENCHMARK(GamesPage)
    ->Args({0, 0})
    ->Args({kLargeHistory - 50, 0})
    ->Args({0, 1})
    ->Args({4900, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Unit(benchmark::kMicrosecond);

// A page after the last row shown, as the games window asks for them: near the end of all
// games, or of one player's; of 50 rows, or of the window's 256.
void GamesPageAfterKey(benchmark::State& state) {
    history::History& kept = LargeHistory();
    const Narrowing& narrowing = kNarrowings[state.range(0)];
    history::GameQuery last;
    last.player = narrowing.player;
    last.offset = (narrowing.player[0] == '\0' ? kLargeHistory : kLargeHistory / 20) - 300;
    last.limit = 1;
    const history::GameRow row = kept.Games(last).value.at(0);
    history::GameQuery query;
    query.player = narrowing.player;
    query.after = history::GameKey{row.modified, row.id};
    query.limit = state.range(1);
    for (auto _ : state) {
        const auto page = kept.Games(query);
        if (!page.ok || std::ssize(page.value) != query.limit) state.SkipWithError("no full page");
    }
}
BENCHMARK(GamesPageAfterKey)
    ->Args({0, 50})
    ->Args({1, 50})
    ->Args({1, 256})
    ->Unit(benchmark::kMicrosecond);

// The games window's own made-up history (bench/game_generator.h): 16 names, two to four a
// game, so a name plays in about one game of five. Pages of the window's 256 rows of one
// player: the first, and one after a key deep in the player's games.
history::History& WindowHistory() {
    static const platform::LocalFileSystem files;
    static std::unique_ptr<history::History> kept = [] {
        const std::string path = (Games().Dir() / "window.sqlite").string();
        auto opened = history::History::Open(path, files);
        if (!opened.ok) std::abort();
        std::vector<history::FileToStore> batch;
        for (int i = 0; i < kLargeHistory; ++i) {
            batch.push_back(bench::MakeGame(i));
            if (batch.size() == 1000 || i + 1 == kLargeHistory) {
                if (!opened.value->StoreBatch(batch).error.empty()) std::abort();
                batch.clear();
            }
        }
        return std::move(opened.value);
    }();
    return *kept;
}

void WindowPageOfAPlayer(benchmark::State& state) {
    history::History& kept = WindowHistory();
    history::GameQuery query;
    query.player = "anna";
    query.limit = 256;
    if (state.range(0) == 1) {
        history::GameQuery deep = query;
        deep.offset = 10000;
        deep.limit = 1;
        const history::GameRow row = kept.Games(deep).value.at(0);
        query.after = history::GameKey{row.modified, row.id};
    }
    for (auto _ : state) {
        const auto page = kept.Games(query);
        if (!page.ok || std::ssize(page.value) != query.limit) state.SkipWithError("no full page");
    }
}
BENCHMARK(WindowPageOfAPlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What a typed part of a name costs the games window over its made-up history: the first page
// of 256 rows and the count, for the shown names the text stands for: "a" stands for ten of
// the sixteen names, "iig" for Hiigara alone.
void WindowPageOfTypedPart(benchmark::State& state) {
    history::History& kept = WindowHistory();
    const std::vector<std::string> names =
        state.range(0) == 0
            ? std::vector<std::string>{"Anna",  "Kharak", "Nightfall", "Commander", "Mira",
                                       "Oskar", "Vela",   "Sajuuk",    "Hiigara",   "Karan"}
            : std::vector<std::string>{"Hiigara"};
    history::GameQuery query;
    query.limit = 256;
    for (auto _ : state) {
        const auto page = kept.GamesOfAny(names, query);
        const auto count = kept.CountGamesOfAny(names);
        if (!page.ok || std::ssize(page.value) != query.limit || !count.ok) {
            state.SkipWithError("no full page");
        }
    }
}
BENCHMARK(WindowPageOfTypedPart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every name of the kept files with the name it shows as: read once, when a name is first
// typed into the games window's filter.
void ShownNames(benchmark::State& state) {
    history::History& kept = WindowHistory();
    for (auto _ : state) {
        const auto names = kept.ShownNames();
        if (!names.ok || names.value.size() != 16) state.SkipWithError("not every name");
    }
}
BENCHMARK(ShownNames)->Unit(benchmark::kMillisecond);

void CountGames(benchmark::State& state) {
    history::History& kept = LargeHistory();
    const std::string player = state.range(0) == 1 ? "player 3" : "";
    for (auto _ : state) benchmark::DoNotOptimize(kept.CountGames(player).value);
}
BENCHMARK(CountGames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Totals(benchmark::State& state) {
    history::History& kept = LargeHistory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kept.Totals({history::TotalsColumn::RuTotal, true}).value);
    }
}
BENCHMARK(Totals)->Unit(benchmark::kMicrosecond);

void Series(benchmark::State& state) {
    history::History& kept = LargeHistory();
    for (auto _ : state) benchmark::DoNotOptimize(kept.Series({"Player 3", "Player 4"}).value);
}
BENCHMARK(Series)->Unit(benchmark::kMillisecond);

// Two players of 10,000 games each, 5,000 of them together, among 20,000 games of three or
// four players: the head-to-head line of the players window.
history::History& HeadToHeadHistory() {
    static const platform::LocalFileSystem files;
    static std::unique_ptr<history::History> kept = [] {
        const std::string path = (Games().Dir() / "head_to_head.sqlite").string();
        auto opened = history::History::Open(path, files);
        if (!opened.ok) std::abort();
        std::vector<history::FileToStore> batch;
        for (int i = 0; i < 2 * kGames; ++i) {
            std::vector<std::string> names;
            if (i % 2 == 0) names.emplace_back("Ann");
            if (i % 4 < 2) names.emplace_back("Bo");
            while (names.size() < 3)
                names.push_back("Player " + std::to_string((i * 7 + std::ssize(names)) % kNames));
            bench::Figures figures;
            for (int k = 0; k < i % 97; ++k) (void)figures.Next(2);
            std::string bytes = "Game Number: " + std::to_string(i) + "\r\n";
            for (std::size_t seat = 0; seat < names.size(); ++seat) {
                bytes += "Player Name: " + names[seat] + "\r\n";
                bench::AppendRound(bytes, figures, static_cast<int>(seat) + 1);
            }
            batch.push_back({"game" + std::to_string(i) + ".txt", 1600000000 + i, bytes});
            if (batch.size() == 1000 || i + 1 == 2 * kGames) {
                if (!opened.value->StoreBatch(batch).error.empty()) std::abort();
                batch.clear();
            }
        }
        return std::move(opened.value);
    }();
    return *kept;
}

// Arg 1: Ann's games are split between two names joined into one.
void Together(benchmark::State& state) {
    history::History& kept = HeadToHeadHistory();
    if (state.range(0) == 1 && !kept.Join({"Player 3"}, "Ann").ok) state.SkipWithError("join");
    if (state.range(0) == 0 && !kept.Split("Ann").ok) state.SkipWithError("split");
    for (auto _ : state) {
        const auto together = kept.Together("Ann", "Bo");
        if (!together.ok || (state.range(0) == 0 && together.value.games != kGames / 2)) {
            state.SkipWithError("wrong count of games together");
        }
    }
}
BENCHMARK(Together)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void TotalsWith(benchmark::State& state) {
    history::History& kept = HeadToHeadHistory();
    for (auto _ : state) benchmark::DoNotOptimize(kept.TotalsWith("Ann").value);
}
BENCHMARK(TotalsWith)->Unit(benchmark::kMillisecond);

std::string_view Value(std::string_view arg, std::string_view option) {
    return arg.starts_with(option) ? arg.substr(option.size()) : std::string_view();
}

}  // namespace

int main(int argc, char** argv) {
    std::string writeGames;
    std::string makeHistory;
    std::string writeLinked;
    int count = kGames;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (!Value(arg, "--write-games=").empty()) writeGames = Value(arg, "--write-games=");
        if (!Value(arg, "--make-history=").empty()) makeHistory = Value(arg, "--make-history=");
        if (!Value(arg, "--write-linked=").empty()) writeLinked = Value(arg, "--write-linked=");
        if (!Value(arg, "--count=").empty())
            count = std::atoi(std::string(Value(arg, "--count=")).c_str());
    }
    if (!writeGames.empty()) return WriteGames(writeGames, count) ? 0 : 1;
    if (!makeHistory.empty()) return MakeHistory(makeHistory, count) ? 0 : 1;
    if (!writeLinked.empty()) return WriteLinkedGames(writeLinked, count) ? 0 : 1;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("%d games of %zu to %zu bytes\n", kGames,
                bench::MakeGameFile(0, kPlayers, kNames).size(),
                bench::MakeGameFile(kGames - 1, kPlayers, kNames).size());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
