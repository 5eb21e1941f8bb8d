#pragma once

// A small table of the story window: a grid of the core's (header row first) in a table view,
// whose context menu and copy key copy the whole table as the main window's table does, and
// whose menu offers to save it as CSV, which the window it sits in carries out.

#include <QTableView>

#include "tables/table_grid.h"

class QAction;
class QKeyEvent;

namespace tolvan::window {

class GridTableModel;

class GridTable final : public QTableView {
    Q_OBJECT

  public:
    explicit GridTable(QWidget* parent = nullptr);
    ~GridTable() override;

    GridTable(const GridTable&) = delete;
    GridTable& operator=(const GridTable&) = delete;

    void SetGrid(tables::TableGrid grid);
    [[nodiscard]] const tables::TableGrid& Grid() const;

    // Puts the whole table on the clipboard as tab-separated text.
    void CopyTable() const;
    [[nodiscard]] QAction* CopyAction() const { return copyAction_; }
    [[nodiscard]] QAction* SaveAction() const { return saveAction_; }

    // As high as its rows and header, so the window's scrolling, not the table's, shows them.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  signals:
    // "Save Table as CSV..." chosen in its menu.
    void saveRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    GridTableModel* model_;
    QAction* copyAction_;
    QAction* saveAction_;
};

}  // namespace tolvan::window
