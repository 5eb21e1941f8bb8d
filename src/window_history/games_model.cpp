/*
 * Serves the stored files to a view as a tree of two levels, read from the history page by page,
 * with died files beneath their game. Load starts a new list with its first page, and fetchMore
 * carries on from the key of the last row read until a short page or a failed read ends it. A
 * child's index carries its game's id, which rowOf_ turns back into a row, so rows_ and rowOf_
 * must change together. Remove takes rows out without reading again.
 */
#include "window_history/games_model.h"

#include <algorithm>
#include <unordered_set>

#include "history/died_links.h"
#include "history/history.h"
#include "window_history/history_connection.h"
#include "window_parts/local_time_text.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

// The separator goes before each name but the first: "A" and "B" give "A; B", and no names give an
// empty text.
QString JoinedNames(const std::vector<std::string>& names) {
    QString joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += QStringLiteral("; ");
        joined += Utf8(names[i]);
    }
    return joined;
}

// A game's row holds 0; a died file's, the id of the game above it.
std::int64_t GameOfIndex(const QModelIndex& index) {
    // No game's id may therefore be 0, or its died files would pass for games.
    return static_cast<std::int64_t>(index.internalId());
}

}  // namespace

// With a page of 0 rows an empty read would count as a full page, and more_ would never turn false
// by it.
GamesModel::GamesModel(HistoryConnection& history, int pageRows, QObject* parent)
    : QAbstractItemModel(parent), history_(history), pageRows_(std::max(pageRows, 1)) {}

void GamesModel::Load(const QString& player, std::vector<std::string> names) {
    beginResetModel();
    player_ = player;
    players_ = std::move(names);
    rows_.clear();
    rowOf_.clear();
    // With no key the query starts at the first row.
    last_.reset();
    more_ = !NoneCanMatch();
    if (more_) {
        std::vector<Entry> page;
        if (ReadPage(page)) Append(page);
    }
    endResetModel();
}

// Fills `page` and leaves rows_ alone, so that fetchMore can announce the rows before they go in.
// A failure sets the error and clears more_, which stops canFetchMore from asking for the same
// page again and again.
bool GamesModel::ReadPage(std::vector<Entry>& page) {
    history::History* kept = history_.Get();
    if (kept == nullptr) {
        more_ = false;
        SetError(Utf8(history_.Error()));
        return false;
    }
    history::GameQuery query;
    query.after = last_;
    query.limit = pageRows_;
    query.wholeGames = true;
    history::Answer<std::vector<history::GameRow>> read = kept->GamesOfAny(players_, query);
    std::vector<std::int64_t> ends;
    for (const history::GameRow& game : read.value) {
        // Only rows of kind Game are asked for died files; a died file standing at the top level
        // has none beneath it.
        if (game.kind == history::FileKind::Game) ends.push_back(game.id);
    }
    // The died files of the page's games in one read.
    history::Answer<std::vector<history::GameRow>> died =
        read.ok ? kept->DiedFilesOfGames(ends) : history::Answer<std::vector<history::GameRow>>{};
    if (!read.ok || !died.ok) {
        more_ = false;
        SetError(Utf8(read.ok ? died.error : read.error));
        return false;
    }
    SetError({});
    // A full page means there may be more: with pages of 100, 100 rows go on and 37 end the list.
    // If the total is an exact multiple, one further, empty read ends it.
    more_ = static_cast<std::int64_t>(read.value.size()) == pageRows_;
    // The id goes with the time so that rows sharing a time are still told apart. An empty page
    // keeps the old key.
    if (!read.value.empty())
        last_ = history::GameKey{read.value.back().modified, read.value.back().id};
    std::unordered_map<std::int64_t, std::size_t> at;
    page.clear();
    page.reserve(read.value.size());
    for (history::GameRow& game : read.value) {
        Entry& entry = page.emplace_back();
        // Joined once here, so data need not join a game's names at each repaint.
        entry.names = JoinedNames(game.names);
        entry.survivors = JoinedNames(game.survivors);
        at.emplace(game.id, page.size() - 1);
        // Moved last, since the names and the id above are read from it.
        entry.game = std::move(game);
    }
    for (history::GameRow& file : died.value) {
        // A file whose game is not on this page is dropped.
        const auto found = at.find(file.game);
        if (found != at.end()) page[found->second].died.push_back(std::move(file));
    }
    return true;
}

