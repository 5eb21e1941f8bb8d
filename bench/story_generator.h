#pragma once

// Made-up whole games for timing and looking at the games list and a game's story: each game
// an end file and the died files of its falls, written from the line formats the reader knows,
// every player's figures growing with the game's time and standing still after the player's
// fall, as the game would write them at each moment. Now and then a died file is missing
// (overwritten by a later game before it was kept).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_types.h"
#include "stats/ship_catalogue.h"

namespace tolvan::bench {

inline constexpr std::string_view kStoryNames[] = {
    "Anna", "Bob",  "Kharak", "Nightfall", "Tiir",   "Mira", "Oskar", "Vela",
    "Juno", "Rook", "Sajuuk", "Karan",     "Elohim", "Zed",  "Soban", "Makaan"};

struct StoryGame {
    std::vector<std::string> names;
    std::vector<std::int32_t> deaths;  // by seat, 0 for a player alive at the end
    std::int32_t end = 0;              // the game time at which the end file is written
};

// Game `index`: two to four players, all but one or two of them falling in turn.
inline StoryGame PlanStory(int index) {
    const auto seed = static_cast<std::uint32_t>(index) * 2654435761u;
    StoryGame game;
    const int players = 2 + static_cast<int>((seed >> 13) % 3);
    // Rosters of many kinds, so a few players do not meet in every game.
    for (std::uint32_t pick = seed >> 7; static_cast<int>(game.names.size()) < players;
         pick = pick * 1103515245u + 12345u) {
        const std::string name(kStoryNames[(pick >> 16) % std::size(kStoryNames)]);
        bool seated = false;
        for (const std::string& other : game.names) seated = seated || other == name;
        if (!seated) game.names.push_back(name);
    }
    game.deaths.assign(game.names.size(), 0);
    const int survivors = players > 2 && (seed >> 20) % 2 == 0 ? 2 : 1;
    std::int32_t time = 240 + static_cast<std::int32_t>((seed >> 9) % 300);
    for (int fall = 0; fall < players - survivors; ++fall) {
        // The seats fall from the last one up, after a few minutes each.
        game.deaths[static_cast<std::size_t>(players - 1 - fall)] = time;
        time += 180 + static_cast<std::int32_t>((seed >> (fall + 3)) % 420);
    }
    game.end = time + 60;
    return game;
}

// The file written at game time `at`: every player's figures of that moment.
inline std::string StoryFile(int index, const StoryGame& game, std::int32_t at) {
    std::string out = "Homeworld End Game Statistics\r\nGame Number: " + std::to_string(index) +
                      "\r\nNumber Of Players: " + std::to_string(game.names.size()) + "\r\n\r\n";
    const auto line = [&out](std::string_view text, std::int64_t value) {
        out += text;
        out += std::to_string(value);
        out += "\r\n";
    };
    const std::size_t seats = game.names.size();
    for (std::size_t seat = 0; seat < seats; ++seat) {
        const std::int32_t death = game.deaths[seat];
        const bool fell = death != 0 && death <= at;
        // A player's figures stand still from the fall on.
        const std::int64_t t = fell ? death : at;
        const std::int64_t pace =
            3 + static_cast<std::int64_t>((static_cast<std::size_t>(index) + seat * 5) % 4);
        out += "Player Name: " + game.names[seat] + "\r\n";
        out += std::string("Race: ") + (seat % 2 == 0 ? "R1" : "R2") + "\r\n";
        line("Time Of Death: ", fell ? death : 0);
        line("RU's Started: ", 3000);
        const std::int64_t collected = pace * t;
        line("RU's Collected: ", collected);
        const std::int64_t spent = collected * 3 / 4;
        line("RU's Spent: ", spent);
        line("RU's Given: ", 0);
        line("RU's Received: ", 0);
        line("RU's Injected: ", 0);
        line("RU's via Bounties: ", t / 30);
        line("RU's Generated: ", 0);
        line("Current RU's: ", fell ? 0 : 3000 + collected - spent + t / 30);
        for (std::size_t victim = 0; victim < seats; ++victim) {
            if (victim == seat) continue;
            // The seat before each player's deals it the most.
            const bool foe = (victim + seats - 1) % seats == seat;
            line("Total Damage to Player " + std::to_string(victim) + ": ",
                 t * (foe ? 9 : 2) + static_cast<std::int64_t>(victim));
        }
        line("Total Damage: ", t * 3);
        const std::string_view sections[] = {
            "Total Acquired Ships: ", "Total Kills: ", "Total Losses: "};
        for (std::size_t s = 0; s < std::size(sections); ++s) {
            std::string classes;
            std::int64_t total = 0;
            for (std::size_t i = 0; i < stats::kShipClasses.size(); ++i) {
                std::string name(stats::kShipClasses[i].pattern);
                std::erase(name, '*');
                if (i == 0) name = "RESOURCE COLLECTOR";
                if (i == 1) name = "RESOURCE CONTROLLER";
                const std::int64_t rate = static_cast<std::int64_t>((i * 7 + seat * 3) % 5);
                std::int64_t count = s == 0 ? t * rate / 120 : t * rate / (s == 1 ? 400 : 300);
                if (s == 2 && fell) count = t * rate / 120;  // the whole fleet went
                total += count;
                classes += name + ": " + std::to_string(count) + "\r\n";
            }
            line(sections[s], total);
            out += classes;
            out += "________________________________________\r\n\r\n";
        }
        out += "Player Number: " + std::to_string(seat) + "\r\n";
    }
    out += "End Of Statistics\r\n";
    return out;
}

// The files of game `index`, the end file first, then the died files in order of falls;
// every fifth game's first died file is missing, every eleventh game is still going on (no end
// file). Games start an hour apart after `start` (UTC seconds); a file is modified at the
// game's start and its time.
inline std::vector<history::FileToStore> MakeStory(int index, std::int64_t start = 1735732800) {
    const StoryGame game = PlanStory(index);
    const std::int64_t begins = start + std::int64_t{3600} * index;
    std::vector<history::FileToStore> files;
    if (index % 11 != 10) {
        files.push_back(
            {"Game_End_Stats.txt", begins + game.end, StoryFile(index, game, game.end)});
    }
    std::vector<std::size_t> fallen;
    for (std::size_t seat = game.deaths.size(); seat-- > 0;) {
        if (game.deaths[seat] != 0) fallen.push_back(seat);
    }
    for (std::size_t k = 0; k < fallen.size(); ++k) {
        if (k == 0 && index % 5 == 2) continue;
        const std::int32_t at = game.deaths[fallen[k]];
        files.push_back(
            {game.names[fallen[k]] + "_DIED_STATS.txt", begins + at, StoryFile(index, game, at)});
    }
    return files;
}

}  // namespace tolvan::bench
