#pragma once

// The Qt item model over the table the views fill. Row 0 and column 0 of the table are its
// fixed header row and name column: the model gives them as header data, so the view keeps
// them in place while the rest scrolls, and the body cells as items.

#include <QAbstractTableModel>
#include <QString>

#include "tables/table_grid.h"

namespace tolvan::window {

class GridModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit GridModel(const tables::TableGrid& grid, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // Cell (row, col) of the table, fixed row and column included, as the view shows it.
    [[nodiscard]] QString CellText(int row, int col) const;

    // Announces a rebuild of the table around `rebuild`, which changes it.
    template <typename Change>
    void Rebuild(Change&& rebuild) {
        beginResetModel();
        rebuild();
        endResetModel();
    }

  private:
    const tables::TableGrid& grid_;
};

}  // namespace tolvan::window
