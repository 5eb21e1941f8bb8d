#pragma once

// The plain values the history hands out and takes in.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/digest.h"
#include "history/figures.h"
#include "history/game_figures.h"

namespace tolvan::history {

// What kind of failure an answer met, for a caller that acts on it rather than on its words.
enum class Failure {
    None,
    Busy,      // another program holds the history locked for longer than the busy timeout
    ReadOnly,  // the history cannot be written, or is open for reading only
    Full,      // the disk is full
    Damaged,   // the file is no database, or a damaged one
    Other,
};

// An answer that may fail: `value` when ok, else `error` says why in one line.
template <typename T>
struct Answer {
    T value{};
    bool ok = false;
    std::string error;
    Failure failure = Failure::None;  // when not ok: what kind
};

// One statistics file to keep.
struct FileToStore {
    std::string name;           // without folder
    std::int64_t modified = 0;  // UTC seconds since 1970
    std::string bytes;          // the file's own bytes
    // A repair keeps what the damaged history said: when the file was stored, and its id.
    std::int64_t stored = 0;  // UTC seconds since 1970; 0 for now
    std::int64_t id = 0;      // 0 for the next free one
    // Kept even when the player deleted the same bytes from the history earlier, which is
    // then forgotten; otherwise such a file is Deleted and stays out.
    bool again = false;
};

// A file on its way into the history, with what is known of it already: its digest, and
// whether its bytes are kept and its figures, where these were found before (an import finds
// them while the batch before is being written). What is not known yet is found when it is
// stored.
struct PreparedFile {
    FileToStore file;
    Digest digest;                                  // of file.bytes
    bool looked = false;                            // keptId tells whether the bytes are kept
    std::int64_t keptId = 0;                        // the kept file with these bytes; 0 for none
    bool derived = false;                           // seats and facts hold the file's own
    std::optional<std::vector<SeatFigures>> seats;  // none: no statistics file
    stats::GameFacts facts;
};

// Deleted: the player deleted the same bytes from the history earlier, so they stay out
// (FileToStore::again keeps them).
enum class StoreResult { Added, KeptAlready, NotStatistics, Failed, Deleted };

struct StoreOutcome {
    StoreResult result = StoreResult::Failed;
    std::int64_t id = 0;              // Added and KeptAlready: the stored file's id
    std::string error;                // Failed: why
    Failure failure = Failure::None;  // Failed: what kind
};

struct BatchOutcome {
    std::vector<StoreOutcome> files;  // one per file, in order
    std::string error;  // when the history itself failed (locked, full, read-only): why
    Failure failure = Failure::None;  // and what kind
};

// The files of the last deletion from the history not undone yet.
struct LastDeletion {
    std::int64_t files = 0;  // 0: no deletion to undo
    std::int64_t when = 0;   // UTC seconds since 1970
};

// A file the player deleted, as a repair carries it over into the new history: its bytes
// and what its row said, and which deletion took it away.
struct DeletedFile {
    Digest digest;
    FileToStore file;           // file.id: the id it was kept under
    std::int64_t deleted = 0;   // UTC seconds since 1970
    std::int64_t deletion = 0;  // deletions count up; the last one is undone first
};

// One kept file as the games list shows it.
struct GameRow {
    std::int64_t id = 0;
    FileKind kind = FileKind::Game;
    std::string name;
    std::int64_t modified = 0;       // UTC seconds since 1970
    std::int64_t stored = 0;         // UTC seconds since 1970
    int players = 0;                 // the players the tables show
    std::vector<std::string> names;  // their names as the tables show them, by seat
    // Of a game file, the names of the seats alive at the end, by seat; none of a died file,
    // which the game writes while the game goes on.
    std::vector<std::string> survivors;
    // What the file tells of its game: the last time of death in seconds (0: nobody fell),
    // whether some player had none, and the line that says the game's copies fell out of
    // step ("" for none).
    std::int32_t lastDeath = 0;
    bool someAlive = false;
    std::string outOfStep{};
    // The game the file belongs to: an end file's own id, a died file's end file; 0 for a
    // died file that no kept end file matches (yet): a game in progress.
    std::int64_t game = 0;
    int fallenSeat = 0;         // a died file's player who fell, from 1; 0 when it cannot tell
    unsigned notes = 0;         // a died file's LinkNote bits (died_links.h)
    std::int64_t noteFile = 0;  // the kept file that kSameFall or kAfterTheEnd speaks of

