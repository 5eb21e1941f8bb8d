#pragma once

// What the item models of the history windows' lists share: a fixed number of columns, no
// children, and the last failure of the history, announced when it changes.

#include <QAbstractTableModel>
#include <QString>

namespace tolvan::window {

class HistoryConnection;

class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The last failure of the history, empty when the last read went well.
    [[nodiscard]] const QString& Error() const { return error_; }

    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;

  signals:
    // A read failed, or one went well after a failure; `error` is empty then.
    void errorChanged(const QString& error);

  protected:
    HistoryTableModel(HistoryConnection& history, int columns, QObject* parent);

    // True for the index of a cell of the list.
    [[nodiscard]] bool IsCell(const QModelIndex& index) const;
    void SetError(const QString& error);

    HistoryConnection& history_;

  private:
    int columns_;
    QString error_;
};

}  // namespace tolvan::window
