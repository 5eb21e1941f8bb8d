/*
 * Shows a finished text grid as a read-only table that stands at its full height, to be copied
 * whole or saved. SetGrid hands the grid to the model, which resets the view, and then has the
 * layout ask for the size again. The grid's first row serves as headings, so a row of the model is
 * one less than its row in the grid. Copying works on the grid itself, headings included, while
 * saving is left to whoever listens to saveRequested.
 */
#include "window_history/grid_table.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "tables/tab_text.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

// The grid's cells below its header row, the header row as the column headings.
class GridTableModel final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetGrid(tables::TableGrid grid) {
        // The grid is swapped between the two calls, so the view drops all it knew of the old rows
        // and columns.
        beginResetModel();
        grid_ = std::move(grid);
        endResetModel();
    }
    [[nodiscard]] const tables::TableGrid& Grid() const { return grid_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A grid without rows gives max(-1, 0) = 0, as does one with headings alone. Cells have no
        // children, hence 0 under a valid parent.
        return parent.isValid() ? 0 : std::max(grid_.Rows() - 1, 0);
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : grid_.Cols();
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const std::string& text = grid_.Text(index.row() + 1, index.column());
        if (role == Qt::TextAlignmentRole) {
            // Figures to the right, names to the left.
            const bool figure =
                index.column() > 0 && !text.empty() &&
                (text[0] == '+' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
            return QVariant::fromValue((figure ? Qt::AlignRight : Qt::AlignLeft) |
                                       Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) return {};
        return Utf8(text);
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return Utf8(grid_.Text(0, section));
    }

  private:
    tables::TableGrid grid_;
};

GridTable::GridTable(QWidget* parent)
    : QTableView(parent),
      model_(new GridTableModel(this)),
      copyAction_(new QAction(tr("&Copy Table"), this)),
      saveAction_(new QAction(tr("&Save Table as CSV..."), this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    // No bar is needed, as sizeHint makes room for all rows and the Fixed policy holds the table
    // to that height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // As wide as its columns where there is room, no wider.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction_, &QAction::triggered, this, &GridTable::CopyTable);
    connect(saveAction_, &QAction::triggered, this, &GridTable::saveRequested);
    addAction(copyAction_);
    addAction(saveAction_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

GridTable::~GridTable() = default;

void GridTable::SetGrid(tables::TableGrid grid) {
    model_->SetGrid(std::move(grid));
    // The new grid may have more or fewer rows, and the layout would otherwise keep the old
    // height.
    updateGeometry();
}

const tables::TableGrid& GridTable::Grid() const {
    return model_->Grid();
}

void GridTable::CopyTable() const {
    const std::string text = tables::WriteTabText(model_->Grid());
    QGuiApplication::clipboard()->setText(Utf8(text));
}

void GridTable::keyPressEvent(QKeyEvent* event) {
    // Caught before the base class, which on Copy would put just the current cell's text on the
    // clipboard.
    if (event->matches(QKeySequence::Copy)) {
        CopyTable();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QSize GridTable::sizeHint() const {
    int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height();
    for (int row = 0; row < model_->rowCount(); ++row) height += rowHeight(row);
    // The bar takes its height from the rows, and with no vertical bar the last one could not be
    // scrolled into view.
    if (horizontalScrollBar()->isVisible()) height += horizontalScrollBar()->sizeHint().height();
    int width = 2 * frameWidth();
    for (int column = 0; column < model_->columnCount(); ++column) width += columnWidth(column);
    return {width, height};
}

QSize GridTable::minimumSizeHint() const {
    // A layout may narrow the table, and the horizontal bar then helps, but it cannot press it
    // below the height of its rows.
    return {QTableView::minimumSizeHint().width(), sizeHint().height()};
}

}  // namespace tolvan::window