// Sends no signals of its own: Load calls it within a reset, fetchMore between beginInsertRows and
// endInsertRows.
void GamesModel::Append(std::vector<Entry>& page) {
    for (Entry& entry : page) {
        rowOf_[entry.game.id] = static_cast<int>(rows_.size());
        rows_.push_back(std::move(entry));
    }
}

void GamesModel::SetError(const QString& error) {
    // Repeated successes stay silent; the first one after a failure clears the message.
    if (error == error_) return;
    error_ = error;
    emit errorChanged(error_);
}

bool GamesModel::canFetchMore(const QModelIndex& parent) const {
    // Only the top level grows by pages, as died files arrive with their game. held_ pauses the
    // reading without ending the list, since more_ is kept.
    return !parent.isValid() && more_ && !held_;
}

void GamesModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_ || held_) return;
    std::vector<Entry> page;
    // An empty page must stop here, because its row range would end before it begins.
    if (!ReadPage(page) || page.empty()) return;
    const int first = static_cast<int>(rows_.size());
    // The last row is inclusive: 50 rows added to 100 are announced as 100 to 149.
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    Append(page);
    endInsertRows();
}

// The ids may name top-level rows or died files, and those not loaded are ignored. A removed game
// takes its died files with it. last_ stays, so the next page follows on even if the last row
// goes.
void GamesModel::Remove(const std::vector<std::int64_t>& ids) {
    const std::unordered_set<std::int64_t> gone(ids.begin(), ids.end());
    // From the bottom up, so the rows above keep their numbers; neighbours go in one step.
    int row = static_cast<int>(rows_.size()) - 1;
    while (row >= 0) {
        Entry& entry = rows_[static_cast<std::size_t>(row)];
        if (gone.count(entry.game.id) == 0) {
            // Died files beneath a game that stays.
            std::vector<history::GameRow>& died = entry.died;
            // Counted downwards, so an erased child does not shift those still to be checked.
            for (int child = static_cast<int>(died.size()) - 1; child >= 0; --child) {
                if (gone.count(died[static_cast<std::size_t>(child)].id) == 0) continue;
                beginRemoveRows(index(row, 0), child, child);
                died.erase(died.begin() + child);
                endRemoveRows();
            }
            --row;
            continue;
        }
        // For rows 3, 4 and 5 all going, last is 5 and row climbs to 3, so one removal covers
        // them.
        const int last = row;
        while (row > 0 && gone.count(rows_[static_cast<std::size_t>(row - 1)].game.id) != 0) --row;
        beginRemoveRows({}, row, last);
        // Done while the rows still hold their ids; NumberRows only writes the rows that remain
        // and would leave these entries behind.
        for (int r = row; r <= last; ++r) rowOf_.erase(rows_[static_cast<std::size_t>(r)].game.id);
        rows_.erase(rows_.begin() + row, rows_.begin() + last + 1);
        // The rows below move up before the views hear of the removal.
        NumberRows();
        endRemoveRows();
        --row;
    }
}

void GamesModel::NumberRows() {
    for (std::size_t r = 0; r < rows_.size(); ++r) rowOf_[rows_[r].game.id] = static_cast<int>(r);
}

// Gives -1 for a game that is not loaded.
int GamesModel::RowOfGame(std::int64_t id) const {
    const auto found = rowOf_.find(id);
    return found == rowOf_.end() ? -1 : found->second;
}

const history::GameRow& GamesModel::Game(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).game;
}

const history::GameRow& GamesModel::File(const QModelIndex& index) const {
    if (IsGame(index)) return Game(index.row());
    // For a game no longer loaded, -1 becomes a huge index and at() throws std::out_of_range; data
    // rules this out before calling.
    const Entry& entry = rows_.at(static_cast<std::size_t>(RowOfGame(GameOfIndex(index))));
    return entry.died.at(static_cast<std::size_t>(index.row()));
}

