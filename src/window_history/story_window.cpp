/*
 * Shows the story of one game: a scrolling page with a heading, notes, a timeline and a tab for
 * each snapshot, above a chart where the build has one. ShowGame stores the id and asks for a
 * reload; ReadAgain reads the story for that id and passes it to Fill, or gives ShowNothing the
 * reason there is none. Fill builds the tabs, the chart's lines and its marks in one walk over the
 * snapshots, so they agree with each other. Tables and chart are saved under names that hold
 * game_, which Fill sets.
 */
#include "window_history/story_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "history/died_links.h"
#include "history/game_figures.h"
#include "history/history.h"
#include "history/story.h"
#include "story/story_tables.h"
#include "tables/csv_writer.h"
#include "window_charts/charts.h"
#include "window_history/asker.h"
#include "window_history/grid_table.h"
#include "window_history/history_connection.h"
#include "window_parts/local_time_text.h"
#include "window_parts/utf8_text.h"

namespace tolvan::window {

namespace {

// Starts from the label's own font, so a heading differs from the text around it in weight alone.
QLabel* NewHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

// Builds the empty page and reads nothing: the content comes with ShowGame, and Fill later
// replaces texts, grids and tabs but keeps these widgets.
StoryWindow::StoryWindow(HistoryConnection& history, Asker& asker, QWidget* parent)
    : HistoryWindow(history, asker, kSettingsKey, parent) {
    setWindowTitle(tr("Story"));
    setObjectName(QStringLiteral("storyWindow"));

    // Made without a parent because the scroll area takes ownership of it in setWidget below.
    auto* page = new QWidget;
    heading_ = new QLabel(page);
    heading_->setObjectName(QStringLiteral("heading"));
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_ = new QLabel(page);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_->hide();
    timeline_ = NewTable(QStringLiteral("timeline"), QStringLiteral("timeline"));
    timeline_->setParent(page);
    snapshots_ = new QTabWidget(page);
    snapshots_->setObjectName(QStringLiteral("snapshots"));
    // A long game has many tabs; they scroll instead of forcing the window wider.
    snapshots_->setUsesScrollButtons(true);
    snapshots_->setDocumentMode(true);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(heading_);
    pageLayout->addWidget(notes_);
    pageLayout->addWidget(NewHeading(tr("Timeline"), page));
    pageLayout->addWidget(timeline_);
    pageLayout->addWidget(NewHeading(tr("What every player held"), page));
    pageLayout->addWidget(snapshots_);
    pageLayout->addStretch(1);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("storyPage"));
    // Lets the page follow the width of the window, so the wrapping labels break their lines
    // instead of running out of view.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(page);

    // Null where there is no chart; the splitter then holds the page alone.
    chart_ = NewStoryChart(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(scroll_);
    if (chart_ != nullptr) {
        chart_->setObjectName(QStringLiteral("storyChartPane"));
        split->addWidget(chart_);
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 1);
        connect(chart_, &StoryChartPane::saveImageRequested, this, &StoryWindow::SaveChartImage);
    }
    QLabel* message = NewMessageLine();
    QPushButton* close = NewCloseButton();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(message);
    layout->addLayout(buttons);

