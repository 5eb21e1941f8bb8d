#include "window/game_history.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "history/digest.h"
#include "history/history.h"
#include "window/game_keeper.h"
#include "window/history_check.h"
#include "window_history/asker.h"
#include "window_history/games_window.h"
#include "window_history/history_connection.h"
#include "window_history/import_dialog.h"
#include "window_history/import_job.h"
#include "window_history/players_window.h"
#include "window_history/story_window.h"

namespace tolvan::window {

namespace {

// Brings a window that may be hidden or behind others to the front.
void Raise(QWidget& window) {
    window.show();
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
}

}  // namespace

// What exists only where a history file is named: the keeper on its thread, the window
// thread's own connection for the history windows, and those windows.
class GameHistory::Parts {
  public:
    Parts(const HistoryOptions& options, const platform::AllFiles& files, QWidget* window)
        : keeper(options.file, files, Timing(options)),
          connection(options.file, files),
          check(options.file, files, options.asker != nullptr ? *options.asker : dialogs, window,
                [this] { keeper.LetGo(); }) {}

    static KeeperTiming Timing(const HistoryOptions& options) {
        KeeperTiming timing;
        timing.settle = options.settle;
        timing.busyTimeoutMs = options.busyTimeoutMs;
        timing.retry = options.retry;
        timing.lockReported = options.lockReported;
        timing.reopen = options.reopen;
        return timing;
    }

