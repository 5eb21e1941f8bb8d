/*
 * Shifts every index by one between the Qt model and the table: sections and items count from 0
 * after the fixed row and column, and all text goes through CellText, which counts from the
 * table's own corner.
 */
#include "window/grid_model.h"

#include <algorithm>

#include "platform/qt_toolkit.h"

namespace tolvan::window {

GridModel::GridModel(const tables::TableGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // A table with no rows would give -1, so the count stops at 0.
    return std::max(grid_.Rows() - 1, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::max(grid_.Cols() - 1, 0);
}

QString GridModel::CellText(int row, int col) const {
    // These are table coordinates, so an empty table yields an empty text even for the corner cell
    // (0, 0).
    if (row < 0 || col < 0 || row >= grid_.Rows() || col >= grid_.Cols()) return {};
    return platform::ToQtText(grid_.Text(row, col));
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            // Item (0, 0) is table cell (1, 1).
            return CellText(index.row() + 1, index.column() + 1);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal) {
        if (section >= columnCount()) return {};
        // Section 0 across is table cell (0, 1); down the side it is (1, 0).
        return CellText(0, section + 1);
    }
    if (section >= rowCount()) return {};
    return CellText(section + 1, 0);
}

}  // namespace tolvan::window
