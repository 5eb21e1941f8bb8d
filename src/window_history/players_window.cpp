/*
 * Lists the players' totals, lets the user join names into one or split them again, and charts the
 * chosen players over time. The selection drives the rest: a change sets the buttons at once and
 * starts a zero timer that ends in DrawChart, which fills the line of games together and then the
 * chart. The choice is carried across a model reset by name, since rows move when the list is
 * sorted or read again. A join or split writes to the history, reloads the model, draws the chart
 * and then announces the change. chart_ and splitter_ stay null in a build without charts.
 */
#include "window_history/players_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history.h"
#include "window_charts/charts.h"
#include "window_history/asker.h"
#include "window_history/frozen_column_view.h"
#include "window_history/history_connection.h"
#include "window_history/players_model.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

// The history takes names as UTF-8 strings; toStdString encodes them so, and the order of the
// choice is kept.
std::vector<std::string> Utf8Names(const QStringList& names) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) out.push_back(name.toStdString());
    return out;
}

// The free functions here have no tr() of their own. With the class's full name as the context
// they find their texts beside those the window itself translates.
constexpr const char* kContext = "tolvan::window::PlayersWindow";

QString GamesText(std::int64_t games) {
    return games == 1 ? QCoreApplication::translate(kContext, "1 game")
                      : QCoreApplication::translate(kContext, "%1 games").arg(games);
}

}  // namespace

// The counts follow the arguments: firstSurvived goes with `first`, so swapped names need swapped
// figures. With 0 games there is no survival to tell, and a shorter sentence is given.
QString TogetherText(const QString& first, const QString& second, const history::HeadToHead& both) {
    if (both.games == 0) {
        return QCoreApplication::translate(kContext, "%1 and %2: no games together.")
            .arg(first, second);
    }
    // One pass of arg: a name may hold "%4" itself.
    return QCoreApplication::translate(kContext, "%1 and %2: %3 together; %1 survived %4, %2 %5.")
        .arg(first, second, GamesText(both.games), QString::number(both.firstSurvived),
             QString::number(both.secondSurvived));
}

namespace {

// The slash makes this a key in the window's own settings group: "PlayersWindow/splitter".
QString SplitterKey() {
    return QString::fromLatin1(PlayersWindow::kSettingsKey) + QStringLiteral("/splitter");
}

// Whether the user moved the splitter: only then is its place kept for the next time.
QString SplitterPlacedKey() {
    // A flag beside the state, because SaveState stores the splitter's state whoever set it; the
    // constructor reads this first to decide whether that state counts.
    return QString::fromLatin1(PlayersWindow::kSettingsKey) + QStringLiteral("/splitterPlaced");
}

}  // namespace

