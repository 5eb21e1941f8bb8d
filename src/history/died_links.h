#pragma once

// How a died file finds the game it belongs to, as rules on the files' facts, apart from the
// history's tables. A died file belongs to an end file that seats the same names in the same
// order (as the files spell them; joins of names play no part) and gives every time of death
// the died file sets the same value. Its own player is the one who fell last in it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stats/game_facts.h"

namespace tolvan::history {

// What the linking compares of a kept file.
struct LinkFacts {
    std::vector<std::string> names;    // every player's name, by seat
    std::vector<std::int32_t> deaths;  // each one's time of death in seconds; 0 alive

    friend bool operator==(const LinkFacts&, const LinkFacts&) = default;
};

[[nodiscard]] LinkFacts LinkFactsOf(const stats::GameFacts& facts);

// The names as one text, each ended by LF (a name never holds a line break), and back.
[[nodiscard]] std::string NamesText(const std::vector<std::string>& names);
[[nodiscard]] std::vector<std::string> NamesOfText(std::string_view text);
// The times of death as "2514,0,1980", and back (what cannot be read is 0).
[[nodiscard]] std::string DeathsText(const std::vector<std::int32_t>& deaths);
[[nodiscard]] std::vector<std::int32_t> DeathsOfText(std::string_view text);
// A key of NamesText for the history's index: files of one game share it.
[[nodiscard]] std::int64_t NamesKey(std::string_view namesText);

// The latest time of death, 0 when no player fell.
[[nodiscard]] std::int32_t LastDeath(const std::vector<std::int32_t>& deaths);
// The earliest, 0 when no player fell.
[[nodiscard]] std::int32_t FirstDeath(const std::vector<std::int32_t>& deaths);
// Whether some player has no time of death.
[[nodiscard]] bool SomeAlive(const std::vector<std::int32_t>& deaths);

// Whether the died file belongs to the end file. As the game writes a died file with every
// fall before its own, a fall the end file gives before the died file's last one must be in
// the died file too; so both begin with the same fall (FirstDeath), which the history finds
// them by.
[[nodiscard]] bool BelongsTo(const LinkFacts& died, const LinkFacts& end);
// Whether the died file would belong to the end file but for falls it holds after the end
// file's last one, of players the end file shows alive: so the end file was written before
// this fall, and is not its game's end. It holds every fall the end file gives.
[[nodiscard]] bool FallsAfterTheEnd(const LinkFacts& died, const LinkFacts& end);

// An end file that may be a died file's, as the history knows it.
struct EndCandidate {
    std::int64_t id = 0;
    std::int64_t modified = 0;  // UTC seconds since 1970
};
// Whether `a` is a better end for a died file modified at `diedModified` than `b`: the one
// modified nearest after the died file, else (when neither is after it) nearest before it;
// the one kept first among equals.
[[nodiscard]] bool Nearer(std::int64_t diedModified, const EndCandidate& a, const EndCandidate& b);

// The seat (from 1) whose name the died file's name begins with, followed by "_DIED_STATS",
// as the game names the file; 0 for none.
[[nodiscard]] int NamedSeat(const stats::GameFacts& facts, std::string_view fileName);
// The seat (from 1) of the player whose fall the died file holds: the one with the latest time
// of death, among equal ones the seat it is named after; the named seat when it sets no time,
// and 0 when it names none either.
[[nodiscard]] int FallenSeat(const stats::GameFacts& facts, std::string_view fileName);

// What a died file's place in the history says besides its game, one bit each.
enum LinkNote : unsigned {
    kInProgress = 1u << 0,       // no kept end file matches it yet: a game in progress
    kNamedForNone = 1u << 1,     // its name holds no player of its game
    kNamedForAnother = 1u << 2,  // it is named after a player other than the one who fell
    kSameFall = 1u << 3,         // another died file, kept before it, holds the same fall
    kAfterTheEnd = 1u << 4,      // an end file of its players ends before its fall
    kBeyondEight = 1u << 5,      // the player who fell sits beyond the eight the tables show
    kSetsNoTime = 1u << 6,       // it sets no time of death: it holds no fall to link it by
};

// The notes that a died file's own facts give: the naming, a seat beyond eight, no time.
[[nodiscard]] unsigned OwnNotes(const stats::GameFacts& facts, std::string_view fileName);

// The notes in words, "; " between them; `other` is the kept file kSameFall and kAfterTheEnd
// speak of, `fallen` the seat of the player who fell.
[[nodiscard]] std::string NotesText(unsigned notes, std::int64_t other, int fallen);

// "m:ss" of whole seconds ("41:54", "125:03"), a "-" before a negative one.
[[nodiscard]] std::string ClockText(std::int64_t seconds);
// A game's length as far as its files tell: the last time of death as m:ss, "+" after it when
// some players were still alive, so the game went on; empty when nobody fell.
[[nodiscard]] std::string LengthText(std::int32_t lastDeath, bool someAlive);

}  // namespace tolvan::history
