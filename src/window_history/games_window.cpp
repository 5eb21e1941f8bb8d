/*
 * Drives the games list from the typed player name, the chosen rows and the history behind them.
 * Typed text waits for a pause or Enter, is turned by the finder into the shown names it stands
 * for, and is loaded into the model. Deleting and undoing write to the history first and then
 * bring the list into line, by taking rows out or by reading it anew. Failures to read stay in the
 * model and failures to write in writeError_; a change of writeError_ or undoable_ shows once
 * ShowMessage runs, which also sets the buttons.
 */
#include "window_history/games_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <string_view>

#include "history/history.h"
#include "stats/game_files.h"
#include "window_history/asker.h"
#include "window_history/games_model.h"
#include "window_history/games_tree.h"
#include "window_history/history_connection.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

// Each change of the text starts this wait anew: letters typed at 0, 100 and 200 ms lead to one
// reading of the list, at 450 ms.
constexpr int kTypingPauseMs = 250;

// The died files that belong to the end files `ids`, those among `ids` aside; none when the
// history cannot tell.
std::vector<std::int64_t> DiedFilesOf(history::History& kept,
                                      const std::vector<std::int64_t>& ids) {
    // With 10, 11 and 20 in `ids`, where 10 has the falls 20 and 21 and 11 has the fall 21, the
    // answer is 21 alone: 20 is chosen already, and 21 is taken once. An id whose falls cannot be
    // read is passed over, and the others still count.
    std::vector<std::int64_t> died;
    for (const std::int64_t id : ids) {
        const history::Answer<std::vector<history::GameFall>> falls = kept.Falls(id);
        if (!falls.ok) continue;
        for (const history::GameFall& fall : falls.value) {
            if (std::find(ids.begin(), ids.end(), fall.id) == ids.end() &&
                std::find(died.begin(), died.end(), fall.id) == died.end()) {
                died.push_back(fall.id);
            }
        }
    }
    return died;
}

}  // namespace