// The order of the steps matters: widgets first, then the connections, then the first read of the
// list, so that this read already passes through the reset handlers. The window's place comes
// after it, because DefaultSize adds up the column widths that SizeColumns has set by then.
PlayersWindow::PlayersWindow(HistoryConnection& history, Asker& asker, QWidget* parent)
    : HistoryWindow(history, asker, kSettingsKey, parent) {
    setWindowTitle(tr("Players"));
    setObjectName(QStringLiteral("playersWindow"));

    model_ = new PlayersModel(history_, this);
    // The names stay in view while the figures scroll sideways.
    auto* list = new FrozenColumnView(this);
    view_ = NewList(QStringLiteral("players"), model_, list);
    list->FreezeFirstColumn();

    join_ = new QPushButton(tr("&Join as..."), this);
    join_->setObjectName(QStringLiteral("join"));
    split_ = new QPushButton(tr("&Split"), this);
    split_->setObjectName(QStringLiteral("split"));
    close_ = NewCloseButton();
    QLabel* message = NewMessageLine();
    chart_ = NewPlayersChart(this);  // none in a build without charts

    auto* listPane = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(view_, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(join_);
    listButtons->addWidget(split_);
    listButtons->addStretch(1);
    listLayout->addLayout(listButtons);
    together_ = new QLabel(this);
    together_->setObjectName(QStringLiteral("together"));
    // A label otherwise guesses whether its text is markup; as plain text a name such as "<b>Bo"
    // shows as it stands.
    together_->setTextFormat(Qt::PlainText);
    together_->setWordWrap(true);
    together_->hide();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(message, 1);
    bottom->addStretch(0);
    bottom->addWidget(close_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    // The line of two players' games together stands above the chart, or under the list.
    if (chart_ != nullptr) {
        chart_->setObjectName(QStringLiteral("playersChart"));
        splitter_ = new QSplitter(Qt::Vertical, this);
        splitter_->setObjectName(QStringLiteral("splitter"));
        // Neither pane can be dragged shut, so the list and the chart both keep at least their
        // minimum height.
        splitter_->setChildrenCollapsible(false);
        splitter_->addWidget(listPane);
        auto* chartPane = new QWidget(this);
        auto* chartLayout = new QVBoxLayout(chartPane);
        chartLayout->setContentsMargins(0, 0, 0, 0);
        chartLayout->addWidget(together_);
        chartLayout->addWidget(chart_, 1);
        splitter_->addWidget(chartPane);
        // Equal factors: when the window grows, both panes share the added height.
        splitter_->setStretchFactor(0, 1);
        splitter_->setStretchFactor(1, 1);
        layout->addWidget(splitter_, 1);
    } else {
        layout->addWidget(listPane, 1);
        layout->addWidget(together_);
    }
    layout->addLayout(bottom);

    // The Tab key goes from the list to its buttons, through the chart's controls if there are
    // any, and last to Close. setTabOrder links two widgets at a time, so the four without a chart
    // take three calls.
    QList<QWidget*> order = {view_, join_, split_};
    if (chart_ != nullptr) order += chart_->Controls();
    order.push_back(close_);
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // Starting a timer that already runs only restarts it, so several selection changes handled in
    // one go still end in a single DrawChart once the event loop is reached.
    chartSoon_ = new QTimer(this);
    chartSoon_->setSingleShot(true);
    chartSoon_->setInterval(0);  // one drawing for a burst of selection changes
    connect(chartSoon_, &QTimer::timeout, this, &PlayersWindow::DrawChart);

    if (chart_ != nullptr) {
        // Looks the file up through the connection at each call and keeps no History pointer. An
        // unreadable history, a failed read or an id without a game gives an empty name, not a
        // message.
        chart_->SetFileNames([this](std::int64_t id) {
            history::History* kept = history_.Current();
            if (kept == nullptr) return QString();
            const history::Answer<std::optional<history::GameRow>> game = kept->Game(id);
            return game.ok && game.value ? Utf8(game.value->name) : QString();
        });
        connect(chart_, &PlayersChartPane::saveImageRequested, this,
                &PlayersWindow::SaveChartImage);
    }
    connect(join_, &QPushButton::clicked, this, &PlayersWindow::JoinChosen);
    connect(split_, &QPushButton::clicked, this, &PlayersWindow::SplitChosen);
    // Tied to the selection model the view has now. Giving the view another model would replace
    // the selection model and leave this connection on the old one.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        EnableButtons();
        chartSoon_->start();
    });
    // A sort or a reload reads the list anew: the chosen names stay chosen.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { keptChoice_ = ChosenNames(); });
    // Slots run in the order they were connected: the view, joined to the model earlier, has
    // dropped its old selection before Choose makes the new one.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { Choose(keptChoice_); });
    connect(model_, &PlayersModel::errorChanged, this, &PlayersWindow::ShowMessage);

    // New rows may hold wider figures, so the columns are measured after each reset.
    connect(model_, &QAbstractItemModel::modelReset, this, &PlayersWindow::SizeColumns);

    // Sorting by name at first; turning sorting on reads the list, and the columns fit it.
    view_->horizontalHeader()->setSortIndicator(PlayersModel::kName, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the column and order the header's indicator holds, which
    // is why the indicator is set before this.
    view_->setSortingEnabled(true);
    if (chart_ != nullptr) {
        // Room for the figure list and a few lines of the chart.
        chart_->setMinimumHeight(8 * QFontMetrics(font()).lineSpacing());
        // The signal comes from moving the handle, not from setSizes, so the splits made in this
        // class do not count as the user's.
        connect(splitter_, &QSplitter::splitterMoved, this, [this] { splitterPlaced_ = true; });
    }
    RestorePlace(DefaultSize());
    if (splitter_ != nullptr) {
        const QSettings settings;
        // The stored state is tried only if the flag is set. restoreState answers false for a
        // state it cannot read, such as an empty one, and the default split below then applies.
        splitterPlaced_ = settings.value(SplitterPlacedKey()).toBool() &&
                          splitter_->restoreState(settings.value(SplitterKey()).toByteArray());
        if (!splitterPlaced_) {
            // Until players are chosen the list has most of the room.
            const int chart = chart_->minimumHeight();
            // In a window 700 high, with a chart minimum of 150 and a ListHeight of 300, this asks
            // for 550 and 150. At a height of 400 it asks for 300 and 150, and the splitter scales
            // the two to the room there is.
            splitter_->setSizes({std::max(height() - chart, ListHeight()), chart});
        }
    }
    view_->setFocus();
    ShowMessage();
    EnableButtons();
    // Called directly, not through the timer, so the chart pane has its content before the
    // constructor returns.
    DrawChart();
}

PlayersWindow::~PlayersWindow() {
    // Done in this destructor because a virtual call made from the base class's destructor would
    // no longer reach this class's SaveState, and so would miss the splitter.
    if (isVisible()) SaveState();
}

// Reload brings the chosen names back through the reset handlers, so DrawChart, which comes after
// it, reads the restored choice. What the last join or split said is dropped first.
void PlayersWindow::ReadAgain() {
    note_.clear();
    model_->Reload();
    ShowMessage();
    EnableButtons();
    DrawChart();
}

QStringList PlayersWindow::ChosenNames() const {
    QModelIndexList rows = view_->selectionModel()->selectedRows();
    // The selection lists its rows in no promised order: rows 7 and 2 may come as chosen. Sorting
    // gives 2, 7, and this order decides which name is suggested for a join and which ones are
    // charted when too many are chosen.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList names;
    for (const QModelIndex& index : rows) names.push_back(Utf8(model_->Player(index.row()).name));
    return names;
}

// Selects the given names wherever their rows now stand and passes over names that have left the
// list. If none is found, the selection ends up empty.
void PlayersWindow::Choose(const QStringList& names) {
    QItemSelection selection;
    int first = -1;
    for (const QString& name : names) {
        const int row = model_->RowOf(name);
        if (row < 0) continue;
        // Ends as the topmost row found: rows 7, 2 and 5 leave 2.
        if (first < 0 || row < first) first = row;
        // The range spans all columns, because selectedRows, on which ChosenNames rests, reports a
        // row only when every column of it is selected.
        selection.select(model_->index(row, 0), model_->index(row, PlayersModel::kColumnCount - 1));
    }
    QItemSelectionModel* chosen = view_->selectionModel();
    if (first >= 0) {
        // NoUpdate moves the keyboard's place without touching the selection, which is set as a
        // whole below.
        chosen->setCurrentIndex(model_->index(first, 0), QItemSelectionModel::NoUpdate);
        view_->scrollTo(model_->index(first, 0));
    }
    // Clearing and selecting in one call replaces the old choice without a state between in which
    // nothing is chosen.
    chosen->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Asks for the name to show, checks it, then writes the join. A cancelled question or a blank name
// ends without a word; a name with control characters or a failing history leaves a note in the
// message line.
void PlayersWindow::JoinChosen() {
    const QStringList names = ChosenNames();
    if (names.isEmpty()) return;
    const QString prompt = names.size() == 1
                               ? tr("Show \"%1\" as:").arg(names.front())
                               : tr("Show the %1 selected names as:").arg(names.size());
    const std::optional<QString> answer =
        asker_.AskText(this, tr("Join as"), prompt, names.front());
    if (!answer) return;
    // " Bo " becomes "Bo", so stray spaces do not make a second name, and an answer of spaces
    // alone counts as empty.
    const QString shown = answer->trimmed();
    if (shown.isEmpty()) return;
    // A statistics file holds a name on one line, so no game could show such a name.
    if (std::any_of(shown.begin(), shown.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; })) {
        note_ = tr("A name cannot hold line breaks or other control characters.");
        ShowMessage();
        return;
    }
    // Joining into a name that has games of its own adds to them: asked first.
    if (!names.contains(shown) && model_->RowOf(shown) >= 0) {
        // Reached when the answer is another row of the list. With Bo and Bob chosen, "Bob" goes
        // on without a question, while "Ann" asks first if the list has an Ann.
        const QString question = tr("Add %1 to %2's games?").arg(ListOfNames(names), shown);
        if (!asker_.Confirm(this, tr("Join as"), question)) return;
    }
    history::History* kept = history_.Get();
    if (kept == nullptr) {
        note_ = tr("The names could not be joined: ") + Utf8(history_.Error());
        ShowMessage();
        return;
    }
    const history::Answer<std::int64_t> joined = kept->Join(Utf8Names(names), shown.toStdString());
    if (!joined.ok) {
        note_ = tr("The names could not be joined: ") + Utf8(joined.error);
        ShowMessage();
        return;
    }
    note_.clear();
    model_->Reload();
    // The reset during Reload has looked for the old names, which may no longer have rows of their
    // own, so the name they now show as is chosen here.
    Choose({shown});
    ShowMessage();
    DrawChart();
    // Comes last, when this window already shows the result, and names this window as the source
    // of the change.
    history_.NotifyChanged(this);
}

// Splits each chosen name with a call of its own and adds up the answers. Plain names may be among
// the chosen ones, as they add 0.
void PlayersWindow::SplitChosen() {
    const QStringList names = ChosenNames();
    if (names.isEmpty()) return;
    history::History* kept = history_.Get();
    if (kept == nullptr) {
        note_ = tr("The names could not be split: ") + Utf8(history_.Error());
        ShowMessage();
        return;
    }
    std::int64_t split = 0;
    for (const QString& name : names) {
        const history::Answer<std::int64_t> one = kept->Split(name.toStdString());
        if (!one.ok) {
            note_ = tr("The names could not be split: ") + Utf8(one.error);
            ShowMessage();
            return;
        }
        split += one.value;
    }
    // Answers of 0, 3 and 0 add up to 3 and count as a split. Only a sum of 0 means that no chosen
    // name was joined; nothing has changed then, so there is no reload and no notice.
    if (split == 0) {
        note_ = names.size() == 1 ? tr("\"%1\" is not a joined name.").arg(names.front())
                                  : tr("None of the selected names is a joined name.");
        ShowMessage();
        return;
    }
    note_.clear();
    // No name is chosen anew as after a join: the reset handlers keep those of the old names that
    // still have a row.
    model_->Reload();
    ShowMessage();
    DrawChart();
    history_.NotifyChanged(this);
}

void PlayersWindow::DrawChart() {
    // Drops a drawing that is still due, so a direct call is not followed by a second one for the
    // same selection.
    chartSoon_->stop();
    const QStringList names = ChosenNames();
    // Comes before the test for a chart, because this line is shown in a build without charts too.
    ShowTogether(names);
    if (chart_ == nullptr) return;
    if (names.isEmpty()) {
        chart_->ShowNothing({});
        return;
    }
    GrowChart();
    history::History* kept = history_.Current();
    if (kept == nullptr) {
        chart_->ShowNothing(tr("The history cannot be read."));
        return;
    }
    // Cuts from the end of the list's order, so the topmost names are charted; a shorter choice
    // passes whole.
    const QStringList charted = names.mid(0, PlayersChartPane::kMostPlayers);
    history::Answer<std::vector<history::PlayerSeries>> series = kept->Series(Utf8Names(charted));
    if (!series.ok) {
        chart_->ShowNothing(tr("The history cannot be read."));
        note_ = tr("The chart could not be read: ") + Utf8(series.error);
        ShowMessage();
        return;
    }
    // The second figure counts all chosen names, not just the charted ones, and so may be larger
    // than the number of series. The series are moved out, which is why the answer above is not
    // const.
    chart_->Show(std::move(series.value), static_cast<int>(names.size()));
}

// Reached only through the chart pane's signal, which is connected where chart_ is set. Without an
// answer from the saving the last note stays.
void PlayersWindow::SaveChartImage() {
    const std::optional<QString> said =
        SaveChartPng(QStringLiteral("players-chart.png"), [this] { return chart_->Png(); });
    if (!said) return;
    note_ = *said;
    ShowMessage();
}

// Needs exactly two names. A failed read hides the line as well, so the figures of an earlier pair
// never stand beside a new choice.
void PlayersWindow::ShowTogether(const QStringList& names) {
    history::History* kept = history_.Current();
    if (names.size() != 2 || kept == nullptr) {
        together_->hide();
        return;
    }
    const history::Answer<history::HeadToHead> both =
        kept->Together(names[0].toStdString(), names[1].toStdString());
    if (!both.ok) {
        together_->hide();
        return;
    }
    together_->setText(TogetherText(names[0], names[1], both.value));
    together_->show();
}

void PlayersWindow::GrowChart() {
    // Once, and only where the user has not placed the splitter: ten names stay in view.
    if (splitter_ == nullptr || splitterPlaced_ || chartGrown_) return;
    // Set before the sizes are looked at: a chart that is large enough already counts as grown,
    // and later choices leave the split alone.
    chartGrown_ = true;
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The list gets its ten rows but at most half the room. Of 900 with a ListHeight of 300 it
    // keeps 300 and the chart gets 600; of 500 each gets 250.
    const int list = std::min(ListHeight(), total / 2);
    if (sizes.value(1) < total - list) splitter_->setSizes({list, total - list});
}

// Sets the buttons along with the message, as both depend on the state of the history.
void PlayersWindow::ShowMessage() {
    ShowMessageLine(model_->Error(), note_, tr("Names cannot be joined: "));
    EnableButtons();
}

void PlayersWindow::EnableButtons() {
    const history::History* kept = history_.Current();
    const bool writable = kept != nullptr && kept->Writable();
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    // One joined name among the chosen rows is enough, since SplitChosen copes with plain names
    // beside it.
    const bool joined = std::any_of(rows.begin(), rows.end(), [this](const QModelIndex& index) {
        return model_->IsJoined(index.row());
    });
    join_->setEnabled(writable && !rows.isEmpty());
    // Only a joined name can be split.
    split_->setEnabled(writable && joined);
}

void PlayersWindow::SizeColumns() {
    const QFontMetrics metrics(view_->font());
    const int padding = CellPadding(*view_);
    QHeaderView* header = view_->horizontalHeader();
    // Room for the sort mark beside each heading.
    const int mark = view_->style()->pixelMetric(QStyle::PM_HeaderMarkSize) +
                     view_->style()->pixelMetric(QStyle::PM_HeaderMargin);
    // A figure is never cut: its column is as wide as its widest figure. A name is, past
    // a long one, and shows whole in its tooltip.
    const int longName = metrics.averageCharWidth() * 32;
    for (int column = 0; column < PlayersModel::kColumnCount; ++column) {
        const bool name = column == PlayersModel::kName;
        // The sample texts are a least width, so an empty list still gets usable columns.
        int widest = metrics.horizontalAdvance(name ? QStringLiteral("Commander Nightfall")
                                                    : QStringLiteral("99999"));
        for (int row = 0; row < model_->rowCount(); ++row) {
            const QString text = model_->index(row, column).data().toString();
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        if (name) widest = std::min(widest, longName);
        // The heading and the cells compete: a heading of 60 with a mark of 20 needs 80, cells of
        // 50 with a padding of 12 need 62, so the column gets 80.
        const int width = std::max(header->sectionSizeHint(column) + mark, widest + padding);
        // After the first time only wider, so a column the user widened stays so.
        if (!columnsSized_ || width > view_->columnWidth(column)) {
            view_->setColumnWidth(column, width);
        }
    }
    // Set after the loop, so that the first call sizes every column and not just the first one.
    columnsSized_ = true;
    FitRowHeight(*view_);
}

// The default window size, the first split and GrowChart all use this height, so they agree on how
// much list stays in view. The last line of text is slack for the spacing between the parts.
int PlayersWindow::ListHeight() const {
    // The heading, ten names and the buttons below them.
    return view_->horizontalHeader()->sizeHint().height() +
           view_->verticalHeader()->defaultSectionSize() * 10 + join_->sizeHint().height() +
           QFontMetrics(font()).height();
}

// Relies on columns that are already sized. The scroll bar and three text heights are added so
// that the figures fit without scrolling sideways.
QSize PlayersWindow::DefaultSize() const {
    const QFontMetrics metrics(font());
    int width = 0;
    for (int column = 0; column < PlayersModel::kColumnCount; ++column) {
        width += view_->columnWidth(column);
    }
    width += view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 3 * metrics.height();
    // Below the list the chart, or without one ten names more.
    const int below = chart_ != nullptr ? 30 * metrics.lineSpacing()
                                        : 10 * view_->verticalHeader()->defaultSectionSize();
    const int height = ListHeight() + below + close_->sizeHint().height();
    return {width, height};
}

// The base class stores the window's place first. Without a chart there is no splitter, and
// nothing more to keep.
void PlayersWindow::SaveState() const {
    HistoryWindow::SaveState();
    if (splitter_ == nullptr) return;
    QSettings settings;
    settings.setValue(SplitterKey(), splitter_->saveState());
    settings.setValue(SplitterPlacedKey(), splitterPlaced_);
}

}  // namespace tolvan::window
