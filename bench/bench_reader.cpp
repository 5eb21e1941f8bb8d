// Speed of reading a statistics file: from disk through the local file system, from memory,
// and the text decoding alone. The file is made up on the spot (eight players whose blocks
// repeat every kind of line the reader knows) and is at least 50 MB.
//
//   bench_reader [benchmark options]
//   bench_reader --write-file=PATH   writes the file only, e.g. to time `wc -l` on it

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/local_file_system.h"
#include "platform/text_decoding.h"
#include "stats/stats_reader.h"
#include "stats_file_generator.h"
#include "support/scratch_folder.h"

namespace {

using tolvan::bench::AppendRound;
using tolvan::bench::Figures;

constexpr std::size_t kMinimumSize = 50u * 1024u * 1024u;

std::string MakeFile() {
    std::string out = "Homeworld End Game Statistics\r\nNumber Of Players: 8\r\n\r\n";
    out.reserve(kMinimumSize + kMinimumSize / 8);
    Figures figures;
    const std::size_t perPlayer = kMinimumSize / 8 + 1;
    for (int player = 1; player <= 8; ++player) {
        out += "Player Name: Player&&" + std::to_string(player) + "\r\n";
        const std::size_t end = out.size() + perPlayer;
        while (out.size() < end) AppendRound(out, figures, player);
    }
    out += "End Of Statistics\r\n";
    return out;
}

const std::string& FileText() {
    static const std::string text = MakeFile();
    return text;
}

// The file on disk, in a folder of its own that goes away with the program.
class TemporaryFile {
  public:
    TemporaryFile() : path_(folder_ / "Game_End_Stats.txt") {
        std::ofstream(path_, std::ios::binary) << FileText();
    }

    [[nodiscard]] const std::string& Path() const { return path_; }

  private:
    tolvan::test_support::ScratchFolder folder_{"tolvan-bench"};
    std::string path_;
};

const TemporaryFile& File() {
    static const TemporaryFile file;
    return file;
}

void CheckRecord(benchmark::State& state, const tolvan::stats::StatsRecord& record) {
    if (record.PlayerCount != 8 || record.Names[8] != "Player&8") {
        state.SkipWithError("the file was not read as expected");
    }
}

void ReadStatsFromDisk(benchmark::State& state) {
    const std::string& path = File().Path();
    const tolvan::platform::LocalFileSystem files;
    tolvan::stats::StatsRecord record;
    for (auto _ : state) {
        tolvan::stats::ReadStats(path, record, files);
        benchmark::DoNotOptimize(record);
    }
    CheckRecord(state, record);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(FileText().size()));
}
BENCHMARK(ReadStatsFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadStatsFromMemory(benchmark::State& state) {
    const std::string& text = FileText();
    tolvan::stats::StatsRecord record;
    for (auto _ : state) {
        tolvan::stats::ReadStatsText(text, record);
        benchmark::DoNotOptimize(record);
    }
    CheckRecord(state, record);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadStatsFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadTextFromDisk(benchmark::State& state) {
    const std::string& path = File().Path();
    const tolvan::platform::LocalFileSystem files;
    for (auto _ : state) {
        tolvan::platform::ReadOutcome read = files.ReadText(path);
        benchmark::DoNotOptimize(read.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(FileText().size()));
}
BENCHMARK(ReadTextFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// DecodeText of a file that is UTF-8 (checked and kept) and of one with a Windows-1252 byte
// (converted whole). The copy handed to it is not timed.
void DecodeText(benchmark::State& state) {
    std::string bytes = FileText();
    if (state.range(0) == 1252) bytes[bytes.size() / 2] = '\xe9';
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = bytes;
        state.ResumeTiming();
        std::string text = tolvan::platform::DecodeText(std::move(copy));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(DecodeText)->Arg(8)->Arg(1252)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const std::string_view option = "--write-file=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.starts_with(option)) {
            std::ofstream out(std::string(arg.substr(option.size())), std::ios::binary);
            out << FileText();
            return out ? 0 : 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("statistics file: %.1f MB\n", static_cast<double>(FileText().size()) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
