#pragma once

// The history of games: every statistics file the program meets, kept once in one SQLite
// database, listed by game and totalled by player.
//
// A History is one connection to the database. It is used by one thread at a time (the window
// gives it a worker thread); two programs may use the same file at once, each with its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/digest.h"
#include "history/history_types.h"
#include "history/soundness.h"
#include "platform/history_files.h"

namespace SQLite {
class Database;
}

namespace tolvan::history {

enum class Access { ReadWrite, ReadOnly };

struct OpenOptions {
    Access access = Access::ReadWrite;
    // How long a write waits for another copy of the program that is writing.
    int busyTimeoutMs = 5000;
    // A file opened for writing is checked for damage first, unless a connection of this
    // program that checked it is open; one opened for reading only, when this says so.
    bool checkReading = false;
    // A file opened for writing whose layout and figures are up to date is checked only
    // before this connection's first write: the history windows mostly read, and a check of
    // a large history takes long enough to hold them up.
    bool checkBeforeFirstWrite = false;
};

class History {
  public:
    // ReadWrite: the file (and its folder) is created when missing, its layout brought up to
    // date and stale figures rebuilt from the stored bytes. A file of a newer layout than
    // this program knows is opened for reading only, and Writable() says so.
    // A damaged file is never written: the open fails, Failure::Damaged, and says so.
    // ReadOnly: never writes; a missing file is an error. Stale figures, or an older layout,
    // are derived afresh in memory, so every answer is still right.
    // The error names the file and says what is wrong; a file that cannot be used is left
    // exactly as it was.
    [[nodiscard]] static Answer<std::unique_ptr<History>> Open(const std::string& path,
                                                               const platform::HistoryFiles& files,
                                                               const OpenOptions& options = {});

    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] bool Writable() const { return readOnlyReason_.empty(); }
    // Why writes are refused; empty when they are not.
    [[nodiscard]] const std::string& ReadOnlyReason() const { return readOnlyReason_; }
    // The layout version of the file (PRAGMA user_version).
    [[nodiscard]] int SchemaVersion() const { return schemaVersion_; }

    // Whether a file with these bytes is kept; reads only.
    [[nodiscard]] Answer<bool> IsKept(const Digest& digest);

    // Keeps one file: Added, KeptAlready (the same bytes are kept), NotStatistics (the reader
    // finds no player in it), Deleted (the player deleted the same bytes earlier, and the
    // file does not ask to be kept again) or Failed with why.
    [[nodiscard]] StoreOutcome Store(const FileToStore& file);

    // Keeps several files in one transaction, which holds the write lock only while they are
    // written; one outcome per file, in order. A file too large to keep fails alone; when the
    // history fails (locked, full, read-only), none of them is Added and `error` says why.
    [[nodiscard]] BatchOutcome StoreBatch(const std::vector<FileToStore>& files);
    // The same for files partly prepared; what is missing is found and kept in `files`.
    [[nodiscard]] BatchOutcome StorePrepared(std::vector<PreparedFile>& files);

    // For each digest the id of the kept file with those bytes, 0 for none; reads only.
    [[nodiscard]] Answer<std::vector<std::int64_t>> KeptIds(const std::vector<Digest>& digests);

    // The games list, newest modification first.
    [[nodiscard]] Answer<std::vector<GameRow>> Games(const GameQuery& query);
    // The same row by row, for lists too long to hold; `row` returns false to stop.
    [[nodiscard]] Answer<std::int64_t> ForEachGame(const GameQuery& query,
                                                   const std::function<bool(const GameRow&)>& row);
    // The list of the games in which a player shows one of `names`, in any case (after
    // joining), as `query` pages it; its own player is set aside. All games for no names.
    [[nodiscard]] Answer<std::vector<GameRow>> GamesOfAny(const std::vector<std::string>& names,
                                                          const GameQuery& query);
    // One row of the list, by the kept file's id; no value when there is no such file.
    [[nodiscard]] Answer<std::optional<GameRow>> Game(std::int64_t id);
    // How many rows the list has for `player` (after joining, in any case); all for "".
    [[nodiscard]] Answer<std::int64_t> CountGames(const std::string& player);
    // How many rows the list has in which a player shows one of `names`; all for none. With
    // `wholeGames`, how many games, as GameQuery::wholeGames lists them.
    [[nodiscard]] Answer<std::int64_t> CountGamesOfAny(const std::vector<std::string>& names,
                                                       bool wholeGames = false);
    // The rows of the died files that belong to the end files `games`, by game in the order
    // given, each game's in the order of their falls (the one kept first among equal times).
    [[nodiscard]] Answer<std::vector<GameRow>> DiedFilesOfGames(
        const std::vector<std::int64_t>& games);

