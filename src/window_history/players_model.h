#pragma once

// The Qt item model of the players list: each shown name's totals over the kept games, sorted
// by the history in the order the header asks for.

#include <QString>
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

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    history::TotalsOrder order_;
    std::vector<history::PlayerTotals> rows_;
};

}  // namespace tolvan::window
