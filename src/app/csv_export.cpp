#include "app/csv_export.h"

#include "platform/text_decoding.h"
#include "settings/map_lookup.h"
#include "stats/stats_reader.h"
#include "stats/stats_record.h"
#include "tables/csv_writer.h"
#include "tables/fill_grid.h"
#include "tables/table_grid.h"
#include "tables/text_measure.h"

namespace tolvan::app {

namespace {

// The CSV holds no widths, so a rough estimate of the window's font is enough.
constexpr double kTwipsPerCharacter = 90;

ExportOutcome Failure(int status, std::string_view message, const Program& program) {
    ExportOutcome outcome;
    outcome.status = status;
    outcome.err = ErrorLine(message, program);
    return outcome;
}

std::string CsvOf(const CommandLine& command, const stats::StatsRecord& record,
                  std::optional<std::int32_t> mapValue) {
    tables::TableGrid grid;
    tables::FillGrid(command.view, record, grid, mapValue,
                     tables::FixedWidthMeasure(kTwipsPerCharacter));
    return tables::WriteCsv(grid);
}

}  // namespace

MapChoice ChooseMap(const CommandLine& command, const platform::FileSystem& files,
                    const Program& program) {
    MapChoice choice;
    if (!command.mapName) return choice;
    const settings::MapLookup lookup = settings::LookupCommandLineMap(files, *command.mapName);
    if (!lookup.value) {
        choice.failure = Failure(lookup.unreadable ? 1 : 2, lookup.error, program);
    }
    choice.value = lookup.value;
    return choice;
}

std::string TableCsv(const CommandLine& command, std::string_view text,
                     std::optional<std::int32_t> mapValue) {
    stats::StatsRecord record;
    stats::ReadStatsText(text, record);
    return CsvOf(command, record, mapValue);
}

ExportOutcome ExportCsv(const CommandLine& command, const platform::AllFiles& files,
                        const Program& program) {
    const MapChoice map = ChooseMap(command, files, program);
    if (map.failure) return *map.failure;

    // Read as the history reads: a pipe, a device or a file larger than any statistics file
    // is passed over unread.
    platform::BytesOutcome read = files.ReadBytes(command.file);
    if (read.refused != platform::Refusal::None) {
        return Failure(1,
                       command.file + ": not a statistics file (" +
                           std::string(platform::RefusalText(read.refused)) + ")",
                       program);
    }
    if (!read.ok && !files.Exists(command.file)) {
        return Failure(1, command.file + ": file not found", program);
    }
    if (!read.ok) return Failure(1, command.file + ": cannot be read: " + read.error, program);

    stats::StatsRecord record;
    stats::ReadStatsText(platform::DecodeText(std::move(read.bytes)), record);
    // The window shows such a file as it is, but a script must not take it for a game.
    if (record.PlayerCount < 1) {
        return Failure(1, command.file + ": holds no player, so it is not a statistics file",
                       program);
    }
    ExportOutcome outcome;
    outcome.out = CsvOf(command, record, map.value);
    return outcome;
}

}  // namespace tolvan::app
