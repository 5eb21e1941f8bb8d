/*
 * Keeps a window over the history fresh and in its place. A change announced on the connection
 * makes a visible window read again at once and only marks a hidden one, which catches up in
 * showEvent; both ways lead through Reload to the derived class's ReadAgain. Place and size are
 * saved on hiding and restored under the same settings key. The remaining methods set up lists,
 * trees, the message line and the Close button for derived windows, which have to call
 * NewMessageLine before ShowMessageLine.
 */
#include "window_history/history_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

#include "history/history.h"
#include "window_history/asker.h"
#include "window_history/history_connection.h"
#include "window_parts/utf8_text.h"
#include "window_parts/window_geometry.h"

namespace tolvan::window {

namespace {

// Rows at least as high as a table's of the same font, which a tree would make as low as the
// text.
class RowHeightDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Stores the height alone; rows already laid out keep theirs until the view lays them out
    // again, as FitRowHeight makes it do.
    void SetHeight(int height) { height_ = height; }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The height is a floor: an item that asks for more keeps its own, and at 0, before
        // FitRowHeight, the usual size stands.
        size.setHeight(std::max(size.height(), height_));
        return size;
    }

  private:
    int height_ = 0;
};

// One and a half times the font's height, the half rounded down: a font 17 high gives 17 + 8 = 25.
int RowHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.height() + metrics.height() / 2;
}

}  // namespace

// Qt::Window keeps this a window of its own even when it has a parent.
HistoryWindow::HistoryWindow(HistoryConnection& history, Asker& asker, const char* settingsKey,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      history_(history),
      asker_(asker),
      settingsKey_(QString::fromLatin1(settingsKey)) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        // An open list of completions closes first, as it does in every other field; closing
        // the window under it would leave it floating, holding the keyboard.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->hide();
            return;
        }
        close();
    });
    connect(&history_, &HistoryConnection::changed, this, [this](const QObject* by) {
        // Compared by address: a null `by` equals no window, so a change made elsewhere reaches
        // them all.
        if (by == this) return;
        if (isVisible()) {
            Reload();
        } else {
            // Any number of changes while hidden cost one read when the window is shown.
            stale_ = true;
        }
    });
}

// Saves nothing: the derived part is gone by now, so a virtual SaveState called here would reach
// only this class's version.
HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::Reload() {
    // Cleared before the read, so a mark set while ReadAgain runs is not lost.
    stale_ = false;
    ReadAgain();
}

void HistoryWindow::SaveState() const {
    SaveGeometry(*this, settingsKey_);
}

void HistoryWindow::RestorePlace(QSize size) {
    RestoreGeometry(*this, settingsKey_, size);
}

QTableView* HistoryWindow::NewList(const QString& name, QAbstractItemModel* model,
                                   QTableView* view) {
    // A list made here belongs to this window; one passed in keeps the parent it has. The model is
    // not owned by the view in either case.
    if (view == nullptr) view = new QTableView(this);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setAlternatingRowColors(true);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Rows of one height: the view never measures rows it has not shown.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setStretchLastSection(true);
    // With whole rows selected, every column's header would be highlighted at once.
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

void HistoryWindow::SetUpTree(QTreeView& tree, const QString& name) {
    QTreeView* view = &tree;
    view->setObjectName(name);
    // A view does not own its delegate; the parent given here deletes it.
    view->setItemDelegate(new RowHeightDelegate(view));
    // The view measures one row and takes its height for all, so RowHeightDelegate has to give
    // every row the same height.
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter and a double click choose the row, as in a table; the arrows and the branch mark
    // unfold it.
    view->setExpandsOnDoubleClick(false);
    view->setWordWrap(false);
    view->setAlternatingRowColors(true);
    view->setTabKeyNavigation(false);
    view->setAllColumnsShowFocus(true);
    view->header()->setStretchLastSection(true);
    view->header()->setHighlightSections(false);
    view->header()->setSectionsMovable(false);
}

QLabel* HistoryWindow::NewMessageLine() {
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->hide();
    return message_;
}

QPushButton* HistoryWindow::NewCloseButton() {
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    return close;
}

void HistoryWindow::ShowMessageLine(const QString& readError, const QString& note,
                                    const QString& readOnly) {
    QString text;
    // Current, not Get: composing a message must not try to open the history.
    const history::History* kept = history_.Current();
    if (!readError.isEmpty()) {
        text = tr("The history cannot be read: ") + readError;
    } else if (!note.isEmpty()) {
        text = note;
    } else if (kept != nullptr && !kept->Writable()) {
        text = readOnly + Utf8(kept->Path()) + QStringLiteral(": ") + Utf8(kept->ReadOnlyReason());
    }
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

// The style's focus margin plus 1 is the text margin on each side. With a margin of 2 and an
// average character 7 wide this gives 2 * 3 + 14 = 20.
int HistoryWindow::CellPadding(const QAbstractItemView& view) {
    return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
           QFontMetrics(view.font()).averageCharWidth() * 2;
}

void HistoryWindow::FitRowHeight(QTableView& view) {
    view.verticalHeader()->setDefaultSectionSize(RowHeight(view.font()));
}

void HistoryWindow::FitRowHeight(QTreeView& view) {
    // A tree not set up by SetUpTree has another delegate; it is only laid out again.
    if (auto* rows = dynamic_cast<RowHeightDelegate*>(view.itemDelegate())) {
        rows->SetHeight(RowHeight(view.font()));
    }
    view.doItemsLayout();
}

void HistoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame is known now: the window and its Close button lie inside the screen.
    KeepInsideScreen(*this);
    if (stale_) Reload();
}

void HistoryWindow::hideEvent(QHideEvent* event) {
    // Virtual, so a derived window's own state is saved along with its place.
    SaveState();
    QWidget::hideEvent(event);
}

std::optional<QString> HistoryWindow::SaveChartPng(const QString& suggested,
                                                   const std::function<QByteArray()>& png) {
    const std::optional<QString> name =
        asker_.SaveFileName(this, tr("Save Chart as Image"), suggested, tr("PNG images (*.png)"));
    if (!name || name->isEmpty()) return std::nullopt;
    // Drawn only once a file is chosen, so a cancelled question costs no picture. `bytes` has to
    // live through the write, as the view passed on only points into it.
    const QByteArray bytes = png();
    const platform::WriteOutcome saved = history_.Files().WriteBytes(
        name->toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (saved.ok) return QString();
    // Both markers are filled in one pass, so a file named "a%2.png" appears as it is.
    return tr("The chart could not be saved as %1: %2").arg(*name, Utf8(saved.error));
}

}  // namespace tolvan::window
