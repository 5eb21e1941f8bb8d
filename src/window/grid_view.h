#pragma once

// Grid1: the table control. A QTableView over the GridModel whose header row and name column
// are the fixed row and column of the table; their texts are drawn with narrow margins so the
// sizes the table gives in twips hold them, two-line headings included. Its context menu and
// Ctrl+C copy the whole table; the menu also offers to save it.

#include <QHeaderView>
#include <QTableView>
#include <functional>

#include "tables/table_grid.h"
#include "window/grid_model.h"

class QAbstractButton;
class QAction;
class QKeyEvent;

namespace tolvan::window {

// A header whose thickness is set from the table instead of from its texts.
class GridHeader final : public QHeaderView {
    Q_OBJECT

  public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

    // Height of the header row, or width of the name column, in pixels.
    void SetThickness(int pixels);

    [[nodiscard]] QSize sizeHint() const override;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    int thickness_ = 0;
};

class GridView final : public QTableView {
    Q_OBJECT

  public:
    GridView(const tables::TableGrid& grid, QWidget* parent);

    // The context menu's entries. Copy Table also answers the copy key; Save Table as CSV
    // is left to the window, which knows where the statistics file came from.
    [[nodiscard]] QAction* CopyAction() const { return copyAction_; }
    [[nodiscard]] QAction* SaveAction() const { return saveAction_; }

    // Puts the whole table on the clipboard as tab-separated text.
    void CopyTable() const;

    [[nodiscard]] GridModel& Model() { return model_; }
    [[nodiscard]] const GridModel& Model() const { return model_; }

    // Gives rows and columns the table's heights and widths, converted at `dpi`.
    void ApplySizes(double dpi);

    // Rebuilds the table through `change`, announced to the view, and applies its sizes. With
    // `keepPlace` the view stays scrolled where it was and keeps its current cell, so reading
    // the same table again does not make it jump back to the top.
    void Rebuild(const std::function<void()>& change, double dpi, bool keepPlace);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    const tables::TableGrid& grid_;
    GridModel model_;
    GridHeader* top_;
    GridHeader* left_;
    QAbstractButton* corner_ = nullptr;  // the top-left cell, which shows "Name"
    QAction* copyAction_;
    QAction* saveAction_;
};

}  // namespace tolvan::window
