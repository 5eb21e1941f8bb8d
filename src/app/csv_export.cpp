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

ExportOutcome Failure(int status, std::string_view message) {
    ExportOutcome outcome;
    outcome.status = status;
    outcome.err = ErrorLine(message);
    return outcome;
}

}  // namespace

ExportOutcome ExportCsv(const CommandLine& command, const platform::FileSystem& files) {
    std::optional<std::int32_t> mapValue;
    if (command.mapName) {
        const settings::MapLookup lookup = settings::LookupCommandLineMap(files, *command.mapName);
        if (!lookup.value) return Failure(lookup.unreadable ? 1 : 2, lookup.error);
        mapValue = lookup.value;
    }

    if (!files.Exists(command.file)) return Failure(1, command.file + ": file not found");
    const platform::ReadOutcome read = files.ReadText(command.file);
    if (!read.ok) return Failure(1, command.file + ": cannot be read: " + read.error);

    stats::StatsRecord record;
    stats::ReadStatsText(read.text, record);
    tables::TableGrid grid;
    tables::FillGrid(command.view, record, grid, mapValue,
                     tables::FixedWidthMeasure(kTwipsPerCharacter));

    ExportOutcome outcome;
    outcome.out = tables::WriteCsv(grid);
    return outcome;
}

}  // namespace tolvan::app
