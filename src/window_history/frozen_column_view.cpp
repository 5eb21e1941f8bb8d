#include "window_history/frozen_column_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVariant>
#include <algorithm>

namespace tolvan::window {

FrozenColumnView::FrozenColumnView(QWidget* parent) : QTableView(parent) {}

void FrozenColumnView::FreezeFirstColumn() {
    if (frozen_ != nullptr || model() == nullptr) return;
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("frozenColumn"));
    frozen_->setModel(model());
    frozen_->setSelectionModel(selectionModel());
    // The list keeps the keyboard; a click on a name chooses its row all the same.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setSelectionMode(selectionMode());
    frozen_->setEditTriggers(editTriggers());
    frozen_->setWordWrap(wordWrap());
    frozen_->setTextElideMode(textElideMode());
    frozen_->setAlternatingRowColors(alternatingRowColors());
    frozen_->setShowGrid(showGrid());
    frozen_->setGridStyle(gridStyle());
    frozen_->setTabKeyNavigation(false);
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->verticalHeader()->setVisible(verticalHeader()->isVisible());
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* heading = frozen_->horizontalHeader();
    heading->setHighlightSections(horizontalHeader()->highlightSections());
    heading->setStretchLastSection(false);
    heading->setSectionsClickable(true);
    heading->setSortIndicator(horizontalHeader()->sortIndicatorSection(),
                              horizontalHeader()->sortIndicatorOrder());
    // Scrolled by pixels: by whole columns, the column next to the frozen one would scroll
    // under it.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->stackUnder(frozen_);

    // One column's width, whichever heading is dragged.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (column != 0) return;
                frozen_->setColumnWidth(0, size);
                PlaceFrozen();
            });
    connect(heading, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == 0) setColumnWidth(0, size);
    });
    // The rows as high as the list's, scrolled up and down together.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        QHeaderView* rows = frozen_->verticalHeader();
        if (rows->defaultSectionSize() != verticalHeader()->defaultSectionSize()) {
            rows->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        }
        if (rows->sectionSize(row) != size) rows->resizeSection(row, size);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // The sort order as the list's heading shows it; a click on the name sorts the list.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, heading,
            &QHeaderView::setSortIndicator);
    connect(heading, &QHeaderView::sectionClicked, this, &FrozenColumnView::SortByFrozenHeading);
    // After the frozen view's own handling of each change, which shows every column again.
    const auto follow = [this] { FollowModel(); };
    connect(model(), &QAbstractItemModel::modelReset, this, follow);
    connect(model(), &QAbstractItemModel::layoutChanged, this, follow);
    connect(model(), &QAbstractItemModel::columnsInserted, this, follow);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, follow);
    FollowModel();
}

void FrozenColumnView::FollowModel() {
    if (frozen_ == nullptr || model() == nullptr) return;
    for (int column = 0; column < model()->columnCount(); ++column) {
        frozen_->setColumnHidden(column, column != 0);
    }
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->setColumnWidth(0, columnWidth(0));
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    PlaceFrozen();
}

void FrozenColumnView::SortByFrozenHeading(int column) {
    if (!isSortingEnabled() || model() == nullptr) return;
    // As the list's own heading does: a second click turns the order, a first takes the
    // column's own first order.
    QHeaderView* heading = horizontalHeader();
    Qt::SortOrder order = Qt::AscendingOrder;
    if (heading->sortIndicatorSection() == column) {
        order = heading->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder;
    } else {
        const QVariant first =
            model()->headerData(column, Qt::Horizontal, Qt::InitialSortOrderRole);
        if (first.isValid()) order = static_cast<Qt::SortOrder>(first.toInt());
    }
    heading->setSortIndicator(column, order);
}

void FrozenColumnView::PlaceFrozen() {
    if (frozen_ == nullptr) return;
    const int heading = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    QHeaderView* frozenHeading = frozen_->horizontalHeader();
    frozenHeading->setFixedHeight(heading);
    frozenHeading->setVisible(heading > 0);
    frozenHeading->setSortIndicatorShown(horizontalHeader()->isSortIndicatorShown());
    const int width = std::min(columnWidth(0), viewport()->width());
    frozen_->setGeometry(
        frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0),
        frameWidth(), std::max(width, 0), viewport()->height() + heading);
    frozen_->setVisible(model() != nullptr && model()->columnCount() > 0 && !isColumnHidden(0));
}

void FrozenColumnView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceFrozen();
}

void FrozenColumnView::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFrozen();
}

void FrozenColumnView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (frozen_ == nullptr || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    if (index.column() == 0) {
        // The first column is always in view: only up and down.
        const int across = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(across);
        return;
    }
    QTableView::scrollTo(index, hint);
    // A cell scrolled in under the frozen column comes out right of it.
    const int covered = columnWidth(0) - visualRect(index).left();
    if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

}  // namespace tolvan::window
