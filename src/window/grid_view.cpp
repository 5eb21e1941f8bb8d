/*
 * Shows the table with its fixed row, fixed column and corner drawn by one routine,
 * PaintFixedCell, so the three look alike. The headers ask the model for their texts, while the
 * corner, a button that belongs to QTableView, is painted through an event filter. A change of the
 * table goes through Rebuild, which resets the model, applies the sizes and then either goes back
 * to the top or restores the place. Sizes come from the table in twips and are set section by
 * section, never worked out from the texts.
 */
#include "window/grid_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

#include "tables/tab_text.h"
#include "window/twips.h"

namespace tolvan::window {

namespace {

// Room between a fixed cell's edge and its text, in pixels.
constexpr int kTextMargin = 2;

void PaintFixedCell(QPainter& painter, const QWidget& widget, const QRect& rect,
                    const QString& text) {
    // The style draws only the raised section; the text is drawn separately below, so the margin
    // is kTextMargin and not the style's own. TextDontClip lets a text larger than the cell run
    // past the rectangle.
    QStyleOptionHeader option;
    option.initFrom(&widget);
    option.rect = rect;
    option.state |= QStyle::State_Raised;
    option.position = QStyleOptionHeader::Middle;
    widget.style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, &widget);
    painter.setPen(widget.palette().color(QPalette::ButtonText));
    painter.setFont(widget.font());
    painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
}

}  // namespace

// The minimum section size of 0 lets the table make a column or row as narrow as it likes, even
// hidden. Fixed mode stops the user from dragging sections, while resizeSection still works from
// code.
GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Fixed);
}

void GridHeader::SetThickness(int pixels) {
    thickness_ = std::max(pixels, 0);
    if (orientation() == Qt::Horizontal) {
        setFixedHeight(thickness_);
    } else {
        setFixedWidth(thickness_);
    }
    updateGeometry();
}

QSize GridHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(length(), thickness_)
                                           : QSize(thickness_, length());
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid() || model() == nullptr) return;
    const QString text = model()->headerData(logicalIndex, orientation()).toString();
    // PaintFixedCell changes the pen and the font, and the same painter goes on to the next
    // section, so its state is put back.
    painter->save();
    PaintFixedCell(*painter, *this, rect, text);
    painter->restore();
}

GridView::GridView(const tables::TableGrid& grid, QWidget* parent)
    : QTableView(parent),
      grid_(grid),
      model_(grid, this),
      top_(new GridHeader(Qt::Horizontal, this)),
      left_(new GridHeader(Qt::Vertical, this)),
      copyAction_(new QAction(tr("&Copy Table"), this)),
      saveAction_(new QAction(tr("&Save Table as CSV..."), this)) {
    // The headers go in before the model, so that setModel hands the model to these two and not to
    // the default ones.
    setHorizontalHeader(top_);
    setVerticalHeader(left_);
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setShowGrid(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, colours.color(QPalette::ButtonText));
    setPalette(colours);
    // QTableView has no accessor for its corner button, so it is looked up among the children;
    // every use of it allows for null.
    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr) corner_->installEventFilter(this);

    // The copy key copies the table, not the one cell the view would copy by itself.
    copyAction_->setShortcut(QKeySequence::Copy);
    // The shortcut also answers while a child of the view has the focus.
    copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyAction_, &QAction::triggered, this, &GridView::CopyTable);
    addAction(copyAction_);
    addAction(saveAction_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The header row, the name column and the corner keep a right click to themselves; they
    // open the same menu.
    const auto sameMenu = [this](QWidget* part, QWidget* origin) {
        // The position in the signal is relative to the viewport for a header, which is a scroll
        // area, but to the widget itself for the corner; hence the separate origin to map from.
        part->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(part, &QWidget::customContextMenuRequested, this, [this, origin](QPoint at) {
            QMenu::exec(actions(), origin->mapToGlobal(at), nullptr, this);
        });
    };
    sameMenu(top_, top_->viewport());
    sameMenu(left_, left_->viewport());
    if (corner_ != nullptr) sameMenu(corner_, corner_);
}

void GridView::CopyTable() const {
    const std::string text = tables::WriteTabText(grid_);
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // The view answers the copy key by itself, with the current cell alone; the key reaches
    // it here when the view keeps it from the shortcut.
    if (event->matches(QKeySequence::Copy)) {
        CopyTable();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Table row and column 0 size the headers themselves, and the others are one ahead of their
// section: table column 3 sizes section 2. A negative size becomes 0. The model must already have
// the table's present rows and columns, so Rebuild calls this after the reset.
void GridView::ApplySizes(double dpi) {
    const auto px = [dpi](int twips) { return std::max(TwipsToPixels(twips, dpi), 0); };
    top_->SetThickness(px(grid_.RowHeight(0)));
    left_->SetThickness(px(grid_.ColWidth(0)));
    for (int col = 1; col < grid_.Cols(); ++col)
        top_->resizeSection(col - 1, px(grid_.ColWidth(col)));
    for (int row = 1; row < grid_.Rows(); ++row)
        left_->resizeSection(row - 1, px(grid_.RowHeight(row)));
    if (corner_ != nullptr) corner_->update();
}

// The place is read before the change because the model reset clears the current cell and the
// selection. Row and column are kept as plain numbers, since the old index is invalid afterwards.
void GridView::Rebuild(const std::function<void()>& change, double dpi, bool keepPlace) {
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    const QModelIndex current = currentIndex();
    const int row = current.row();
    const int col = current.column();
    const bool selected = current.isValid() && selectionModel()->isSelected(current);
    model_.Rebuild(change);
    ApplySizes(dpi);
    if (!keepPlace) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        return;
    }
    // Invalid when there was no current cell (-1, -1) or when the new table is too small to hold
    // it; then none is set. An unselected current cell is restored without selecting it.
    const QModelIndex again = model_.index(row, col);
    if (again.isValid()) {
        selectionModel()->setCurrentIndex(
            again, selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    }
    // Without this the scroll bars could still have old ranges and cut the saved values short. The
    // values are set last, because making a cell current can itself scroll the view.
    updateGeometries();  // the scroll ranges of the new sizes
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter painter(corner_);
        PaintFixedCell(painter, *corner_, corner_->rect(), model_.CellText(0, 0));
        // Returning true keeps the button from painting itself over the cell.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace tolvan::window
