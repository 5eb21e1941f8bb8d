#pragma once

// The Qt item model of the games list: one row per game, newest first, with who played and
// who survived. A game's row is its end file, with the died files of its falls beneath it in
// the order of the falls; a died file that no kept end file takes is a row of its own, a game
// in progress. Games are read a page at a time as the view scrolls to them (keyset paging), so
// a list of a hundred thousand games opens as fast as a short one.

#include <QAbstractItemModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "history/history_types.h"

namespace tolvan::window {

class HistoryConnection;

class GamesModel final : public QAbstractItemModel {
    Q_OBJECT

  public:
    // The file's name, which for a game is always the same, comes last. The length is the
    // last fall the file tells of, "+" after it when some lived on; out of step, the line
    // that says so.
    enum Column {
        kEnded,
        kKind,
        kPlayers,
        kNames,
        kSurvivors,
        kLength,
        kOutOfStep,
        kFile,
        kColumnCount
    };
    static constexpr int kPageRows = 256;

    explicit GamesModel(HistoryConnection& history, int pageRows = kPageRows,
                        QObject* parent = nullptr);

    // Lists from the top again, only the games in which a player shows one of `names` (in
    // any case, after joining), the names that the typed `player` stands for; all games when
    // `player` is empty, none when it stands for no name. Reads the first page.
    void Load(const QString& player, std::vector<std::string> names);
    [[nodiscard]] const QString& Player() const { return player_; }
    [[nodiscard]] const std::vector<std::string>& Names() const { return players_; }
    // Whether the typed name stands for no name, so no game can be listed.
    [[nodiscard]] bool NoneCanMatch() const { return !player_.isEmpty() && players_.empty(); }

    // Takes the rows of these files out, games and died files alike; they are gone from the
    // history.
    void Remove(const std::vector<std::int64_t>& ids);

    // The game of a top-level row.
    [[nodiscard]] const history::GameRow& Game(int row) const;
    // The file of any row, a game's or a died file's beneath it.
    [[nodiscard]] const history::GameRow& File(const QModelIndex& index) const;
    // Whether the row is a game's (not a died file beneath one).
    [[nodiscard]] static bool IsGame(const QModelIndex& index);

    // While held, no page is read: a tree view reads one more whenever it lays out its rows
    // anew, where only scrolling to the end should.
    void HoldPages(bool hold) { held_ = hold; }

    // The last failure of the history, empty when the last read went well.
    [[nodiscard]] const QString& Error() const { return error_; }

    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  signals:
    // A read failed, or one went well after a failure; `error` is empty then.
    void errorChanged(const QString& error);

  private:
    struct Entry {
        history::GameRow game;
        QString names;                       // the names joined, made once
        QString survivors;                   // and the names of those alive at the end
        std::vector<history::GameRow> died;  // an end file's died files, in order of falls
    };

    // The next page of games with their died files, or none when the history fails.
    [[nodiscard]] bool ReadPage(std::vector<Entry>& page);
    void Append(std::vector<Entry>& page);
    void SetError(const QString& error);
    // The row of the game whose id a died file's index holds; -1 for none.
    [[nodiscard]] int RowOfGame(std::int64_t id) const;
    void NumberRows();

    HistoryConnection& history_;
    int pageRows_;
    QString player_;
    std::vector<std::string> players_;
    std::vector<Entry> rows_;
    // Each game's row by its id: a died file's index names its game by id, which holds
    // while rows above it go.
    std::unordered_map<std::int64_t, int> rowOf_;
    // The last row read, where the next page starts; kept when rows are removed.
    std::optional<history::GameKey> last_;
    bool more_ = false;
    bool held_ = false;
    QString error_;
};

}  // namespace tolvan::window
