/*
 * Gives the list models their fixed column count, a bounds check for cells and an error that is
 * announced only when it changes.
 */
#include "window_history/history_table_model.h"

namespace tolvan::window {

HistoryTableModel::HistoryTableModel(HistoryConnection& history, int columns, QObject* parent)
    : QAbstractTableModel(parent), history_(history), columns_(columns) {}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

bool HistoryTableModel::IsCell(const QModelIndex& index) const {
    // rowCount() is the derived model's, so the check follows the rows loaded now.
    return index.isValid() && index.row() >= 0 && index.row() < rowCount() && index.column() >= 0 &&
           index.column() < columns_;
}

void HistoryTableModel::SetError(const QString& error) {
    if (error == error_) return;
    // Stored before the signal, because a receiver may read Error() instead of the argument.
    error_ = error;
    emit errorChanged(error_);
}

}  // namespace tolvan::window
