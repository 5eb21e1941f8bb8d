/*
 * Turns a statistics file's bytes into one row of figures per shown player, and tells died files
 * from game files by name. DeriveFigures parses the decoded text into a record, finds the earliest
 * death over the shown seats, then fills the seats in a second pass. DeriveFacts decodes the same
 * way but builds no seats.
 */
#include "history/game_figures.h"

#include <string>

#include "platform/text_decoding.h"
#include "stats/game_files.h"
#include "stats/record_figures.h"
#include "stats/stats_reader.h"
#include "stats/stats_record.h"

namespace tolvan::history {

namespace {

std::int64_t ListSum(const stats::StatsRecord& record, stats::Section section, std::size_t player) {
    std::int64_t sum = 0;
    for (const auto& lists : record.Ships) sum += lists[static_cast<std::size_t>(section)][player];
    return sum;
}

}  // namespace

FileKind KindOfName(std::string_view fileName) {
    return fileName.find(stats::kDiedStatsMarker) != std::string_view::npos ? FileKind::Died
                                                                            : FileKind::Game;
}

std::string_view KindText(FileKind kind) {
    return kind == FileKind::Died ? "died" : "game";
}

// Matches exactly what KindText writes; for other text the caller picks the fallback.
std::optional<FileKind> KindFromText(std::string_view text) {
    if (text == "game") return FileKind::Game;
    if (text == "died") return FileKind::Died;
    return std::nullopt;
}

std::optional<std::vector<SeatFigures>> DeriveFigures(std::string_view bytes,
                                                      stats::GameFacts* facts) {
    // Statistics files are almost always UTF-8 (plain ASCII): those are read in place.
    std::string decoded;
    if (!platform::IsValidUtf8(bytes)) decoded = platform::Windows1252ToUtf8(bytes);
    // Valid UTF-8, empty input included, leaves decoded empty, so the view is of the caller's
    // bytes; otherwise it points into decoded, which has to outlive it.
    const std::string_view text = decoded.empty() ? bytes : std::string_view(decoded);
    stats::StatsRecord record;
    stats::ReadStatsText(text, record);
    // Leaving here, before the facts are read, keeps the caller's facts as they were.
    if (record.PlayerCount < 1) return std::nullopt;
    if (facts != nullptr) *facts = stats::ReadGameFacts(text);

    std::vector<SeatFigures> seats;
    const int shown = stats::ShownPlayers(record);
    std::optional<std::int32_t> first;
    for (int j = 1; j <= shown; ++j) {
        const std::int32_t time = record.TimeOfDeath[static_cast<std::size_t>(j)];
        // A time of 0 means no death and must not count as the earliest: 0, 500, 300 gives 300.
        // With zeros alone, first stays empty and no seat fell first.
        if (time != 0 && (!first || time < *first)) first = time;
    }
    for (int j = 1; j <= shown; ++j) {
        const auto p = static_cast<std::size_t>(j);
        SeatFigures seat;
        seat.seat = j;
        seat.name = record.Names[p];
        seat.figures.ruCollected = stats::Magnitude(record.Resources[stats::Collected][p]);
        seat.figures.ruTotal = stats::ResourceTotal(record, j);
        seat.figures.shipsAcquired = ListSum(record, stats::Acquired, p);
        seat.figures.shipsKilled = ListSum(record, stats::Killed, p);
        seat.figures.shipsLost = ListSum(record, stats::Lost, p);
        seat.survived = record.TimeOfDeath[p] == 0;
        // Seats that share the earliest time are all marked: with 300, 300, 500 the first two are.
        seat.fellFirst = first && record.TimeOfDeath[p] == *first;
        seats.push_back(std::move(seat));
    }
    return seats;
}

stats::GameFacts DeriveFacts(std::string_view bytes) {
    if (platform::IsValidUtf8(bytes)) return stats::ReadGameFacts(bytes);
    return stats::ReadGameFacts(platform::Windows1252ToUtf8(bytes));
}

}  // namespace tolvan::history
