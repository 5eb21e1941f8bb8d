#pragma once

// The Qt item model of the games list: one row per kept file, newest first, with who played
// and who survived. Rows are read a
// page at a time as the view scrolls to them (keyset paging), so a list of a hundred thousand
// kept files opens as fast as a short one.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/history_types.h"
#include "window_history/history_table_model.h"

namespace tolvan::window {

class GamesModel final : public HistoryTableModel {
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

    // Takes the rows of these games out; they are gone from the history.
    void Remove(const std::vector<std::int64_t>& ids);

    [[nodiscard]] const history::GameRow& Game(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    // The next page, or none when the history fails.
    [[nodiscard]] bool ReadPage(std::vector<history::GameRow>& page);

    int pageRows_;
    QString player_;
    std::vector<std::string> players_;
    std::vector<history::GameRow> rows_;
    std::vector<QString> names_;      // each row's names joined, made once
    std::vector<QString> survivors_;  // and the names of those alive at the end
    // The last row read, where the next page starts; kept when rows are removed.
    std::optional<history::GameKey> last_;
    bool more_ = false;
};

}  // namespace tolvan::window