    // Every name of a seat in the kept files, died files too, once each, with the name it
    // shows as; in no order.
    [[nodiscard]] Answer<std::vector<NameShown>> ShownNames();

    // The died files that belong to the end file `game`, in the order of their falls (the
    // one kept first among equal times); none for a file that is no end file.
    [[nodiscard]] Answer<std::vector<GameFall>> Falls(std::int64_t game);
    // The died files of the game in progress (no end file kept yet) that the died file
    // `died` is of, itself among them, in the order of their falls: those that no end file
    // takes either, of the same players and first fall, where the later of the two holds
    // every fall of the earlier. Only `died` itself when it sets no time of death; none for a
    // file that is no such died file.
    [[nodiscard]] Answer<std::vector<GameFall>> FallsInProgress(std::int64_t died);

    // The bytes of one kept file; no value when there is no such file.
    [[nodiscard]] Answer<std::optional<std::string>> GameBytes(std::int64_t id);

    // Takes the files out of the history, as one deletion; returns how many there were. Their
    // digests are remembered, with their bytes: the same bytes stored later are Deleted,
    // unless they ask to be kept again, and UndoDelete brings them back.
    [[nodiscard]] Answer<std::int64_t> DeleteGames(const std::vector<std::int64_t>& ids);
    // The last deletion not undone yet; reads only.
    [[nodiscard]] Answer<LastDeletion> LastDeleted();
    // Brings the files of the last deletion back, under their ids, names and times, with their
    // figures made afresh from their bytes, and forgets that they were deleted; returns how
    // many came back.
    [[nodiscard]] Answer<std::int64_t> UndoDelete();
    // For a repair: remembers files deleted from the history it comes from, as DeleteGames
    // would have; bytes kept or remembered already are passed over. Returns how many it
    // remembered.
    [[nodiscard]] Answer<std::int64_t> RememberDeleted(const std::vector<DeletedFile>& files);

    // Each shown name's totals over the kept games (died files do not count).
    [[nodiscard]] Answer<std::vector<PlayerTotals>> Totals(const TotalsOrder& order = {});
    // The same over only the games in which the shown name `name` (exactly, after joining)
    // plays: one row for each other shown name of those games.
    [[nodiscard]] Answer<std::vector<PlayerTotals>> TotalsWith(const std::string& name,
                                                               const TotalsOrder& order = {});
    // How many kept games the two shown names played together, and how many of those each of
    // them survived.
    [[nodiscard]] Answer<HeadToHead> Together(const std::string& first, const std::string& second);

    // For each shown name, its figures game by game, oldest first.
    [[nodiscard]] Answer<std::vector<PlayerSeries>> Series(const std::vector<std::string>& names);

    // Shows every name of `names` as `shownName` in the totals, the series and the players
    // filter (names joined to one of them before follow). Returns how many names it joined.
    [[nodiscard]] Answer<std::int64_t> Join(const std::vector<std::string>& names,
                                            const std::string& shownName);
    // The names of each shown name that names are joined into: those joined into it, and
    // the shown name itself where a seat has it; in no order.
    [[nodiscard]] Answer<std::vector<NameShown>> Joins();
    // Undoes every joining into `shownName`; returns how many names show as themselves again.
    [[nodiscard]] Answer<std::int64_t> Split(const std::string& shownName);

  private:
    History(std::unique_ptr<SQLite::Database> db, std::string path);

    // A store that failed with `e`: why, and what kind of failure.
    [[nodiscard]] StoreOutcome Failed(const std::exception& e) const;
    // Whether a write must be refused (read-only, or damaged as the check made before the
    // first write finds), and why.
    [[nodiscard]] bool RefuseWrite(std::string& error, Failure& failure);
    void RebuildFigures();
    // Makes the facts of the files that wait for them, and links them.
    void RebuildFacts();
    void RedoDigests();
    void BuildMemoryView(int version);

    // ForEachGame for the games of any of `names`.
    [[nodiscard]] Answer<std::int64_t> ForEachGameOf(
        const std::vector<std::string>& names, const GameQuery& query,
        const std::function<bool(const GameRow&)>& row);

    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
    SoundWhileOpen sound_;       // while this connection, having checked the file, is open
    bool checkPending_ = false;  // the file is checked before the first write
    std::string readOnlyReason_;
    int schemaVersion_ = 0;
    int busyTimeoutMs_ = 5000;
    // How many pages the write-ahead log holds before it is copied into the file.
    std::int64_t logPages_ = 0;
};

// The one order of player names wherever they are listed: ASCII letters folded to lower case
// as SQLite's NOCASE folds them, the bytes settling ties (ORDER BY name COLLATE NOCASE, name).
// So "Anna" < "NAME" < "name2", and "_x" < "Zed" as '_' < 'z'.
[[nodiscard]] bool NameLess(std::string_view a, std::string_view b);

}  // namespace tolvan::history
