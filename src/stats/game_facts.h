#pragma once

// What a statistics file tells beyond the tables: whether the game's copies fell out of step,
// and each player's name, time of death and race. Read by rules of its own, so the tables'
// reader stays as it is; the history links a game's files by these facts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan::stats {

// Named by the line after the player's name line: its text ends with "R1" or "R2".
enum class Race { Unknown, Kushan, Taiidan };

struct PlayerFacts {
    std::string name;     // as the tables show it (the text after "Player Name:", read by PName)
    std::string spelled;  // the same text trimmed, ampersands and all
    std::int32_t timeOfDeath = 0;  // whole seconds of game time; 0 for a player still alive
    Race race = Race::Unknown;

    friend bool operator==(const PlayerFacts&, const PlayerFacts&) = default;
};

struct GameFacts {
    // The line the game writes before the first player when its copies fell out of step
    // ("RAND SYNC ERR: Frame 812"), trimmed; empty when there is none.
    std::string outOfStep;
    // Every player block in the file's order, nine or more too.
    std::vector<PlayerFacts> players;

    friend bool operator==(const GameFacts&, const GameFacts&) = default;
};

// Reads the facts from a file's text (UTF-8). A "Time Of Death" line is read as the tables
// read it, and the last one of a block counts; a figure that cannot be read leaves the one
// before.
[[nodiscard]] GameFacts ReadGameFacts(std::string_view text);

// The word for a race, "Kushan", "Taiidan" or "" for one the file does not name.
[[nodiscard]] std::string_view RaceName(Race race);

}  // namespace tolvan::stats
