#pragma once

// The Qt item model of the players list: each shown name's totals over the kept games, sorted
// by the history in the order the header asks for.

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "history/history_types.h"

namespace tolvan::window {

class HistoryConnection;

class PlayersModel final : public QAbstractTableModel {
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
    [[nodiscard]] const QString& Error() const { return error_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  signals:
    // A read failed, or one went well after a failure; `error` is empty then.
    void errorChanged(const QString& error);

  private:
    HistoryConnection& history_;
    history::TotalsOrder order_;
    std::vector<history::PlayerTotals> rows_;
    QString error_;
};

}  // namespace tolvan::window
