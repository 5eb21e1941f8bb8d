#pragma once

// Made-up games for timing and looking at the history windows: statistics files written the
// way the game writes them, with players drawn from a few names, one game every half hour.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_types.h"

namespace tolvan::bench {

inline constexpr std::string_view kPlayerNames[] = {
    "Anna",  "Bob",  "Kharak", "Nightfall", "Tiir",   "Commander", "Zed",   "Mira",
    "Oskar", "Vela", "Juno",   "Rook",      "Sajuuk", "Hiigara",   "Karan", "Elohim"};

// A small deterministic generator, so the same game has the same bytes on every run.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    int Next(int below) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<int>(state_ % static_cast<std::uint64_t>(below));
    }

  private:
    std::uint64_t state_;
};

struct MadeGame {
    std::string name;
    std::int64_t modified = 0;
    std::string text;
};

// Game `index` of a history whose first game ends at `start` (UTC seconds). Every seventh
// one is the died file of its first player, written ten minutes before the game ends.
inline MadeGame MakeGame(int index, std::int64_t start = 1735732800 /* 2025-01-01 12:00 */) {
    Dice dice(static_cast<std::uint64_t>(index));
    const int players = 2 + dice.Next(3);
    std::vector<std::string_view> names;
    while (static_cast<int>(names.size()) < players) {
        const std::string_view name = kPlayerNames[dice.Next(std::size(kPlayerNames))];
        bool seated = false;
        for (const std::string_view other : names) seated = seated || other == name;
        if (!seated) names.push_back(name);
    }
    const bool died = index % 7 == 3;
    MadeGame game;
    game.modified = start + std::int64_t{1800} * index - (died ? 600 : 0);
    game.name = died ? std::string(names.front()) + "_DIED_STATS.txt" : "Game_End_Stats.txt";
    std::string& out = game.text;
    out = "Homeworld Player Death Statistics\r\nGame Type: Multiplayer Skirmish\r\n";
    out += "Number Of Players: " + std::to_string(players) + "\r\n";
    out += "Game Duration: " + std::to_string(900 + dice.Next(3000)) + "\r\n\r\n";
    const auto line = [&out](std::string_view label, int value) {
        out += label;
        out += std::to_string(value);
        out += "\r\n";
    };
    for (int seat = 0; seat < players; ++seat) {
        out += "Player Name: ";
        out += names[static_cast<std::size_t>(seat)];
        out += "\r\n";
        line("Player Number: ", seat);
        line("Time Of Death: ", dice.Next(4000));
        line("RU's Started: ", 3000);
        line("RU's Collected: ", 2000 + dice.Next(12000));
        line("RU's Spent: ", 1000 + dice.Next(11000));
        line("RU's Given: ", dice.Next(4) == 0 ? dice.Next(800) : 0);
        line("RU's Received: ", dice.Next(4) == 0 ? dice.Next(800) : 0);
        line("RU's Injected: ", 0);
        line("RU's via Bounties: ", dice.Next(300));
        line("RU's Generated: ", 0);
        line("Current RU's: ", dice.Next(2000));
        for (int victim = 1; victim <= players; ++victim) {
            if (victim != seat + 1)
                line("Total Damage to Player " + std::to_string(victim) + ": ", dice.Next(9000));
        }
        const std::string_view sections[] = {
            "Total Acquired Ships: ", "Total Kills: ", "Total Losses: "};
        for (const std::string_view section : sections) {
            line(section, 0);
            line("RESOURCE COLLECTOR: ", dice.Next(8));
            line("ASSAULT FRIGATE: ", dice.Next(6));
            line("DESTROYER: ", dice.Next(3));
            line("HEAVY CORVETTE: ", dice.Next(10));
            line("SCOUT: ", dice.Next(15));
            line("INTERCEPTOR: ", dice.Next(30));
            line("ATTACK BOMBER: ", dice.Next(20));
            out += "________________________________________\r\n";
        }
        out += "\r\n";
    }
    return game;
}

inline history::FileToStore GameToStore(int index) {
    MadeGame game = MakeGame(index);
    return {std::move(game.name), game.modified, std::move(game.text)};
}

}  // namespace tolvan::bench