GamesWindow::GamesWindow(HistoryConnection& history, Asker& asker, QWidget* parent)
    : HistoryWindow(history, asker, kSettingsKey, parent) {
    setWindowTitle(tr("Games"));
    setObjectName(QStringLiteral("gamesWindow"));

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->setClearButtonEnabled(true);
    filter_->setPlaceholderText(tr("any player"));
    auto* filterLabel = new QLabel(tr("&Player:"), this);
    filterLabel->setBuddy(filter_);
    names_ = new QStringListModel(this);
    completer_ = new QCompleter(names_, this);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    // A name is offered wherever the typed text stands in it, so "fall" finds "Nightfall".
    completer_->setFilterMode(Qt::MatchContains);
    filter_->setCompleter(completer_);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));

    model_ = new GamesModel(history_, GamesModel::kPageRows, this);
    auto* tree = new GamesTree(this);
    tree->SetGames(model_);
    SetUpTree(*tree, QStringLiteral("games"));
    view_ = tree;
    QLabel* message = NewMessageLine();

    open_ = new QPushButton(tr("&Open"), this);
    open_->setObjectName(QStringLiteral("open"));
    story_ = new QPushButton(tr("S&tory"), this);
    story_->setObjectName(QStringLiteral("story"));
    story_->setToolTip(
        tr("Tells the story of the chosen game: who fell when, and what everyone "
           "held at each fall"));
    delete_ = new QPushButton(tr("&Delete"), this);
    delete_->setObjectName(QStringLiteral("delete"));
    undo_ = new QPushButton(tr("&Undo Delete"), this);
    undo_->setObjectName(QStringLiteral("undoDelete"));
    // Stays off until ShowMessage has learned from the history that there is something to undo.
    undo_->setEnabled(false);
    close_ = NewCloseButton();

    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(filter_, 1);
    top->addWidget(count_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open_);
    buttons->addWidget(story_);
    buttons->addWidget(delete_);
    buttons->addWidget(undo_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addWidget(message);
    layout->addLayout(buttons);

    setTabOrder(filter_, view_);
    setTabOrder(view_, open_);
    setTabOrder(open_, story_);
    setTabOrder(story_, delete_);
    setTabOrder(delete_, undo_);
    setTabOrder(undo_, close_);

    typing_ = new QTimer(this);
    // Single shot, so one pause in the typing applies the filter once and the timer then rests
    // until the text changes again.
    typing_->setSingleShot(true);
    typing_->setInterval(kTypingPauseMs);
    connect(typing_, &QTimer::timeout, this, &GamesWindow::ApplyFilter);
    // Typing, the clear button and a chosen completion all change the text.
    connect(filter_, &QLineEdit::textChanged, typing_, qOverload<>(&QTimer::start));
    connect(filter_, &QLineEdit::returnPressed, this, &GamesWindow::ApplyFilter);

    connect(view_, &QAbstractItemView::activated, this, &GamesWindow::ChooseCurrent);
    connect(open_, &QPushButton::clicked, this, &GamesWindow::ChooseCurrent);
    connect(story_, &QPushButton::clicked, this, &GamesWindow::ChooseStory);
    // A row's menu: Open, as Enter and a double click, and Story.
    auto* openAction = new QAction(tr("&Open"), view_);
    openAction->setObjectName(QStringLiteral("openAction"));
    connect(openAction, &QAction::triggered, this, &GamesWindow::ChooseCurrent);
    auto* storyAction = new QAction(tr("S&tory"), view_);
    storyAction->setObjectName(QStringLiteral("storyAction"));
    connect(storyAction, &QAction::triggered, this, &GamesWindow::ChooseStory);
    view_->addAction(openAction);
    view_->addAction(storyAction);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(delete_, &QPushButton::clicked, this, &GamesWindow::DeleteChosen);
    auto* deleteKey = new QShortcut(QKeySequence::Delete, view_);
    // Works while the list itself has the focus; in the name field the Delete key goes on erasing
    // letters.
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &GamesWindow::DeleteChosen);
    connect(undo_, &QPushButton::clicked, this, &GamesWindow::UndoDelete);
    // Anywhere in the window but the name field, which undoes its own typing.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKey, &QShortcut::activated, this, &GamesWindow::UndoDelete);

    // The signal's text is dropped here: ShowMessage asks the model for its error and weighs it
    // together with writeError_.
    connect(model_, &GamesModel::errorChanged, this, &GamesWindow::ShowMessage);
    // Connected after SetGames, so it runs after the view's own answer to the reset, which clears
    // the current row. The other way round, the row set here would be lost again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (model_->rowCount() > 0) view_->setCurrentIndex(model_->index(0, 0));
    });

    // The order matters: DefaultSize adds up the column widths that SizeColumns sets, and the
    // first reading comes last, when the model's signals are connected and its reset can make the
    // first row current.
    SizeColumns();
    RestorePlace(DefaultSize());
    view_->setFocus();
    Reload();
}

GamesWindow::~GamesWindow() {
    // This runs before the QWidget base deletes its children, so the list and its header still
    // exist when the state is saved.
    if (isVisible()) SaveState();
}

void GamesWindow::ReadAgain() {
    // An earlier failed deletion or undoing is forgotten here, or ShowMessage below would go on
    // telling of it.
    writeError_.clear();
    // The names first: a join made elsewhere changes what the typed name stands for.
    FillNames();
    // Loads the name applied last, not the text in the field: what was typed since still waits for
    // its pause. FillNames has just cleared namesRead_, so for a typed name Find reads the shown
    // names afresh.
    model_->Load(model_->Player(), Find(model_->Player()));
    // Must come before ShowMessage, which turns Undo Delete on or off by the count read here.
    ReadLastDeletion();
    ShowCount();
    ShowMessage();
}

void GamesWindow::ApplyFilter() {
    // Enter may come while the pause still runs; without the stop the timer would call this a
    // second time.
    typing_->stop();
    const QString player = filter_->text().trimmed();
    // Spaces at the ends make no new filter, and neither does Enter on a name already applied: the
    // list keeps its place and its current row.
    if (player == model_->Player()) return;
    model_->Load(player, Find(player));
    ShowCount();
    ShowMessage();
}

