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

QString JoinedNames(const std::vector<std::string>& names) {
    QString joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += QStringLiteral("; ");
        joined += Utf8(names[i]);
    }
    return joined;
}

}  // namespace

GamesModel::GamesModel(HistoryConnection& history, int pageRows, QObject* parent)
    : HistoryTableModel(history, kColumnCount, parent), pageRows_(std::max(pageRows, 1)) {}

void GamesModel::Load(const QString& player, std::vector<std::string> names) {
    beginResetModel();
    player_ = player;
    players_ = std::move(names);
    rows_.clear();
    names_.clear();
    survivors_.clear();
    last_.reset();
    more_ = !NoneCanMatch();
    if (!more_) {
        endResetModel();
        return;
    }
    std::vector<history::GameRow> page;
    if (ReadPage(page)) {
        rows_ = std::move(page);
        for (const history::GameRow& game : rows_) {
            names_.push_back(JoinedNames(game.names));
            survivors_.push_back(JoinedNames(game.survivors));
        }
    }
    endResetModel();
}

bool GamesModel::ReadPage(std::vector<history::GameRow>& page) {
    history::History* kept = history_.Get();
    if (kept == nullptr) {
        more_ = false;
        SetError(Utf8(history_.Error()));
        return false;
    }
    history::GameQuery query;
    query.after = last_;
    query.limit = pageRows_;
    history::Answer<std::vector<history::GameRow>> read = kept->GamesOfAny(players_, query);
    if (!read.ok) {
        more_ = false;
        SetError(Utf8(read.error));
        return false;
    }
    SetError({});
    more_ = static_cast<std::int64_t>(read.value.size()) == pageRows_;
    if (!read.value.empty())
        last_ = history::GameKey{read.value.back().modified, read.value.back().id};
    page = std::move(read.value);
    return true;
}

bool GamesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_;
}

void GamesModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_) return;
    std::vector<history::GameRow> page;
    if (!ReadPage(page) || page.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    for (history::GameRow& game : page) {
        names_.push_back(JoinedNames(game.names));
        survivors_.push_back(JoinedNames(game.survivors));
        rows_.push_back(std::move(game));
    }
    endInsertRows();
}

void GamesModel::Remove(const std::vector<std::int64_t>& ids) {
    const std::unordered_set<std::int64_t> gone(ids.begin(), ids.end());
    // From the bottom up, so the rows above keep their numbers; neighbours go in one step.
    int row = static_cast<int>(rows_.size()) - 1;
    while (row >= 0) {
        if (gone.count(rows_[static_cast<std::size_t>(row)].id) == 0) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && gone.count(rows_[static_cast<std::size_t>(row - 1)].id) != 0) --row;
        beginRemoveRows({}, row, last);
        rows_.erase(rows_.begin() + row, rows_.begin() + last + 1);
        names_.erase(names_.begin() + row, names_.begin() + last + 1);
        survivors_.erase(survivors_.begin() + row, survivors_.begin() + last + 1);
        endRemoveRows();
        --row;
    }
}

const history::GameRow& GamesModel::Game(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

int GamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant GamesModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const history::GameRow& game = rows_[row];
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment horizontal = index.column() == kPlayers || index.column() == kLength
                                             ? Qt::AlignRight
                                             : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    if (role == Qt::UserRole) return QVariant::fromValue(static_cast<qint64>(game.id));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case kEnded:
            return LocalTimeText(game.modified);
        case kKind: {
            const std::string_view kind = history::KindText(game.kind);
            return QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size()));
        }
        case kFile:
            return Utf8(game.name);
        case kPlayers:
            return game.players;
        case kNames:
            return names_[row];
        case kSurvivors:
            return survivors_[row];
        case kLength:
            return Utf8(history::LengthText(game.lastDeath, game.someAlive));
        case kOutOfStep:
            return Utf8(game.outOfStep);
        default:
            return {};
    }
}

QVariant GamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