    GameKeeper keeper;
    HistoryConnection connection;
    DialogAsker dialogs;
    HistoryCheck check;
    QPointer<GamesWindow> games;
    QPointer<PlayersWindow> players;
    QPointer<StoryWindow> story;
    QPointer<ImportDialog> importDialog;
    std::unique_ptr<ImportJob> import;
    bool repairing = false;  // the keeper let go for a repair, and resumes when it has ended
};

GameHistory::GameHistory(HistoryOptions options, const platform::AllFiles& files, QWidget* window)
    : options_(std::move(options)), files_(files), window_(window) {
    if (options_.file.empty()) return;
    parts_ = std::make_unique<Parts>(options_, files_, window_);
    connect(&parts_->check, &HistoryCheck::told, this, &GameHistory::told);
    // A repair moves the damaged file aside: every connection to it closes first (the keeper's
    // on its thread, before the repair starts), and the next use opens the new one; the keeper
    // opens it once the repair has ended.
    connect(&parts_->check, &HistoryCheck::repairing, this, [this] {
        CloseWindows();
        parts_->connection.Close();
        parts_->repairing = true;
        emit repairStarted();
    });
    connect(&parts_->check, &HistoryCheck::ended, this, [this](bool repaired) {
        if (parts_->repairing) {
            parts_->repairing = false;
            parts_->keeper.Resume();
        }
        if (repaired) parts_->connection.NotifyChanged();
        emit checkEnded();
    });
    connect(&parts_->keeper, &GameKeeper::failed, this, &GameHistory::fault);
    connect(&parts_->keeper, &GameKeeper::looked, this, &GameHistory::looked);
    // The history windows show a game kept by the window as soon as it is there.
    connect(&parts_->keeper, &GameKeeper::kept, this,
            [this](qint64) { parts_->connection.NotifyChanged(); });
}

GameHistory::~GameHistory() {
    // The windows go first: they use the connection.
    if (parts_) {
        delete parts_->games.data();
        delete parts_->players.data();
        delete parts_->story.data();
        delete parts_->importDialog.data();
    }
}

bool GameHistory::Enabled() const {
    return parts_ != nullptr;
}

void GameHistory::Start() {
    if (parts_) parts_->keeper.Start();
}

void GameHistory::FileRead(const std::string& fullName) {
    if (parts_) parts_->keeper.FileRead(fullName);
}

void GameHistory::SetKeeping(bool keep) {
    if (parts_) parts_->keeper.SetKeeping(keep);
}

void GameHistory::WatchGameFolder(const std::string& folder) {
    if (parts_) parts_->keeper.WatchFolder(folder);
}

void GameHistory::ShowGames() {
    // A window opened while the repair moves the files would make a history of its own.
    if (!parts_ || parts_->repairing) return;
    if (!parts_->games) {
        Asker& asker = options_.asker != nullptr ? *options_.asker : parts_->dialogs;
        parts_->games = new GamesWindow(parts_->connection, asker, window_);
        connect(parts_->games, &GamesWindow::storyChosen, this,
                [this](qint64 id) { ShowStory(id); });
        connect(parts_->games, &GamesWindow::gameChosen, this, [this](qint64 id) {
            history::History* history = parts_->connection.Get();
            if (history == nullptr) {
                emit gameUnreadable(QString::fromStdString(parts_->connection.Error()));
                return;
            }
            const history::Answer<std::optional<std::string>> bytes = history->GameBytes(id);
            // The name and the time come from the game's row of the list.
            const history::Answer<std::optional<history::GameRow>> row = history->Game(id);
            if (!bytes.ok || !row.ok) {
                emit gameUnreadable(QString::fromStdString(!bytes.ok ? bytes.error : row.error));
            } else if (!bytes.value || !row.value) {
                emit gameUnreadable(tr("The game is no longer kept in the history."));
            } else {
                chosen_ = id;
                emit gameChosen(QByteArray::fromStdString(*bytes.value),
                                QString::fromStdString(row.value->name), row.value->modified);
            }
        });
    }
    Raise(*parts_->games);
}

void GameHistory::ShowStory(std::int64_t id) {
    if (!parts_ || parts_->repairing) return;
    if (!parts_->story) {
        Asker& asker = options_.asker != nullptr ? *options_.asker : parts_->dialogs;
        parts_->story = new StoryWindow(parts_->connection, asker, window_);
    }
    parts_->story->ShowGame(id);
    Raise(*parts_->story);
}

void GameHistory::ShowStoryOf(bool keptGame, const std::string& fullName) {
    if (!parts_ || parts_->repairing) return;
    if (keptGame && chosen_ != 0) {
        ShowStory(chosen_);
        return;
    }
    history::History* history = parts_->connection.Get();
    if (history == nullptr) {
        emit gameUnreadable(QString::fromStdString(parts_->connection.Error()));
        return;
    }
    const platform::BytesOutcome read = files_.ReadBytes(fullName);
    const history::Answer<std::vector<std::int64_t>> ids =
        read.ok ? history->KeptIds({history::DigestOf(read.bytes)})
                : history::Answer<std::vector<std::int64_t>>{};
    if (!read.ok || !ids.ok) {
        emit gameUnreadable(QString::fromStdString(!read.ok ? read.error : ids.error));
    } else if (ids.value.empty() || ids.value.front() == 0) {
        emit gameUnreadable(tr("The game on screen is not kept in the history."));
    } else {
        ShowStory(ids.value.front());
    }
}

void GameHistory::ShowPlayers() {
    if (!parts_ || parts_->repairing) return;
    if (!parts_->players) {
        Asker& asker = options_.asker != nullptr ? *options_.asker : parts_->dialogs;
        parts_->players = new PlayersWindow(parts_->connection, asker, window_);
    }
    Raise(*parts_->players);
}

void GameHistory::Import(const std::string& folder) {
    if (!parts_ || Importing() || parts_->repairing) return;
    delete parts_->importDialog.data();
    parts_->import =
        std::make_unique<ImportJob>(options_.file, files_, std::vector<std::string>{folder});
    auto* dialog = new ImportDialog(QString::fromStdString(folder), window_);
    parts_->importDialog = dialog;
    ImportJob* job = parts_->import.get();
    connect(dialog, &ImportDialog::cancelRequested, job, &ImportJob::Cancel);
    // Closed once it has ended.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // The counts are shown a few times a second, however fast the files go by.
    auto* ticks = new QTimer(dialog);
    connect(ticks, &QTimer::timeout, dialog,
            [dialog, job] { dialog->ShowProgress(job->Seen(), job->Added(), job->AddedDied()); });
    ticks->start(100);
    connect(job, &ImportJob::finished, this, [this, job, ticks = QPointer<QTimer>(ticks)] {
        if (ticks) ticks->stop();
        if (parts_->importDialog) parts_->importDialog->ShowOutcome(job->Outcome());
        // What it stored shows in the history windows, a cancelled import's as well.
        if (job->Outcome().counts.added > 0) parts_->connection.NotifyChanged();
        emit importEnded();
    });
    dialog->show();
    job->Start();
}

void GameHistory::CheckHistory() {
    if (!parts_ || Importing()) return;
    parts_->check.Start();
}

bool GameHistory::Checking() const {
    return parts_ && parts_->check.Running();
}

KeeperHold GameHistory::KeeperHolds() const {
    return parts_ ? parts_->keeper.Hold() : KeeperHold::NotStarted;
}

bool GameHistory::Importing() const {
    return parts_ && parts_->import && parts_->import->Running();
}

ImportDialog* GameHistory::ImportProgress() const {
    return parts_ ? parts_->importDialog.data() : nullptr;
}

void GameHistory::CloseWindows() {
    if (!parts_) return;
    for (QWidget* window : std::vector<QWidget*>{parts_->games, parts_->players, parts_->story}) {
        if (window != nullptr) window->close();
    }
    // The program is ending: an import stops where it is, keeping what it stored.
    if (parts_->import) parts_->import->Cancel();
    if (parts_->importDialog) parts_->importDialog->hide();
}

}  // namespace tolvan::window
