/*
 * Flattens a game's story into CSV text built up in one string. Snapshots are the outer loop and
 * players the inner, so 3 snapshots of 4 players give 12 rows under the heading.
 */
#include "app/story_csv.h"

#include <cstddef>
#include <string_view>

#include "tables/csv_writer.h"

namespace tolvan::app {

std::string StoryCsv(const history::Story& story) {
    std::string out;
    // The comma goes before a field, so no row ends in one; the first field of each row must pass
    // true.
    const auto field = [&out](std::string_view text, bool first = false) {
        if (!first) out.push_back(',');
        tables::AppendCsvField(out, text);
    };
    field("time", true);
    for (const char* heading : {"snapshot", "player", "race", "fate", "current_ru"}) {
        field(heading);
    }
    // These must keep the number and order of the figures in a holding's fleet, or ships land
    // under the wrong heading.
    for (const char* heading : {"cap_ships", "corvettes", "fighters", "non_combat"}) {
        field(heading);
    }
    out.push_back('\n');
    for (const history::Snapshot& snapshot : story.snapshots) {
        const std::string time = history::SnapshotTime(story, snapshot);
        const std::string title = history::SnapshotTitle(story, snapshot);
        for (std::size_t i = 0; i < story.players.size(); ++i) {
            const history::StoryPlayer& player = story.players[i];
            field(time, true);
            field(title);
            field(player.name);
            field(stats::RaceName(player.race));
            field(history::FateText(player));
            // Holdings go by the same index as the story's players; a player beyond their end gets
            // empty fields.
            if (i < snapshot.holdings.size()) {
                const history::Holding& holding = snapshot.holdings[i];
                field(std::to_string(holding.currentRu));
                for (const std::int64_t ships : holding.fleet) field(std::to_string(ships));
            } else {
                // The <= gives one field more than there are groups: the extra one is for
                // current_ru.
                for (std::size_t k = 0; k <= history::kFleetGroups.size(); ++k) field("");
            }
            out.push_back('\n');
        }
    }
    return out;
}

}  // namespace tolvan::app
