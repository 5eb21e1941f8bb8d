#pragma once

// The story of a kept game, as plain values for a window or the command line to show: its
// snapshots in order (each died file, in the order of the falls, then the end file), who fell
// when and who dealt them the most damage, every player's race and fate, and what each player
// held at each snapshot with the change since the snapshot before. Made only from the kept
// bytes: no figure here is one the tables do not read.
//
// What a window needs:
// - Story::players, by seat: the timeline's rows (FateText for "Survived" / "Fell at 12:34").
// - Story::snapshots, in order: one table each (Holding by seat, and `changes` beside them when
//   `before` is not -1). A Missing snapshot has no holdings: say so in its place
//   (SnapshotTitle gives the words).
// - Story::notes: what is odd about the files, in words, to show once beside the story.
// - kFleetGroups and FleetGroupName for the fleet columns.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_types.h"
#include "stats/game_facts.h"
#include "stats/ship_catalogue.h"

namespace tolvan::history {

class History;

// The class groups of a fleet, in the order of the ship tables' buttons.
inline constexpr std::array<stats::ShipGroup, 4> kFleetGroups = {
    stats::ShipGroup::CapShips, stats::ShipGroup::Corvettes, stats::ShipGroup::Fighters,
    stats::ShipGroup::NonCombat};

// "Cap Ships", "Corvettes", "Fighters" or "Non-Combat", as the buttons name them.
[[nodiscard]] std::string_view FleetGroupName(stats::ShipGroup group);

// What one player held at one snapshot.
struct Holding {
    std::int64_t currentRu = 0;  // the "Current RU's" figure, by its magnitude
    // Ships acquired less ships lost, by kFleetGroups (ByClass counts take no part).
    std::array<std::int64_t, kFleetGroups.size()> fleet{};

    friend bool operator==(const Holding&, const Holding&) = default;
};

struct StoryPlayer {
    int seat = 0;      // from 1, as the tables number the players
    std::string name;  // as the tables show it
    stats::Race race = stats::Race::Unknown;
    std::int32_t fell = 0;  // time of death in seconds; 0: survived (or alive so far)
    int fallOrder = 0;      // 1 for the first to fall, 2 for the next...; 0 for none

    friend bool operator==(const StoryPlayer&, const StoryPlayer&) = default;
};

enum class SnapshotKind {
    Fall,     // a died file: everyone's figures when `fallen` fell
    Missing,  // a fall the files give, but no kept died file holds
    End,      // the end file
};

struct Snapshot {
    SnapshotKind kind = SnapshotKind::End;
    std::int64_t file = 0;  // the kept file; 0 for a Missing one
    std::string fileName;   // its name as the games list shows it; "" for a Missing one
    std::int32_t time = 0;  // seconds: the fall's; of the end, the last time of death
    int fallen = 0;         // seat of the player who fell; 0 for the end
    // Seat of the player who dealt the fallen player the most damage since the snapshot
    // `before` (since the start when there is none); 0 when the damage lines do not show one
    // (none, a tie, or a Missing snapshot).
    int killer = 0;
    std::vector<Holding> holdings;  // by seat, as Story::players; empty for a Missing one
    int before = -1;                // the snapshot with holdings before this one; -1 for none
    std::vector<Holding> changes;   // holdings less those of `before`; empty when it is -1

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

struct Story {
    std::int64_t game = 0;  // the end file's id; 0 for a game in progress (no end file)
    std::string outOfStep;  // the line that says the game's copies fell out of step, or ""
    std::vector<StoryPlayer> players;  // by seat, at most the eight the tables show
    std::vector<Snapshot> snapshots;   // in the order of the game
    std::vector<std::string> notes;    // what is odd about the files, one sentence each

    friend bool operator==(const Story&, const Story&) = default;
};

// A kept file as the story reads it.
struct StoryFile {
    std::int64_t id = 0;
    std::string name;   // as the games list shows it
    std::string bytes;  // the kept bytes
};

// The story of an end file (none: a game in progress) and the died files of its game. Files
// that do not fit (other players, a fall the end file does not give, a second file of one fall,
// no statistics at all) are left out of the snapshots and named in the notes.
[[nodiscard]] Story MakeStory(const std::optional<StoryFile>& end,
                              const std::vector<StoryFile>& died);

// The story of the game a kept file belongs to: an end file's own, a died file's end file's, or
// a lone died file's own. No value when no file has the id.
[[nodiscard]] Answer<std::optional<Story>> ReadStory(History& history, std::int64_t id);

// "Survived", or "Fell at 12:34".
[[nodiscard]] std::string FateText(const StoryPlayer& player);
// "Ann fell", "Ann fell: no kept file holds this snapshot", or "End".
[[nodiscard]] std::string SnapshotTitle(const Story& story, const Snapshot& snapshot);
// The time of a snapshot as m:ss; the end's with "+" after it when some players lived on.
[[nodiscard]] std::string SnapshotTime(const Story& story, const Snapshot& snapshot);

}  // namespace tolvan::history
