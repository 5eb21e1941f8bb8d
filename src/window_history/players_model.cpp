#include "window_history/players_model.h"

#include "history/history.h"
#include "window_history/figure_names.h"
#include "window_history/history_connection.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

constexpr history::TotalsColumn kOrderColumns[] = {
    history::TotalsColumn::Name,          history::TotalsColumn::Games,
    history::TotalsColumn::RuCollected,   history::TotalsColumn::RuTotal,
    history::TotalsColumn::ShipsAcquired, history::TotalsColumn::ShipsKilled,
    history::TotalsColumn::ShipsLost};

std::int64_t Figure(const history::PlayerTotals& player, int column) {
    if (column == PlayersModel::kGames) return player.games;
    return history::FigureOf(player.figures, history::FigureOfColumn(kOrderColumns[column]));
}

}  // namespace

PlayersModel::PlayersModel(HistoryConnection& history, QObject* parent)
    : HistoryTableModel(history, kColumnCount, parent) {}

void PlayersModel::Reload() {
    beginResetModel();
    rows_.clear();
    QString error;
    if (history::History* kept = history_.Get()) {
        history::Answer<std::vector<history::PlayerTotals>> totals = kept->Totals(order_);
        if (totals.ok) {
            rows_ = std::move(totals.value);
        } else {
            error = Utf8(totals.error);
        }
    } else {
        error = Utf8(history_.Error());
    }
    endResetModel();
    SetError(error);
}

const history::PlayerTotals& PlayersModel::Player(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

int PlayersModel::RowOf(const QString& name) const {
    const std::string wanted = name.toStdString();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].name == wanted) return static_cast<int>(row);
    }
    return -1;
}

int PlayersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PlayersModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    const history::PlayerTotals& player = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment horizontal = index.column() == kName ? Qt::AlignLeft : Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // Plain digits, as the tables show their figures.
    if (index.column() == kName) return Utf8(player.name);
    return QString::number(Figure(player, index.column()));
}

QVariant PlayersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    // A figure's column sorts the largest first when it is first clicked.
    if (role == Qt::InitialSortOrderRole) {
        return section == kName ? Qt::AscendingOrder : Qt::DescendingOrder;
    }
    if (role != Qt::DisplayRole) return {};
    if (section == kName) return tr("Name");
    if (section == kGames) return tr("Games");
    if (section < 0 || section >= kColumnCount) return {};
    return FigureName(history::FigureOfColumn(kOrderColumns[section]));
}

void PlayersModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColumnCount) return;
    order_.column = kOrderColumns[column];
    order_.descending = order == Qt::DescendingOrder;
    Reload();
}

}  // namespace tolvan::window