    const QFontMetrics metrics(font());
    // Measured in text heights so that it follows the font: at 16 pixels the default is 1216 by
    // 960.
    RestorePlace({metrics.height() * 76, metrics.height() * 60});
}

StoryWindow::~StoryWindow() {
    if (isVisible()) SaveState();
}

// The handler keeps its own copy of fileName for a later save. The connection ends with the table,
// so deleting a tab leaves no handler that points to a dead table.
GridTable* StoryWindow::NewTable(const QString& name, const QString& fileName) {
    auto* table = new GridTable(this);
    table->setObjectName(name);
    connect(table, &GridTable::saveRequested, this,
            [this, table, fileName] { SaveTable(*table, fileName); });
    return table;
}

void StoryWindow::ShowGame(std::int64_t id) {
    // Has to be set before the reload, which reads the story of whatever id stands here.
    file_ = id;
    Reload();
}

// Three ways lead to an empty page. A history that cannot be opened or read puts its reason in
// readError_ and leaves the heading blank; a game that is no longer kept is not an error, so the
// heading says so instead.
void StoryWindow::ReadAgain() {
    readError_.clear();
    history::History* kept = history_.Get();
    if (kept == nullptr) {
        readError_ = Utf8(history_.Error());
        ShowNothing({});
        return;
    }
    const history::Answer<std::optional<history::Story>> story = history::ReadStory(*kept, file_);
    if (!story.ok) {
        readError_ = Utf8(story.error);
        ShowNothing({});
        return;
    }
    if (!story.value) {
        ShowNothing(tr("The game is no longer kept in the history."));
        return;
    }
    Fill(*story.value);
    ShowMessage();
}

// Clears everything an earlier game left, so that none of its figures stand under the new heading.
void StoryWindow::ShowNothing(const QString& why) {
    heading_->setText(why);
    notes_->hide();
    timeline_->SetGrid({});
    while (snapshots_->count() > 0) {
        QWidget* tab = snapshots_->widget(0);
        // removeTab takes the page out but does not delete it, so it is deleted here together with
        // the table inside. The remaining tabs move up, which is why index 0 is right each time.
        snapshots_->removeTab(0);
        delete tab;
    }
    if (chart_ != nullptr) chart_->Show({}, {});
    ShowMessage();
}

void StoryWindow::Fill(const history::Story& story) {
    // Only the files' times and the derived chart figures need the history itself; the tables are
    // made from the story, so both uses below test for null and go on without it.
    history::History* kept = history_.Current();
    // A game in progress has the number 0, so the id of its file takes its place and the names
    // suggested for saving still tell games apart.
    game_ = story.game != 0 ? story.game : file_;
    // The heading: when the game ended (or its last file, for one in progress), its players.
    std::int64_t ended = 0;
    for (const history::Snapshot& snapshot : story.snapshots) {
        if (snapshot.file == 0 || kept == nullptr) continue;
        const history::Answer<std::optional<history::GameRow>> row = kept->Game(snapshot.file);
        // Keeps the latest time among the snapshots' files: 100, 340 and 220 give 340. Snapshots
        // without a file and rows that cannot be read are passed over.
        if (row.ok && row.value) ended = std::max(ended, row.value->modified);
    }
    QString heading = story.game != 0 ? tr("The game that ended %1, of %2 players")
                                            .arg(LocalTimeText(ended))
                                            .arg(story.players.size())
                                      : tr("A game in progress, of %1 players, last written %2")
                                            .arg(story.players.size())
                                            .arg(LocalTimeText(ended));
    if (!story.outOfStep.empty()) {
        heading += tr(". Its copies fell out of step (%1): its figures may differ between the "
                      "players' machines.")
                       .arg(Utf8(story.outOfStep));
    }
    heading_->setText(heading);
    QStringList notes;
    for (const std::string& note : story.notes) notes.push_back(Utf8(note));
    notes_->setText(notes.join(QLatin1Char('\n')));
    // Hidden when there are no notes, so that no empty gap is left above the timeline.
    notes_->setVisible(!notes.isEmpty());
    timeline_->SetGrid(story::TimelineGrid(story));

    // Remembered before the tabs are deleted, so that reading the same game again can return to
    // the tab in view.
    const int current = snapshots_->currentIndex();
    while (snapshots_->count() > 0) {
        QWidget* tab = snapshots_->widget(0);
        snapshots_->removeTab(0);
        delete tab;
    }
    // One line for each player in the order of story.players. The figures of each snapshot are
    // matched to the lines by this index, so the order must not change.
    std::vector<StoryChartPane::Line> lines(story.players.size());
    for (std::size_t p = 0; p < story.players.size(); ++p) {
        lines[p].name = Utf8(story.players[p].name);
    }
    std::vector<StoryChartPane::Mark> marks;
    for (std::size_t i = 0; i < story.snapshots.size(); ++i) {
        const history::Snapshot& snapshot = story.snapshots[i];
        const QString time = Utf8(history::SnapshotTime(story, snapshot));
        const QString title = Utf8(history::SnapshotTitle(story, snapshot));
        auto* tab = new QWidget;
        auto* tabLayout = new QVBoxLayout(tab);
        QString tabText;
        // There is no file to read, so the tab holds a sentence in place of a table, and the
        // players' lines get no point for this time.
        if (snapshot.kind == history::SnapshotKind::Missing) {
            const QString fallen = Utf8(story::PlayerText(story, snapshot.fallen));
            tabText = tr("%1 fell %2 (missing)").arg(fallen, time);
            auto* missing = new QLabel(tr("%1, at %2.").arg(title, time), tab);
            missing->setObjectName(QStringLiteral("missing"));
            missing->setWordWrap(true);
            tabLayout->addWidget(missing);
        } else {
            tabText = tr("%1 %2").arg(title, time);
            QString caption = tr("At %1, from %2").arg(time, Utf8(snapshot.fileName));
            // An index into the same list of snapshots; a negative one means there is nothing to
            // compare with, and the caption then names no earlier state.
            if (snapshot.before >= 0) {
                const history::Snapshot& before =
                    story.snapshots[static_cast<std::size_t>(snapshot.before)];
                caption += tr("; the changes are since %1 (%2)")
                               .arg(Utf8(history::SnapshotTitle(story, before)),
                                    Utf8(history::SnapshotTime(story, before)));
            }
            auto* label = new QLabel(caption, tab);
            label->setWordWrap(true);
            tabLayout->addWidget(label);
            // Counted from 1 for the user: the first snapshot of game 57 is offered as
            // "story-57-snapshot-1.csv".
            GridTable* table =
                NewTable(QStringLiteral("holdings"), QStringLiteral("snapshot-%1").arg(i + 1));
            table->setParent(tab);
            table->SetGrid(story::HoldingsGrid(story, i));
            tabLayout->addWidget(table);
            // The chart's points: the RU collected and the ships killed as the history reads
            // the same file.
            std::optional<std::vector<history::SeatFigures>> derived;
            if (kept != nullptr) {
                const history::Answer<std::optional<std::string>> bytes =
                    kept->GameBytes(snapshot.file);
                // If the bytes cannot be had, `derived` stays empty and SnapshotFigures is called
                // without it.
                if (bytes.ok && bytes.value) derived = history::DeriveFigures(*bytes.value);
            }
            const std::vector<story::PlayerFigures> figures =
                story::SnapshotFigures(snapshot, derived);
            // Bounded by both lists, so a snapshot with fewer or more figures than there are
            // players never reaches past either one.
            for (std::size_t p = 0; p < figures.size() && p < lines.size(); ++p) {
                StoryChartPane::Point point;
                point.time = snapshot.time;
                for (std::size_t f = 0; f < story::kChartFigures; ++f) {
                    point.figures[f] = figures[p][f];
                }
                lines[p].points.push_back(point);
            }
        }
        // Takes up the spare height, so the caption and table stay at the top of the tab.
        tabLayout->addStretch(1);
        // A tab takes "&" as the mark of its shortcut key: a name such as R&D keeps it.
        snapshots_->addTab(tab, QString(tabText).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Every snapshot but the End one marks the fall of a player on the chart. A missing one
        // gets its mark too, with "(no file)", although it adds no points.
        if (snapshot.kind != history::SnapshotKind::End) {
            const QString fallen = Utf8(story::PlayerText(story, snapshot.fallen));
            marks.push_back({snapshot.time, snapshot.kind == history::SnapshotKind::Missing
                                                ? tr("%1 %2 (no file)").arg(fallen, time)
                                                : tr("%1 %2").arg(fallen, time)});
        }
    }
    // The index is -1 when there were no tabs before, and may be too large if the new story has
    // fewer snapshots; in both cases the tab widget's own choice stands.
    if (current >= 0 && current < snapshots_->count()) snapshots_->setCurrentIndex(current);
    // Both lists are moved into the chart and must not be used after this.
    if (chart_ != nullptr) chart_->Show(std::move(lines), std::move(marks));
}

// The name is suggested from game_ as it is at the time of saving, for example
// "story-57-timeline.csv". A cancelled dialog writes nothing and leaves the last note.
void StoryWindow::SaveTable(const GridTable& table, const QString& name) {
    const std::optional<QString> chosen = asker_.SaveFileName(
        this, tr("Save Table as CSV"), QStringLiteral("story-%1-%2.csv").arg(game_).arg(name),
        tr("CSV files (*.csv)"));
    if (!chosen || chosen->isEmpty()) return;
    const platform::WriteOutcome saved =
        history_.Files().WriteBytes(chosen->toStdString(), tables::WriteCsv(table.Grid()));
    // A successful save clears the note, so the message of an earlier failure does not linger.
    note_ = saved.ok ? QString()
                     : tr("The table could not be saved as %1: %2").arg(*chosen, Utf8(saved.error));
    ShowMessage();
}

void StoryWindow::SaveChartImage() {
    if (chart_ == nullptr) return;
    const std::optional<QString> said =
        SaveChartPng(QStringLiteral("story-%1.png").arg(game_), [this] { return chart_->Png(); });
    if (!said) return;
    note_ = *said;
    ShowMessage();
}

// The read error and the note are kept apart: ReadAgain clears only the first, so what the last
// save said outlasts a reload.
void StoryWindow::ShowMessage() {
    ShowMessageLine(readError_, note_, tr("The history is open for reading only: "));
}

}  // namespace tolvan::window