// Tells the level and not the kind: a top-level row counts even when its file is a died one.
bool GamesModel::IsGame(const QModelIndex& index) {
    return index.isValid() && GameOfIndex(index) == 0;
}

QModelIndex GamesModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= kColumnCount) return {};
    if (!parent.isValid()) {
        if (row >= static_cast<int>(rows_.size())) return {};
        return createIndex(row, column, quintptr{0});
    }
    if (!IsGame(parent) || parent.row() >= static_cast<int>(rows_.size())) return {};
    const Entry& entry = rows_[static_cast<std::size_t>(parent.row())];
    if (row >= static_cast<int>(entry.died.size())) return {};
    // The id and not the row, so a child's index still finds its game after rows above it are
    // removed.
    return createIndex(row, column, static_cast<quintptr>(entry.game.id));
}

QModelIndex GamesModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || IsGame(child)) return {};
    const int row = RowOfGame(GameOfIndex(child));
    // Parents are given in column 0, the only column for which rowCount reports children.
    return row < 0 ? QModelIndex() : createIndex(row, 0, quintptr{0});
}

int GamesModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(rows_.size());
    if (!IsGame(parent) || parent.column() != 0) return 0;
    return static_cast<int>(rows_[static_cast<std::size_t>(parent.row())].died.size());
}

int GamesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() && !IsGame(parent) ? 0 : kColumnCount;
}

QVariant GamesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= kColumnCount) return {};
    const bool isGame = IsGame(index);
    // A view may still hold an index of a removed game; it gets an empty value.
    if (!isGame && RowOfGame(GameOfIndex(index)) < 0) return {};
    const history::GameRow& file = File(index);
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment horizontal = index.column() == kPlayers || index.column() == kLength
                                             ? Qt::AlignRight
                                             : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    // The file's id on either level, whichever column is asked.
    if (role == Qt::UserRole) return QVariant::fromValue(static_cast<qint64>(file.id));
    // A died file tells in its tip what its place says of it.
    if (role == Qt::ToolTipRole && file.kind == history::FileKind::Died && file.notes != 0 &&
        index.column() == kKind) {
        return Utf8(history::NotesText(file.notes, file.noteFile, file.fallenSeat));
    }
    // Apart from the note above, a cell's tip is its own text, which helps where the column is too
    // narrow to show it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case kEnded:
            return LocalTimeText(file.modified);
        case kKind: {
            // The same kind reads differently by level: a died file at the top shows this text,
            // one beneath a game its kind.
            if (isGame && file.kind == history::FileKind::Died) return tr("in progress");
            // A string_view need not end in a null character, so its length is passed along.
            const std::string_view kind = history::KindText(file.kind);
            return QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size()));
        }
        case kFile:
            return Utf8(file.name);
        case kPlayers:
            return file.players;
        case kNames:
            // A game's names were joined when its page was read; a died file's are joined on each
            // call.
            return isGame ? rows_[static_cast<std::size_t>(index.row())].names
                          : JoinedNames(file.names);
        case kSurvivors:
            return isGame ? rows_[static_cast<std::size_t>(index.row())].survivors : QString();
        case kLength:
            return Utf8(history::LengthText(file.lastDeath, file.someAlive));
        case kOutOfStep:
            return Utf8(file.outOfStep);
        default:
            return {};
    }
}

QVariant GamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical heading gets no text, so rows are not numbered.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kEnded:
            return tr("Ended");
        case kKind:
            return tr("Kind");
        case kFile:
            return tr("File");
        case kPlayers:
            return tr("Players");
        case kNames:
            return tr("Names");
        case kSurvivors:
            return tr("Survivors");
        case kLength:
            return tr("Length");
        case kOutOfStep:
            return tr("Out of step");
        default:
            return {};
    }
}

}  // namespace tolvan::window
