#pragma once

// A list whose first column stays at its left edge while the other columns scroll sideways,
// in Qt's own way of freezing a column: a second view over the same model shows that column
// alone, laid over the list's left edge. The two share the chosen rows, the scrolling up and
// down, the rows' heights, the first column's width and the sort order.

#include <QTableView>

namespace tolvan::window {

class FrozenColumnView final : public QTableView {
    Q_OBJECT

  public:
    explicit FrozenColumnView(QWidget* parent = nullptr);

    // Lays the first column over the list, which has its model and its settings by now (how
    // rows are chosen, their look); the frozen column takes them over.
    void FreezeFirstColumn();

    // The view of the frozen column; null until FreezeFirstColumn.
    [[nodiscard]] QTableView* Frozen() const { return frozen_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

  private:
    // Over the viewport's left edge and the heading's, as wide as the first column.
    void PlaceFrozen();
    // The first column alone, however the model changed; the rows as high as the list's.
    void FollowModel();
    // A click on the frozen column's heading sorts the list as a click on the list's own.
    void SortByFrozenHeading(int column);

    QTableView* frozen_ = nullptr;
};

}  // namespace tolvan::window
