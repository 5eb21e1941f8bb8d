/*
 * Holds the players' totals in memory and serves them to a table view. Reload fetches the rows, in
 * the order asked for, together with the joined names; data, RowOf and IsJoined then work on these
 * copies without another query. sort records the wanted order and reloads instead of moving rows
 * itself. Column numbers are turned into the history's columns through one array, which sorting,
 * figures and headers share.
 */
#include "window_history/players_model.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

#include "history/history.h"
#include "window_history/history_connection.h"
#include "window_parts/figure_names.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

// Indexed by the model's column number, so the entries have to stand in the order of the
// PlayersModel column constants. The assertion below checks their number, not their order.
constexpr history::TotalsColumn kOrderColumns[] = {
    history::TotalsColumn::Name,        history::TotalsColumn::Games,
    history::TotalsColumn::Survived,    history::TotalsColumn::SurvivalRate,
    history::TotalsColumn::FellFirst,   history::TotalsColumn::RuCollected,
    history::TotalsColumn::RuTotal,     history::TotalsColumn::ShipsAcquired,
    history::TotalsColumn::ShipsKilled, history::TotalsColumn::ShipsLost};
static_assert(std::size(kOrderColumns) == PlayersModel::kColumnCount);

// For columns of whole numbers only: data answers the name and the survival rate before it comes
// here.
std::int64_t Figure(const history::PlayerTotals& player, int column) {
    if (column == PlayersModel::kGames) return player.games;
    if (column == PlayersModel::kSurvived) return player.survived;
    if (column == PlayersModel::kFellFirst) return player.fellFirst;
    return history::FigureOf(player.figures, history::FigureOfColumn(kOrderColumns[column]));
}

}  // namespace

// No names give an empty text, one gives itself, and "Ann", "Bob", "Cid" give "Ann, Bob and Cid".
QString ListOfNames(const QStringList& names) {
    if (names.size() < 2) return names.join(QString());
    return QCoreApplication::translate("tolvan::window::PlayersModel", "%1 and %2")
        .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.back());
}

QString SurvivalText(std::int64_t survived, std::int64_t games) {
    // No games would mean a division by zero. Otherwise 2 of 3 gives "66.7", to one decimal.
    if (games <= 0) return QStringLiteral("0.0");
    return QString::number(100.0 * static_cast<double>(survived) / static_cast<double>(games), 'f',
                           1);
}

PlayersModel::PlayersModel(HistoryConnection& history, QObject* parent)
    : HistoryTableModel(history, kColumnCount, parent) {}

void PlayersModel::Reload() {
    beginResetModel();
    // Emptied first, so a failed read leaves an empty table beside its error, not old rows.
    rows_.clear();
    QString error;
    joined_.clear();
    if (history::History* kept = history_.Get()) {
        history::Answer<std::vector<history::PlayerTotals>> totals = kept->Totals(order_);
        const history::Answer<std::vector<history::NameShown>> joins = kept->Joins();
        // Both reads have to succeed: rows without their joins would show joined players as plain
        // ones. If both fail, the error of the totals is reported.
        if (totals.ok && joins.ok) {
            rows_ = std::move(totals.value);
            for (const history::NameShown& join : joins.value) {
                // Turns pairs of name and shown name round into one list for each shown name,
                // which is sorted below.
                joined_[join.shown].push_back(join.name);
            }
            for (auto& [shown, names] : joined_) {
                std::sort(names.begin(), names.end(), history::NameLess);
            }
        } else {
            error = Utf8(!totals.ok ? totals.error : joins.error);
        }
    } else {
        error = Utf8(history_.Error());
    }
    endResetModel();
    // Comes after the reset has ended, so whoever hears errorChanged can already use the model.
    SetError(error);
}

// at() throws for a row out of range; a negative one turns into a huge index and throws too. The
// reference holds until the next Reload.
const history::PlayerTotals& PlayersModel::Player(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

// Compares the exact name, case included; -1 when no row has it.
int PlayersModel::RowOf(const QString& name) const {
    const std::string wanted = name.toStdString();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].name == wanted) return static_cast<int>(row);
    }
    return -1;
}

// Takes any row, including the -1 that RowOf returns.
bool PlayersModel::IsJoined(int row) const {
    return row >= 0 && row < rowCount() &&
           joined_.count(rows_[static_cast<std::size_t>(row)].name) != 0;
}

QStringList PlayersModel::JoinedNames(const std::string& shown) const {
    QStringList names;
    const auto found = joined_.find(shown);
    if (found == joined_.end()) return names;
    for (const std::string& name : found->second) names.push_back(Utf8(name));
    return names;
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
    if (index.column() == kName) {
        const QString name = Utf8(player.name);
        const QStringList names = JoinedNames(player.name);
        // A player with no joined names shows the bare name in the cell and the tooltip alike.
        if (names.isEmpty()) return name;
        if (role == Qt::ToolTipRole) {
            return tr("%1 shows the games of %2.").arg(name, ListOfNames(names));
        }
        // The count is passed as text so that both markers are filled in one pass and a name
        // holding "%2" stays as it is.
        return names.size() == 1 ? tr("%1 (1 name)").arg(name)
                                 : tr("%1 (%2 names)").arg(name, QString::number(names.size()));
    }
    if (index.column() == kSurvivalRate) return SurvivalText(player.survived, player.games);
    // Plain digits, as the tables show their figures.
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
    if (section == kSurvived) return tr("Survived");
    if (section == kSurvivalRate) return tr("Survival %");
    if (section == kFellFirst) return tr("Fell first");
    // Has to stand before the array is indexed below.
    if (section < 0 || section >= kColumnCount) return {};
    return FigureName(history::FigureOfColumn(kOrderColumns[section]));
}

void PlayersModel::sort(int column, Qt::SortOrder order) {
    // Qt passes -1 for "no sorting"; the last order then stays.
    if (column < 0 || column >= kColumnCount) return;
    order_.column = kOrderColumns[column];
    order_.descending = order == Qt::DescendingOrder;
    // The reload resets the model, so row numbers and a view's selection do not outlast a sort;
    // RowOf finds a player again by name.
    Reload();
}

}  // namespace tolvan::window
