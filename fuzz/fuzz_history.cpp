// The history on damaged database files and damaged statistics files. The first byte picks
// what the rest is: 0 a database file, 1 a statistics file stored into a sound history,
// 2 the write-ahead log beside a sound history. Every use the program makes of a history
// (open, store, list, totals, stories) must end in a result or a clear error, never a crash,
// and a sound history must keep what it is given.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "history/game_figures.h"
#include "history/history.h"
#include "history/story.h"
#include "platform/local_file_system.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvan;

const std::string kGame =
    "Player Name: Ann\r\nRU's Collected: 500\r\nTotal Acquired Ships: 1\r\nSCOUT: 1\r\n"
    "________\r\nPlayer Name: Bob\r\nRU's Spent: 20  WARNING: x\r\n";

// The run's own folder, removed when the run ends (libFuzzer ends its runs with exit()).
struct ScratchFolder {
    // A new folder of a name no other run has taken, on every platform.
    ScratchFolder() {
        std::random_device random;
        for (int tries = 0; tries < 100; ++tries) {
            path = fs::temp_directory_path() / ("tolvan-fuzz-history-" + std::to_string(random()));
            std::error_code ec;
            if (fs::create_directory(path, ec)) return;
        }
        std::abort();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const fs::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void Clear(const std::string& db) {
    std::error_code ec;
    for (const char* tail : {"", "-wal", "-shm", "-journal"}) fs::remove(db + tail, ec);
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A sound history of two games, made once; its bytes are laid down afresh for each input.
const std::string& SoundHistory() {
    static const std::string bytes = [] {
        const std::string db = (Folder() / "sound.sqlite").string();
        Clear(db);
        const platform::LocalFileSystem files;
        {
            auto opened = history::History::Open(db, files);
            TOLVAN_FUZZ_CHECK(opened.ok);
            (void)opened.value->Store({"one.txt", 1, kGame});
            (void)opened.value->Store({"Ann_DIED_STATS.txt", 2, "Player Name: Ann\r\n"});
        }
        std::ifstream in(db, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// Every use, each answered with a value or an error that says something.
void UseEveryWay(const std::string& db, history::Access access) {
    const platform::LocalFileSystem files;
    history::OpenOptions options;
    options.access = access;
    options.busyTimeoutMs = 10;
    auto opened = history::History::Open(db, files, options);
    if (!opened.ok) {
        TOLVAN_FUZZ_CHECK(opened.error.starts_with(db + ": "));
        return;
    }
    history::History& kept = *opened.value;
    const history::StoreOutcome stored = kept.Store({"new.txt", 3, kGame + "Player Name: Cy\r\n"});
    TOLVAN_FUZZ_CHECK(stored.result != history::StoreResult::Failed || !stored.error.empty());
    if (access == history::Access::ReadOnly) {
        TOLVAN_FUZZ_CHECK(stored.result == history::StoreResult::Failed);
    }
    const auto games = kept.Games({"ann", {}, 0, 50});
    TOLVAN_FUZZ_CHECK(games.ok || !games.error.empty());
    if (games.ok && !games.value.empty()) (void)kept.GameBytes(games.value.front().id);
    const auto count = kept.CountGames("");
    TOLVAN_FUZZ_CHECK(count.ok || !count.error.empty());
    const auto totals = kept.Totals({history::TotalsColumn::RuTotal, true});
    TOLVAN_FUZZ_CHECK(totals.ok || !totals.error.empty());
    const auto series = kept.Series({"Ann"});
    TOLVAN_FUZZ_CHECK(series.ok || !series.error.empty());
}

void StatisticsFile(const std::string& db, std::string_view bytes) {
    WriteFile(db, SoundHistory());
    const platform::LocalFileSystem files;
    auto opened = history::History::Open(db, files);
    TOLVAN_FUZZ_CHECK(opened.ok);
    history::History& kept = *opened.value;
    const std::string file(bytes);
    const history::StoreOutcome stored = kept.Store({"Game_End_Stats.txt", 5, file});
    const bool statistics = history::DeriveFigures(file).has_value();
    const bool same = file == kGame;  // the sound history holds it already
    if (!statistics) {
        TOLVAN_FUZZ_CHECK(stored.result == history::StoreResult::NotStatistics);
    } else {
        TOLVAN_FUZZ_CHECK(stored.result ==
                          (same ? history::StoreResult::KeptAlready : history::StoreResult::Added));
        TOLVAN_FUZZ_CHECK(kept.GameBytes(stored.id).value == file);
        TOLVAN_FUZZ_CHECK(kept.Store({"again.txt", 6, file}).result ==
                          history::StoreResult::KeptAlready);
    }
    TOLVAN_FUZZ_CHECK(kept.CountGames("").value == (statistics && !same ? 3 : 2));
    TOLVAN_FUZZ_CHECK(kept.Totals().ok);
    TOLVAN_FUZZ_CHECK(kept.Games({}).ok);

    // The same lines as a died file (a line before them, so its bytes are its own): its links,
    // its place in the list, and the story of every kept file.
    (void)kept.Store({"Ann_DIED_STATS.txt", 4, "\r\n" + file});
    const auto all = kept.Games({});
    TOLVAN_FUZZ_CHECK(all.ok);
    for (const history::GameRow& row : all.value) {
        const auto story = history::ReadStory(kept, row.id);
        TOLVAN_FUZZ_CHECK(story.ok && story.value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string db = (Folder() / "history.sqlite").string();
    Clear(db);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            for (const history::Access access :
                 {history::Access::ReadOnly, history::Access::ReadWrite}) {
                WriteFile(db, rest);
                UseEveryWay(db, access);
                Clear(db);
            }
            break;
        case 1:
            StatisticsFile(db, rest);
            break;
        default:
            for (const history::Access access :
                 {history::Access::ReadOnly, history::Access::ReadWrite}) {
                WriteFile(db, SoundHistory());
                WriteFile(db + "-wal", rest);
                UseEveryWay(db, access);
                Clear(db);
            }
            break;
    }
    Clear(db);
    return 0;
}