void GamesWindow::ChooseCurrent() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    // File answers for both kinds of row, so a died file's row hands on its own id, not that of
    // the game above it.
    emit gameChosen(static_cast<qint64>(model_->File(current).id));
}

void GamesWindow::ChooseStory() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    emit storyChosen(static_cast<qint64>(model_->File(current).id));
}

std::vector<std::int64_t> GamesWindow::ChosenIds() const {
    QModelIndexList rows = view_->selectionModel()->selectedRows();
    // With nothing selected the current row stands in, so the keyboard's row can be deleted too.
    if (rows.empty() && view_->currentIndex().isValid()) rows.push_back(view_->currentIndex());
    // In the list's order: a game, then its died files.
    const auto place = [](const QModelIndex& index) {
        // A game in row 4 gets (4, -1), its first died file (4, 0) and the next game (5, -1). The
        // -1 puts a game ahead of its died files, whose rows count from 0.
        return GamesModel::IsGame(index) ? std::pair{index.row(), -1}
                                         : std::pair{index.parent().row(), index.row()};
    };
    std::sort(rows.begin(), rows.end(),
              [&](const QModelIndex& a, const QModelIndex& b) { return place(a) < place(b); });
    std::vector<std::int64_t> ids;
    ids.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& row : rows) ids.push_back(model_->File(row).id);
    return ids;
}

void GamesWindow::DeleteChosen() {
    // The key works where the button would not: a history that cannot be written.
    if (!delete_->isEnabled()) return;
    std::vector<std::int64_t> ids = ChosenIds();
    // Nothing is chosen when the list is empty, and then no question is asked.
    if (ids.empty()) return;
    const QString question = ids.size() == 1
                                 ? tr("Delete 1 game from the history?")
                                 : tr("Delete %1 games from the history?").arg(ids.size());
    if (!asker_.Confirm(this, windowTitle(), question)) return;
    history::History* kept = history_.Get();
    if (kept == nullptr) {
        writeError_ = tr("The games could not be deleted: ") + Utf8(history_.Error());
        ShowMessage();
        return;
    }
    // The died files of the games go too only when the player says so; kept, they stand
    // alone, or with another end file of their game.
    const std::vector<std::int64_t> died = DiedFilesOf(*kept, ids);
    bool diedStay = false;
    if (!died.empty()) {
        const QString also = died.size() == 1
                                 ? tr("Delete its died file too?")
                                 : tr("Delete their %1 died files too?").arg(died.size());
        if (asker_.Confirm(this, windowTitle(), also)) {
            // No id comes in twice, as DiedFilesOf leaves out those already chosen. A no to this
            // question does not call off the deletion; it only keeps the died files.
            ids.insert(ids.end(), died.begin(), died.end());
        } else {
            diedStay = true;
        }
    }
    // Chosen files and died files go in one call, after both questions have been answered.
    const history::Answer<std::int64_t> deleted = kept->DeleteGames(ids);
    if (!deleted.ok) {
        writeError_ = tr("The games could not be deleted: ") + Utf8(deleted.error);
        ShowMessage();
        // The rows stay as they are, since the list changes only after the history reports
        // success.
        return;
    }
    writeError_.clear();
    ReadLastDeletion();
    const QModelIndex current = view_->currentIndex();
    // The top-level row is noted before any row goes, for a died file the row of its game;
    // afterwards the current index may be gone or stand elsewhere.
    const int firstRow = !current.isValid()            ? 0
                         : GamesModel::IsGame(current) ? current.row()
                                                       : current.parent().row();
    if (diedStay) {
        // The died files kept find another end file of their game, or stand alone: where
        // their rows go now, the history says.
        ReadAgainAsFar(model_->rowCount(), firstRow);
        history_.NotifyChanged(this);
        return;
    }
    model_->Remove(ids);
    // A list cut short may no longer scroll, and then nothing would ask for the next page. With
    // 200 of 256 rows deleted, 56 remain, and one more page brings them to 312 at most.
    if (model_->rowCount() < GamesModel::kPageRows && model_->canFetchMore({})) {
        model_->fetchMore({});
    }
    if (model_->rowCount() > 0) {
        // The row that moved up into the gap becomes current, or the last one when the end was
        // deleted: from row 9 of ten games, one deletion leads to row 8.
        const int row = std::min(firstRow, model_->rowCount() - 1);
        view_->setCurrentIndex(model_->index(row, 0));
    }
    ShowCount();
    ShowMessage();
    history_.NotifyChanged(this);
}

