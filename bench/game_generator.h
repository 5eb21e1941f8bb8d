#pragma once

// Made-up games for timing and looking at the history windows: the statistics files of
// stats_file_generator.h, with players drawn from a few readable names, two to four of them
// a game, one game every half hour, one of them alive at its end, and now and then a
// player's died file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_types.h"
#include "stats_file_generator.h"

namespace tolvan::bench {

inline constexpr std::string_view kPlayerNames[] = {
    "Anna",  "Bob",  "Kharak", "Nightfall", "Tiir",   "Commander", "Zed",   "Mira",
    "Oskar", "Vela", "Juno",   "Rook",      "Sajuuk", "Hiigara",   "Karan", "Elohim"};

// Game `index` of a history whose first game ends at `start` (UTC seconds). Every seventh
// one is the died file of its first player, written ten minutes before its game ends.
inline history::FileToStore MakeGame(int index,
                                     std::int64_t start = 1735732800 /* 2025-01-01 12:00 */) {
    Figures figures;
    for (int i = 0; i < index % 97; ++i) (void)figures.Next(2);
    const auto seed = static_cast<std::uint32_t>(index);
    const int players = 2 + static_cast<int>((seed * 2654435761u >> 16) % 3);
    std::vector<std::string_view> names;
    for (std::uint32_t pick = seed * 7u; static_cast<int>(names.size()) < players; pick += 5u) {
        const std::string_view name = kPlayerNames[(pick ^ (seed >> 3)) % std::size(kPlayerNames)];
        bool seated = false;
        for (const std::string_view other : names) seated = seated || other == name;
        if (!seated) names.push_back(name);
    }
    const bool died = index % 7 == 3;
    history::FileToStore game;
    game.modified = start + std::int64_t{1800} * index - (died ? 600 : 0);
    game.name = died ? std::string(names.front()) + "_DIED_STATS.txt" : "Game_End_Stats.txt";
    std::string& out = game.bytes;
    out = "Homeworld End Game Statistics\r\nGame Number: " + std::to_string(index) +
          "\r\nNumber Of Players: " + std::to_string(players) + "\r\n\r\n";
    for (int player = 1; player <= players; ++player) {
        out += "Player Name: ";
        out += names[static_cast<std::size_t>(player - 1)];
        out += "\r\n";
        const std::size_t round = out.size();
        AppendRound(out, figures, player);
        // One player of each game lived to its end: a time of death of 0.
        if (!died && player == 1 + static_cast<int>(seed % static_cast<std::uint32_t>(players))) {
            const std::size_t figure = round + std::string_view("Time Of Death: ").size();
            out.replace(figure, out.find('\r', figure) - figure, "0");
        }
    }
    out += "End Of Statistics\r\n";
    return game;
}

}  // namespace tolvan::bench
