// Building each of the fourteen tables from a full eight-player record, and writing one as CSV.

#include <benchmark/benchmark.h>

#include <string>

#include "stats/stats_record.h"
#include "tables/csv_writer.h"
#include "tables/fill_grid.h"
#include "tables/table_grid.h"
#include "tables/text_measure.h"

namespace {

using namespace tolvan;

// Every figure of every player set, every class in every list, so each table is as wide as
// it gets.
stats::StatsRecord FullRecord() {
    stats::StatsRecord record;
    record.PlayerCount = stats::kMaxPlayers;
    for (int j = 1; j <= stats::kMaxPlayers; ++j) {
        const auto p = static_cast<std::size_t>(j);
        record.Names[p] = "Player number " + std::to_string(j);
        record.TimeOfDeath[p] = 1000 * j;
        for (int stat = 1; stat <= stats::kStatCount; ++stat) {
            record.Resources[static_cast<std::size_t>(stat)][p] =
                (stat % 3 == 0 ? -1 : 1) * 1234 * j;
        }
        for (auto& victim : record.Damage) victim[p] = 100 * j;
        for (auto& lists : record.Ships) {
            for (int list = 0; list < 3; ++list) lists[static_cast<std::size_t>(list)][p] = j;
        }
    }
    return record;
}

// A measure as cheap as the command line's, so the figures show the tables' own work.
const tables::TextMeasure kMeasure = tables::FixedWidthMeasure(90);

void BM_FillGrid(benchmark::State& state) {
    const auto view = static_cast<tables::ViewCode>(state.range(0));
    stats::StatsRecord record = FullRecord();
    tables::TableGrid grid;
    for (auto _ : state) {
        tables::FillGrid(view, record, grid, 1575, kMeasure);
        benchmark::DoNotOptimize(grid.Text(1, 1).data());
    }
    state.SetLabel(std::string(tables::ViewName(view)));
}
BENCHMARK(BM_FillGrid)->DenseRange(0, 13);

// The window builds into a grid that held another table; a fresh grid each time is the
// other extreme.
void BM_FillGridFresh(benchmark::State& state) {
    const auto view = static_cast<tables::ViewCode>(state.range(0));
    stats::StatsRecord record = FullRecord();
    for (auto _ : state) {
        tables::TableGrid grid;
        tables::FillGrid(view, record, grid, 1575, kMeasure);
        benchmark::DoNotOptimize(grid.Text(1, 1).data());
    }
    state.SetLabel(std::string(tables::ViewName(view)));
}
BENCHMARK(BM_FillGridFresh)->Arg(0)->Arg(1)->Arg(5);

void BM_WriteCsv(benchmark::State& state) {
    stats::StatsRecord record = FullRecord();
    tables::TableGrid grid;
    tables::FillGrid(5, record, grid, std::nullopt, kMeasure);
    for (auto _ : state) {
        std::string csv = tables::WriteCsv(grid);
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(BM_WriteCsv);

}  // namespace
