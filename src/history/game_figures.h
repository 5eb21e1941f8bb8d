#pragma once

// What the history keeps of a statistics file besides its bytes: per player the figures that
// the games and players lists need, derived from the bytes by the program's own reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/figures.h"
#include "stats/game_facts.h"

namespace tolvan::history {

// Raised whenever what DeriveFigures gives changes (a fix of the reader or of the tables'
// figures), so that stored files get their figures rebuilt from their bytes.
// Version 2: whether each seat was alive when the file was written. Version 3: whether it fell
// first, and each file's facts (DeriveFacts) with the links of the died files.
inline constexpr int kFiguresVersion = 3;

enum class FileKind { Game, Died };

// "died" for a name that holds "_DIED_STATS" (case-sensitive), else "game". A died file is a
// partial view of a game that is counted by its end file.
[[nodiscard]] FileKind KindOfName(std::string_view fileName);
[[nodiscard]] std::string_view KindText(FileKind kind);
[[nodiscard]] std::optional<FileKind> KindFromText(std::string_view text);

// One player of a game, numbered from 1 as the tables show them.
struct SeatFigures {
    int seat = 0;
    std::string name;  // as the tables show it
    GameFigures figures;
    // Its time of death is 0: the game writes one only for a player who died, so in a game
    // file the player was alive at the end.
    bool survived = false;
    // Its time of death is the earliest of the file's seats that have one.
    bool fellFirst = false;

    friend bool operator==(const SeatFigures&, const SeatFigures&) = default;
};

// The figures of a file's bytes, decoded as the file operations decode a file (valid UTF-8
// kept, else Windows-1252). No value when the reader finds no player: then it is no
// statistics file. The players are those the tables show, at most eight. With `facts`, a
// statistics file's facts (DeriveFacts) are read from the same text into it.
[[nodiscard]] std::optional<std::vector<SeatFigures>> DeriveFigures(
    std::string_view bytes, stats::GameFacts* facts = nullptr);

// The facts of a file's bytes that tie a game's files together, decoded as DeriveFigures
// decodes them.
[[nodiscard]] stats::GameFacts DeriveFacts(std::string_view bytes);

}  // namespace tolvan::history
