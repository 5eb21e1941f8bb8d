#pragma once

// Statistics files made up for the benchmarks, written from the line formats the reader
// knows: every kind of line, with small deterministic figures.

#include <cstdint>
#include <string>
#include <string_view>

#include "stats/ship_catalogue.h"

namespace tolvan::bench {

// Small deterministic figures, so every run reads the same file.
class Figures {
  public:
    std::uint32_t Next(std::uint32_t below) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % below;
    }

  private:
    std::uint32_t state_ = 12345;
};

inline void AppendRound(std::string& out, Figures& figures, int player) {
    auto line = [&out](std::string_view text, std::uint32_t value) {
        out += text;
        out += std::to_string(value);
        out += "\r\n";
    };
    line("Time Of Death: ", figures.Next(4000));
    line("RU's Started: ", 3000);
    line("RU's Collected: ", figures.Next(20000));
    out += "RU's Spent: " + std::to_string(figures.Next(20000)) +
           "  WARNING: more spent than collected\r\n";
    line("RU's Given: ", figures.Next(900));
    line("RU's Received: ", figures.Next(900));
    line("RU's Injected: ", figures.Next(2000));
    line("RU's via Bounties: ", figures.Next(1500));
    line("RU's Generated: ", figures.Next(500));
    line("Current RU's: ", figures.Next(9000));
    line("RU's Lost: ", figures.Next(100));
    for (int victim = 0; victim < 8; ++victim) {
        if (victim == player - 1) continue;
        line("Total Damage to Player " + std::to_string(victim) + ": ", figures.Next(9000));
    }
    line("Total Damage: ", figures.Next(300));
    const std::string_view sections[] = {
        "Total Acquired Ships: ", "Total Kills: ", "Total Losses: "};
    for (std::string_view section : sections) {
        line(section, figures.Next(90));
        for (std::size_t i = 0; i < tolvan::stats::kShipClasses.size(); ++i) {
            // The class's name as the game writes it: the pattern without its stars.
            std::string name(tolvan::stats::kShipClasses[i].pattern);
            std::erase(name, '*');
            if (i == 0) name = "RESOURCE COLLECTOR";
            if (i == 1) name = "RESOURCE CONTROLLER";
            line(name + ": ", figures.Next(40));
        }
        out += "________________________________________\r\n\r\n";
    }
    line("Total Acquired Ships By Class: ", 0);
    line("SCOUT: ", figures.Next(40));
    line("INTERCEPTOR: ", figures.Next(40));
    out += "________________________________________\r\n";
    out += "Player Number: " + std::to_string(player - 1) + "\r\n";
}

// One game of `players` players, a few kB, one round of lines per player; `seed` makes its
// figures (and so its bytes) its own. Names come from a pool of `names` so that players meet
// again from game to game.
inline std::string MakeGameFile(std::uint32_t seed, int players, int names) {
    Figures figures;
    for (std::uint32_t i = 0; i < seed % 97; ++i) (void)figures.Next(2);
    std::string out = "Homeworld End Game Statistics\r\nGame Number: " + std::to_string(seed) +
                      "\r\nNumber Of Players: " + std::to_string(players) + "\r\n\r\n";
    for (int player = 1; player <= players; ++player) {
        const auto name = (seed * 7u + static_cast<std::uint32_t>(player) * 13u) %
                          static_cast<std::uint32_t>(names);
        out += "Player Name: Player " + std::to_string(name) + "\r\n";
        AppendRound(out, figures, player);
    }
    out += "End Of Statistics\r\n";
    return out;
}

}  // namespace tolvan::bench