void GamesWindow::ReadAgainAsFar(int rows, int current) {
    // The names already found are used again; the finder is not asked, unlike in ReadAgain.
    model_->Load(model_->Player(), model_->Names());
    // Whole pages are read: for 600 rows with pages of 256, the list grows to 256, 512 and then
    // 768.
    while (model_->rowCount() < rows && model_->canFetchMore({})) {
        const int before = model_->rowCount();
        model_->fetchMore({});
        // A page that adds no row, as when the history fails, ends the loop; it could otherwise
        // run without end while canFetchMore stays true.
        if (model_->rowCount() == before) break;
    }
    if (model_->rowCount() > 0) {
        // Loading made the first row current, so the wanted one is set afterwards, held within the
        // rows that were read.
        view_->setCurrentIndex(model_->index(std::min(current, model_->rowCount() - 1), 0));
    }
    ShowCount();
    ShowMessage();
}

void GamesWindow::UndoDelete() {
    // The key works where the button would not.
    if (!undo_->isEnabled()) return;
    history::History* kept = history_.Get();
    // Without a history an empty answer stands in; it counts as failed, and the message then takes
    // its reason from the connection.
    const history::Answer<std::int64_t> undone =
        kept != nullptr ? kept->UndoDelete() : history::Answer<std::int64_t>{};
    if (!undone.ok) {
        writeError_ = tr("The games could not be brought back: ") +
                      Utf8(kept != nullptr ? undone.error : history_.Error());
        ShowMessage();
        // The count in undoable_ is left as it was, so the same undoing can be tried again.
        return;
    }
    // The model can take rows out or add pages at its end, but games brought back may belong
    // anywhere in the order, so the list is read from the top.
    ReadAgain();
    history_.NotifyChanged(this);
}

void GamesWindow::ReadLastDeletion() {
    history::History* kept = history_.Current();
    const history::Answer<history::LastDeletion> last =
        kept != nullptr ? kept->LastDeleted() : history::Answer<history::LastDeletion>{};
    // A history that cannot tell counts as having nothing to undo.
    undoable_ = last.ok ? last.value.files : 0;
}

void GamesWindow::ShowCount() {
    history::History* kept = history_.Current();
    // Names() is empty both with no filter and with a name that stands for nobody. The second case
    // is settled here, before the names are handed to the count.
    if (kept != nullptr && model_->NoneCanMatch()) {
        count_->setText(tr("%1 games").arg(0));
        return;
    }
    // A list read to its end is its own count.
    if (kept != nullptr && model_->Error().isEmpty() && !model_->canFetchMore({})) {
        const int rows = model_->rowCount();
        count_->setText(rows == 1 ? tr("1 game") : tr("%1 games").arg(rows));
        return;
    }
    // Reached while pages are still unread, or after a failed read, when the rows in the model say
    // too little; the history then counts the games itself.
    const history::Answer<std::int64_t> count = kept != nullptr
                                                    ? kept->CountGamesOfAny(model_->Names(), true)
                                                    : history::Answer<std::int64_t>{};
    if (!count.ok) {
        // No count is shown rather than one left from an earlier filter.
        count_->clear();
        return;
    }
    count_->setText(count.value == 1 ? tr("1 game") : tr("%1 games").arg(count.value));
}

void GamesWindow::ShowMessage() {
    ShowMessageLine(model_->Error(), writeError_, tr("Games cannot be deleted: "));
    const history::History* kept = history_.Current();
    const bool writable = kept != nullptr && kept->Writable();
    // This state governs the keys as well: DeleteChosen and UndoDelete return at once while their
    // button is off.
    delete_->setEnabled(writable);
    undo_->setEnabled(writable && undoable_ > 0);
    undo_->setToolTip(undoable_ == 1  ? tr("Brings back the game deleted last")
                      : undoable_ > 1 ? tr("Brings back the %1 games deleted last").arg(undoable_)
                                      : QString());
}