    friend bool operator==(const GameRow&, const GameRow&) = default;
};

// A died file kept for an end file: one fall of its game.
struct GameFall {
    std::int64_t id = 0;    // the died file
    int seat = 0;           // of the player who fell, from 1; 0 when the file cannot tell
    std::int32_t time = 0;  // the file's last time of death, in seconds

    friend bool operator==(const GameFall&, const GameFall&) = default;
};

// Where a page of the games list starts after the last row of the page before (keyset
// paging, as fast at the end of the list as at its start).
struct GameKey {
    std::int64_t modified = 0;
    std::int64_t id = 0;
};

// Which games to list, newest modification first (the later stored first among equals).
struct GameQuery {
    std::string player;            // only games where a player shows this name, in any case
                                   // (after joining); empty for all
    std::optional<GameKey> after;  // start after this row
    std::int64_t offset = 0;       // rows skipped first
    std::int64_t limit = -1;       // at most this many rows; -1 for all
    // One row per game: its end file, or a died file that no kept end file takes (a game in
    // progress); the died files of an end file are left to DiedFilesOfGames.
    bool wholeGames = false;
};

// A name of a seat in the kept games, and the name it shows as (itself unless joined).
struct NameShown {
    std::string name;
    std::string shown;

    friend bool operator==(const NameShown&, const NameShown&) = default;
};

// One player name's totals over the kept games (died files do not count).
struct PlayerTotals {
    std::string name;  // as shown, after joining
    std::int64_t games = 0;
    GameFigures figures;
    std::int64_t survived = 0;   // of those games, how many it was alive at the end of
    std::int64_t fellFirst = 0;  // and how many it was the first to fall in

    friend bool operator==(const PlayerTotals&, const PlayerTotals&) = default;
};

// Two shown names' games together: game files in which both show.
struct HeadToHead {
    std::int64_t games = 0;
    std::int64_t firstSurvived = 0;  // of those games, how many each was alive at the end of
    std::int64_t secondSurvived = 0;

    friend bool operator==(const HeadToHead&, const HeadToHead&) = default;
};

// After the name, the games and the survived count (and its share of the games), how often
// the player fell first, the figures in their own order.
enum class TotalsColumn {
    Name,
    Games,
    Survived,
    SurvivalRate,  // survived / games
    FellFirst,
    RuCollected,
    RuTotal,
    ShipsAcquired,
    ShipsKilled,
    ShipsLost
};

// The figure of one of the figures' columns.
[[nodiscard]] constexpr Figure FigureOfColumn(TotalsColumn column) {
    return static_cast<Figure>(static_cast<int>(column) -
                               static_cast<int>(TotalsColumn::RuCollected));
}
static_assert(FigureOfColumn(TotalsColumn::RuCollected) == Figure::RuCollected);
static_assert(FigureOfColumn(TotalsColumn::ShipsLost) == Figure::ShipsLost);

// The players list is sorted by one column; names without regard to case (the names' bytes
// settle ties), and by name among equal figures.
struct TotalsOrder {
    TotalsColumn column = TotalsColumn::Name;
    bool descending = false;
};

// A player's figures in one game, for the charts.
struct SeriesPoint {
    std::int64_t gameId = 0;
    std::int64_t modified = 0;
    GameFigures figures;  // those of the player's seats in the game

    friend bool operator==(const SeriesPoint&, const SeriesPoint&) = default;
};

// One point per kept game of the shown name, oldest first.
struct PlayerSeries {
    std::string name;
    std::vector<SeriesPoint> points;
};

}  // namespace tolvan::history
