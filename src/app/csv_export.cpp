#include "app/csv_export.h"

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
    tables::TableGrid grid;
    tables::FillGrid(command.view, record, grid, mapValue,
                     tables::FixedWidthMeasure(kTwipsPerCharacter));
    return tables::WriteCsv(grid);
}

ExportOutcome ExportCsv(const CommandLine& command, const platform::FileSystem& files,
                        const Program& program) {
    const MapChoice map = ChooseMap(command, files, program);
    if (map.failure) return *map.failure;

    if (!files.Exists(command.file)) {
        return Failure(1, command.file + ": file not found", program);
    }
    const platform::ReadOutcome read = files.ReadText(command.file);
    if (!read.ok) return Failure(1, command.file + ": cannot be read: " + read.error, program);

    ExportOutcome outcome;
    outcome.out = TableCsv(command, read.text, map.value);
    return outcome;
}

}  // namespace tolvan::app
