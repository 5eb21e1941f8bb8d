#pragma once

// Made-up games with their died files, for timing the linking: game `index` seats three to
// five players of a few readable names, two of them fall, and each fall has its died file,
// written when it happened, the end file some minutes after the last.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game_generator.h"
#include "history/history_types.h"
#include "stats_file_generator.h"

namespace tolvan::bench {

// The end file first, then the died files in the order of their falls. Game `index` ends at
// `start` plus an hour for each game before it (UTC seconds).
inline std::vector<history::FileToStore> MakeLinkedGame(
    int index, std::int64_t start = 1735732800 /* 2025-01-01 12:00 */) {
    const auto seed = static_cast<std::uint32_t>(index) * 2654435761u;
    const int players = 3 + static_cast<int>((seed >> 16) % 3);
    std::vector<std::string_view> names;
    for (std::uint32_t pick = seed >> 7; static_cast<int>(names.size()) < players; pick += 7u) {
        const std::string_view name = kPlayerNames[pick % std::size(kPlayerNames)];
        bool seated = false;
        for (const std::string_view other : names) seated = seated || other == name;
        if (!seated) names.push_back(name);
    }
    // Two falls, of the first two seats in the order `seed` picks; times of their own.
    const int first = static_cast<int>(seed % static_cast<std::uint32_t>(players));
    const int second = (first + 1) % players;
    const std::int32_t times[] = {600 + static_cast<std::int32_t>(seed % 900),
                                  1600 + static_cast<std::int32_t>((seed >> 9) % 900)};
    const std::int32_t ended = times[1] + 300;
    const std::int64_t begun = start + std::int64_t{3600} * index - ended;
    const auto file = [&](int falls) {
        Figures figures;
        for (int i = 0; i < (index + falls) % 97; ++i) (void)figures.Next(2);
        std::string out = "Homeworld End Game Statistics\r\nGame Number: " + std::to_string(index) +
                          "\r\nNumber Of Players: " + std::to_string(players) + "\r\n\r\n";
        for (int player = 0; player < players; ++player) {
            out += "Player Name: ";
            out += names[static_cast<std::size_t>(player)];
            out += "\r\n";
            const std::size_t round = out.size();
            AppendRound(out, figures, player + 1);
            std::int32_t death = 0;
            if (player == first && falls >= 1) death = times[0];
            if (player == second && falls >= 2) death = times[1];
            const std::size_t figure = round + std::string_view("Time Of Death: ").size();
            out.replace(figure, out.find('\r', figure) - figure, std::to_string(death));
        }
        return out + "End Of Statistics\r\n";
    };
    std::vector<history::FileToStore> files;
    files.push_back({"Game_End_Stats.txt", begun + ended, file(3)});
    files.push_back({std::string(names[static_cast<std::size_t>(first)]) + "_DIED_STATS.txt",
                     begun + times[0], file(1)});
    files.push_back({std::string(names[static_cast<std::size_t>(second)]) + "_DIED_STATS.txt",
                     begun + times[1], file(2)});
    return files;
}

}  // namespace tolvan::bench
