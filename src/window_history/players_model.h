#pragma once

// The Qt item model of the players list: each shown name's totals over the kept games, sorted
// by the history in the order the header asks for. A name that names are joined into is
// marked with how many ("R&D (3 names)") and lists them in its tooltip.

#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "history/history_types.h"
#include "window_history/history_table_model.h"

namespace tolvan::window {

class PlayersModel final : public HistoryTableModel {
    Q_OBJECT

  public:
    enum Column {
        kName,
        kGames,
        kSurvived,
        kSurvivalRate,
        kFellFirst,  // how often the player was the first to fall in a game
        kRuCollected,
        kRuTotal,
        kShipsAcquired,
        kShipsKilled,
        kShipsLost,
        kColumnCount
    };

    explicit PlayersModel(HistoryConnection& history, QObject* parent = nullptr);

    // Reads the totals again, in the order last asked for.
    void Reload();

    [[nodiscard]] const history::PlayerTotals& Player(int row) const;
    // The row of the shown name, -1 when there is none.
    [[nodiscard]] int RowOf(const QString& name) const;
    // Whether names are joined into the row's name.
    [[nodiscard]] bool IsJoined(int row) const;
    // The names joined into a shown name, with itself where a seat has it, in the players'
    // order; none for a name that is not joined.
    [[nodiscard]] QStringList JoinedNames(const std::string& shown) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    history::TotalsOrder order_;
    std::vector<history::PlayerTotals> rows_;
    std::map<std::string, std::vector<std::string>> joined_;  // by shown name
};

// "Bo", "Bo and Bob", "Bo, Bob and R&D".
[[nodiscard]] QString ListOfNames(const QStringList& names);

// "64.3": the share of the games survived, in per cent with one decimal.
[[nodiscard]] QString SurvivalText(std::int64_t survived, std::int64_t games);

}  // namespace tolvan::window