void GamesWindow::FillNames() {
    QStringList names;
    // Marks the finder's names as out of date; they are read again by Find, and only if a name is
    // typed.
    namesRead_ = false;
    if (history::History* kept = history_.Get()) {
        const history::Answer<std::vector<history::PlayerTotals>> totals = kept->Totals();
        if (totals.ok) {
            names.reserve(static_cast<qsizetype>(totals.value.size()));
            for (const history::PlayerTotals& player : totals.value) {
                names.push_back(Utf8(player.name));
            }
        }
    }
    names_->setStringList(names);
}

std::vector<std::string> GamesWindow::Find(const QString& player) {
    // No names together with no typed player mean all games to the model, whereas no names for a
    // typed player mean none.
    if (player.isEmpty()) return {};
    // Read when first needed: every name of the kept files takes a look at all of them.
    if (!namesRead_) {
        // Emptied first, so names from before the last reload do not linger in the finder if this
        // reading fails. namesRead_ then stays false, and the next call tries again.
        finder_.SetNames({});
        if (history::History* kept = history_.Get()) {
            const history::Answer<std::vector<history::NameShown>> shown = kept->ShownNames();
            if (shown.ok) {
                finder_.SetNames(shown.value);
                namesRead_ = true;
            }
        }
    }
    // Names that cannot be read leave the typed name to stand for itself alone.
    if (!namesRead_) return {player.toStdString()};
    return finder_.Find(player);
}

void GamesWindow::SizeColumns() {
    const QFontMetrics metrics(view_->font());
    const int padding = CellPadding(*view_);
    QHeaderView* header = view_->header();
    // Widths come from the heading and from sample texts, not from the rows read, so they are the
    // same for an empty list. The samples are taken as Latin-1, so translated text must be
    // measured apart, as "in progress" is below.
    const auto fit = [&](int column, std::initializer_list<std::string_view> samples) {
        int width = header->sectionSizeHint(column);
        for (const std::string_view sample : samples) {
            const QString text =
                QString::fromLatin1(sample.data(), static_cast<qsizetype>(sample.size()));
            width = std::max(width, metrics.horizontalAdvance(text) + padding);
        }
        view_->setColumnWidth(column, width);
    };
    fit(GamesModel::kEnded, {"0000-00-00 00:00"});
    // Room for the branch mark and the step in of a died file's row.
    view_->setColumnWidth(GamesModel::kEnded,
                          view_->columnWidth(GamesModel::kEnded) + 2 * view_->indentation());
    fit(GamesModel::kKind, {"game", "died"});
    // Widens what fit has just set, never narrows it.
    view_->setColumnWidth(GamesModel::kKind,
                          std::max(view_->columnWidth(GamesModel::kKind),
                                   metrics.horizontalAdvance(tr("in progress")) + padding));
    const std::string died = "Player" + std::string(stats::kDiedStatsMarker) + ".txt";
    fit(GamesModel::kFile, {stats::kStatsFileName, died});
    fit(GamesModel::kPlayers, {"8"});
    fit(GamesModel::kNames, {"Commander; Kharak; Nightfall; Tiir"});
    fit(GamesModel::kSurvivors, {"Commander; Nightfall"});
    fit(GamesModel::kLength, {"00:00+"});
    fit(GamesModel::kOutOfStep, {"RAND SYNC ERR: Frame 00000"});
    FitRowHeight(*view_);
}

// Needs the columns sized already. The height is 22 rows of one and a half lines plus eight lines
// more: with both fonts 16 pixels high, a row is 24 and the window 528 + 128 = 656.
QSize GamesWindow::DefaultSize() const {
    const QFontMetrics metrics(font());
    int width = 0;
    for (int column = 0; column < GamesModel::kColumnCount; ++column) {
        width += view_->columnWidth(column);
    }
    width += view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * metrics.height();
    const QFontMetrics rows(view_->font());
    const int rowHeight = rows.height() + rows.height() / 2;
    const int height = rowHeight * 22 + 8 * metrics.height();
    return {width, height};
}

}  // namespace tolvan::window
