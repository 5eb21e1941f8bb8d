// The statistics reader on any bytes: as they come, and decoded the way a file is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/file_system.h"
#include "platform/text_decoding.h"
#include "stats/stats_reader.h"
#include "text/text_lines.h"

namespace {

using tolvan::stats::StatsRecord;

bool SameFigures(const StatsRecord& a, const StatsRecord& b) {
    return a.PlayerCount == b.PlayerCount && a.Names == b.Names && a.TimeOfDeath == b.TimeOfDeath &&
           a.Resources == b.Resources && a.Damage == b.Damage && a.Ships == b.Ships;
}

void Check(std::string_view text, bool utf8) {
    StatsRecord first;
    tolvan::stats::ReadStatsText(text, first);

    // The count is that of the "Player Name:" lines.
    long names = 0;
    tolvan::text::ForEachLine(text, [&](std::string_view line) {
        if (line.starts_with("Player Name:")) ++names;
    });
    TOLVAN_FUZZ_CHECK(first.PlayerCount == (names > 32767 ? 32767 : names));

    // Reading the same file again over the record gives the same record.
    StatsRecord second = first;
    tolvan::stats::ReadStatsText(text, second);
    TOLVAN_FUZZ_CHECK(SameFigures(first, second));

    for (int player = 1; player <= tolvan::stats::kMaxPlayers; ++player) {
        const auto p = static_cast<std::size_t>(player);
        // Names are cut next to ASCII markers only, so UTF-8 stays UTF-8.
        if (utf8) TOLVAN_FUZZ_CHECK(tolvan::platform::IsValidUtf8(first.Names[p]));
        if (player <= names) continue;
        // A player the file does not reach keeps the reset figures.
        TOLVAN_FUZZ_CHECK(first.Names[p].empty() && first.TimeOfDeath[p] == 0);
        for (std::size_t v = 0; v <= 7; ++v) TOLVAN_FUZZ_CHECK(first.Damage[v][p] == -1);
        for (const auto& stat : first.Resources) TOLVAN_FUZZ_CHECK(stat[p] == 0);
        for (const auto& lists : first.Ships) {
            for (const auto& list : lists) TOLVAN_FUZZ_CHECK(list[p] == 0);
        }
    }
}

// Hands a file's bytes over the way the local file system streams them: undecoded, in pieces
// of whole lines (here one line each, the smallest pieces there can be), and the decoding
// asked for afterwards when the bytes are not UTF-8.
class PieceByPieceFiles final : public tolvan::platform::FileSystem {
  public:
    explicit PieceByPieceFiles(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] bool Exists(const std::string&) const override { return true; }
    [[nodiscard]] std::vector<std::string> ListTxt(const std::string&) const override { return {}; }
    [[nodiscard]] tolvan::platform::ReadOutcome ReadText(const std::string&) const override {
        return {tolvan::platform::DecodeText(std::string(bytes_)), true, ""};
    }
    [[nodiscard]] tolvan::platform::StreamOutcome StreamLines(
        const std::string&, tolvan::platform::LineSink& sink) const override {
        std::size_t start = 0;
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            const bool lineEnd =
                bytes_[i] == '\n' ||
                (bytes_[i] == '\r' && (i + 1 == bytes_.size() || bytes_[i + 1] != '\n'));
            if (!lineEnd) continue;
            sink.Lines(bytes_.substr(start, i + 1 - start));
            start = i + 1;
        }
        if (start < bytes_.size()) sink.Lines(bytes_.substr(start));
        if (!tolvan::platform::IsValidUtf8(bytes_))
            sink.NotUtf8(tolvan::platform::Windows1252ToUtf8);
        return {true, ""};
    }
    [[nodiscard]] tolvan::platform::WriteOutcome WriteBytes(const std::string&,
                                                            std::string_view) const override {
        return {false, "read-only"};
    }

  private:
    std::string_view bytes_;
};

// Reading the undecoded file in pieces and decoding the names afterwards gives the record of
// reading the decoded file whole, also over a record that holds an earlier file's names.
void CheckPieces(std::string_view bytes, const std::string& decoded) {
    const PieceByPieceFiles files(bytes);
    for (const bool earlier : {false, true}) {
        StatsRecord whole;
        if (earlier) whole.Names.fill("\xc3\xa9&");
        StatsRecord pieces = whole;
        tolvan::stats::ReadStatsText(decoded, whole);
        tolvan::stats::ReadStats("Game_End_Stats.txt", pieces, files);
        TOLVAN_FUZZ_CHECK(SameFigures(whole, pieces));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, false);
    const std::string text = tolvan::platform::DecodeText(bytes);
    TOLVAN_FUZZ_CHECK(tolvan::platform::IsValidUtf8(text));
    Check(text, true);
    CheckPieces(bytes, text);
    return 0;
}
