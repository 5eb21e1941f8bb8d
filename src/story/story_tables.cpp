/*
 * Turns a story into display grids and per-player chart numbers. Both grid builders size their
 * grid, write the headings into row 0 and then fill one row per player or holding, so the item at
 * index i lands in row i + 1. Seats become names through one shared lookup, used for the killer in
 * the timeline and for the names in the holdings. Nothing is kept between calls: the story is only
 * read, and each result is a new value.
 */
#include "story/story_tables.h"

#include <algorithm>
#include <numeric>

#include "stats/game_facts.h"

namespace tolvan::story {

namespace {

// Compares the stored seat instead of indexing by it, so the order of the players does not matter.
// The pointer leads into the story and must not outlive it; null means that no player has this
// seat.
const history::StoryPlayer* PlayerAt(const history::Story& story, int seat) {
    for (const history::StoryPlayer& player : story.players) {
        if (player.seat == seat) return &player;
    }
    return nullptr;
}

}  // namespace

std::string PlayerText(const history::Story& story, int seat) {
    const history::StoryPlayer* player = PlayerAt(story, seat);
    if (player == nullptr) return "player " + std::to_string(seat);
    return player->name;
}

// to_string already writes the minus sign, so only a figure above zero needs a sign put before it.
std::string ChangeText(std::int64_t change) {
    if (change > 0) return "+" + std::to_string(change);
    return std::to_string(change);
}

tables::TableGrid TimelineGrid(const history::Story& story) {
    // Pointers are sorted, which leaves the story's own player order untouched.
    std::vector<const history::StoryPlayer*> order;
    for (const history::StoryPlayer& player : story.players) order.push_back(&player);
    // The fallen by the order of their falls, then those who lived on, each by seat.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        // A fall order of 0 marks a survivor and is swapped for 1048576 to sort behind the fallen:
        // orders 2, 0, 1 come out as 1, 2, 0. Survivors compare equal, so the stable sort keeps
        // them as the story lists them.
        const int left = a->fallOrder == 0 ? 1 << 20 : a->fallOrder;
        const int right = b->fallOrder == 0 ? 1 << 20 : b->fallOrder;
        return left < right;
    });
    tables::TableGrid grid;
    grid.SetRows(static_cast<int>(order.size()) + 1);
    grid.SetCols(4);
    grid.SetText(0, 0, "Player");
    grid.SetText(0, 1, "Race");
    grid.SetText(0, 2, "Fate");
    grid.SetText(0, 3, "Most damage from");
    for (std::size_t i = 0; i < order.size(); ++i) {
        const history::StoryPlayer& player = *order[i];
        const int row = static_cast<int>(i) + 1;
        grid.SetText(row, 0, player.name);
        grid.SetText(row, 1, std::string(stats::RaceName(player.race)));
        grid.SetText(row, 2, history::FateText(player));
        // The first fall of this seat with a known killer decides. A fall with killer 0 is passed
        // over and the search goes on; if none is left, the cell is not written.
        for (const history::Snapshot& snapshot : story.snapshots) {
            if (snapshot.kind == history::SnapshotKind::Fall && snapshot.fallen == player.seat &&
                snapshot.killer != 0) {
                grid.SetText(row, 3, PlayerText(story, snapshot.killer));
                break;
            }
        }
    }
    return grid;
}

tables::TableGrid HoldingsGrid(const history::Story& story, std::size_t at) {
    tables::TableGrid grid;
    const history::Snapshot& snapshot = story.snapshots.at(at);
    const bool changes = snapshot.before >= 0 && !snapshot.changes.empty();
    // The current RU plus one figure per fleet group. Figures fill columns 1 to `figures`, and
    // their changes follow in the same order: with five groups, figures stand in 1 to 6, changes
    // in 7 to 12, and the grid has 13 columns.
    const int figures = 1 + static_cast<int>(history::kFleetGroups.size());
    grid.SetCols(1 + figures * (changes ? 2 : 1));
    grid.SetRows(1 + static_cast<int>(snapshot.holdings.size()));
    grid.SetText(0, 0, "Player");
    grid.SetText(0, 1, "Current RU");
    for (std::size_t g = 0; g < history::kFleetGroups.size(); ++g) {
        grid.SetText(0, 2 + static_cast<int>(g),
                     std::string(history::FleetGroupName(history::kFleetGroups[g])));
    }
    if (changes) {
        // Copies the figure headings from row 0, so those must be written before this loop.
        for (int c = 0; c < figures; ++c) {
            grid.SetText(0, 1 + figures + c, grid.Text(0, 1 + c) + " change");
        }
    }
    for (std::size_t s = 0; s < snapshot.holdings.size(); ++s) {
        const int row = static_cast<int>(s) + 1;
        const history::Holding& held = snapshot.holdings[s];
        // Holdings are matched to players by position. Past the end of the player list the row
        // number serves as the seat, so index 2 becomes seat 3.
        const int seat = s < story.players.size() ? story.players[s].seat : row;
        grid.SetText(row, 0, PlayerText(story, seat));
        grid.SetText(row, 1, std::to_string(held.currentRu));
        for (std::size_t g = 0; g < held.fleet.size(); ++g) {
            grid.SetText(row, 2 + static_cast<int>(g), std::to_string(held.fleet[g]));
        }
        // The list of changes may be shorter than the holdings; rows beyond its end keep their
        // figures but get no change cells.
        if (!changes || s >= snapshot.changes.size()) continue;
        const history::Holding& change = snapshot.changes[s];
        grid.SetText(row, 1 + figures, ChangeText(change.currentRu));
        for (std::size_t g = 0; g < change.fleet.size(); ++g) {
            grid.SetText(row, 2 + figures + static_cast<int>(g), ChangeText(change.fleet[g]));
        }
    }
    return grid;
}

std::vector<PlayerFigures> SnapshotFigures(
    const history::Snapshot& snapshot,
    const std::optional<std::vector<history::SeatFigures>>& derived) {
    std::vector<PlayerFigures> all;
    all.reserve(snapshot.holdings.size());
    for (std::size_t s = 0; s < snapshot.holdings.size(); ++s) {
        const history::Holding& held = snapshot.holdings[s];
        // The braces set every figure to zero, which is what the two derived figures stay at when
        // `derived` is absent or too short.
        PlayerFigures figures{};
        figures[static_cast<std::size_t>(ChartFigure::CurrentRu)] = held.currentRu;
        // The 64-bit start value makes accumulate add up in 64 bits; a plain 0 would make the
        // running sum an int.
        figures[static_cast<std::size_t>(ChartFigure::FleetSize)] =
            std::accumulate(held.fleet.begin(), held.fleet.end(), std::int64_t{0});
        if (derived && s < derived->size()) {
            const history::GameFigures& read = (*derived)[s].figures;
            figures[static_cast<std::size_t>(ChartFigure::RuCollected)] = read.ruCollected;
            figures[static_cast<std::size_t>(ChartFigure::ShipsKilled)] = read.shipsKilled;
        }
        all.push_back(figures);
    }
    return all;
}

}  // namespace tolvan::story
