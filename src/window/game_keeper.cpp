#include "window/game_keeper.h"

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "history/digest.h"
#include "history/history.h"
#include "history/settling_files.h"
#include "history/soundness.h"
#include "platform/folder_watcher.h"
#include "platform/path_rules.h"
#include "stats/game_files.h"

namespace tolvan::window {

using history::FileLook;
using history::Readiness;
using history::SettlingFiles;

// Lives on the keeper's thread, and so does its connection to the history.
class KeeperWorker final : public QObject {
    Q_OBJECT

  public:
    KeeperWorker(std::string historyFile, const platform::AllFiles& files, KeeperTiming timing,
                 std::atomic<KeeperHold>& hold)
        : path_(std::move(historyFile)),
          files_(files),
          timing_(timing),
          settling_(timing.settle),
          hold_(hold) {}

    void Open() {
        // Let go of before the thread started: a repair runs.
        letGo_ = hold_.load() == KeeperHold::LetGo;
        Close();
        Connection();
    }

    void Look(const std::string& name) {
        if (!keeping_) {
            Looked(name, {}, LookEnd::KeepingOff);
            return;
        }
        platform::BytesOutcome read = files_.ReadBytes(name);
        if (!read.ok) {
            settling_.Lost(name);
            unkept_.erase(name);
            Looked(name, {}, LookEnd::Unreadable);
            return;
        }
        const FileLook look{static_cast<std::int64_t>(read.bytes.size()), read.modified.value_or(0),
                            history::HexText(history::DigestOf(read.bytes))};
        switch (settling_.Look(name, look, SettlingFiles::Clock::now())) {
            case Readiness::Done:
                unkept_.erase(name);
                Looked(name, look.digest, LookEnd::KeptBefore);
                return;
            case Readiness::Waiting:
                LookAgainAt(name, *settling_.Due(name));
                return;
            case Readiness::Ready:
                Keep(name, look, std::move(read));
                return;
        }
    }

    void SetKeeping(bool keep) {
        const bool turnedOn = keep && !keeping_;
        keeping_ = keep;
        if (!keep) {
            settling_.DropWaiting();
            unkept_.clear();
        }
        // What settled in the game folder while keeping was off.
        if (turnedOn) LookAtFolder();
    }

    // Keeps the statistics files of this folder from now on: those there now, and each one
    // written there later; empty for none.
    void WatchFolder(const std::string& folder) {
        folder_ = folder;
        if (folderWatcher_ == nullptr) {
            // Made here, on the keeper's thread, so its events come to this thread.
            folderWatcher_ = new platform::FolderWatcher(this);
            connect(folderWatcher_, &platform::FolderWatcher::folderChanged, this,
                    &KeeperWorker::LookAtFolder);
            connect(folderWatcher_, &platform::FolderWatcher::fileChanged, this,
                    [this](const std::string& name) { Look(name); });
        }
        LookAtFolder();
    }

    void LetGo() {
        letGo_ = true;
        Close();
    }

    void Resume() {
        letGo_ = false;
        // A new history: its faults are told anew, and every file is looked up in it.
        faulted_ = false;
        Close();
        settling_.ForgetSettled();
        RetryUnkept();
        LookAtFolder();
    }

  signals:
    void kept(qint64 id);
    void failed(const QString& why, const QString& damage);
    void looked(const QString& name, const QString& digest, tolvan::window::LookEnd end);

  private:
    // Watches the game folder's statistics files as they are now, and looks at each: a file
    // not kept yet is kept once it has settled.
    void LookAtFolder() {
        if (folderWatcher_ == nullptr) return;
        std::vector<std::string> names;
        if (!folder_.empty()) {
            for (const std::string& name : files_.ListTxt(folder_)) {
                if (stats::IsGameStatisticsName(name)) names.push_back(folder_ + name);
            }
        }
        folderWatcher_->Watch(folder_, names);
        for (const std::string& name : names) Look(name);
    }

    // The open history, opened on first need; null while it cannot be used, and always
    // while a repair runs.
    history::History* Connection() {
        if (history_) return history_.get();
        if (letGo_) return nullptr;
        history::OpenOptions options;
        options.busyTimeoutMs = timing_.busyTimeoutMs;
        history::Answer<std::unique_ptr<history::History>> opened =
            history::History::Open(path_, files_, options);
        if (!opened.ok) {
            Fail(opened.error, opened.failure);
            return nullptr;
        }
        history_ = std::move(opened.value);
        hold_.store(KeeperHold::Open);
        if (!history_->Writable()) Fail(history_->Path() + ": " + history_->ReadOnlyReason());
        return history_.get();
    }

    void Close() {
        history_.reset();
        hold_.store(letGo_ ? KeeperHold::LetGo : KeeperHold::Closed);
    }

    void Keep(const std::string& name, const FileLook& look, platform::BytesOutcome read) {
        history::History* history = Connection();
        if (history == nullptr || !history->Writable()) {
            KeepLater(name, look);
            return;
        }
        const history::StoreOutcome stored =
            history->Store({platform::BaseName(name), look.modified, std::move(read.bytes)});
        if (stored.result == history::StoreResult::Failed) {
            if (stored.failure == history::Failure::Busy) {
                // Another copy of the program is writing (an import, most likely): later.
                auto& since = lockedSince_[name];
                if (!since) since = SettlingFiles::Clock::now();
                if (SettlingFiles::Clock::now() - *since >= timing_.lockReported)
                    Fail(stored.error);
                LookAgainAt(name, SettlingFiles::Clock::now() + timing_.retry);
                Looked(name, look.digest, LookEnd::Locked);
                return;
            }
            Fail(stored.error, stored.failure);
            KeepLater(name, look);
            return;
        }
        // The history keeps games again.
        faulted_ = false;
        lockedSince_.erase(name);
        unkept_.erase(name);
        settling_.Settled(name, look);
        switch (stored.result) {
            case history::StoreResult::Added:
                emit kept(stored.id);
                Looked(name, look.digest, LookEnd::Kept);
                break;
            case history::StoreResult::KeptAlready:
                Looked(name, look.digest, LookEnd::KeptBefore);
                break;
            default:
                Looked(name, look.digest, LookEnd::NoStatistics);
                break;
        }
    }

    // The history cannot take the settled file now: it stays ready (SettlingFiles keeps it
    // waiting), and is tried again when the history is opened again, until it is kept or
    // replaced.
    void KeepLater(const std::string& name, const FileLook& look) {
        lockedSince_.erase(name);
        unkept_.insert(name);
        // A repair that runs opens it again once it has ended.
        if (!letGo_ && !reopenDue_) {
            reopenDue_ = true;
            QTimer::singleShot(timing_.reopen, this, [this] {
                reopenDue_ = false;
                if (!letGo_) RetryUnkept();
            });
        }
        Looked(name, look.digest, LookEnd::Later);
    }

    // Opens the history afresh (another program let go of it, it was put back or mended) and
    // looks at every file it could not take.
    void RetryUnkept() {
        if (unkept_.empty()) return;
        Close();
        const std::set<std::string> names = unkept_;
        for (const std::string& name : names) Look(name);
    }

    void LookAgainAt(const std::string& name, SettlingFiles::Clock::time_point when) {
        // A few milliseconds more, so the look falls after the settling time, not just before.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                              when - SettlingFiles::Clock::now()) +
                          std::chrono::milliseconds(5);
        QTimer::singleShot(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0)),
                           this, [this, name] { Look(name); });
    }

    // Told once until the history keeps games again: the files waiting for it are tried
    // again quietly.
    void Fail(const std::string& why, history::Failure failure = history::Failure::Other) {
        if (faulted_) return;
        faulted_ = true;
        std::string damage;
        if (failure == history::Failure::Damaged) {
            // The damage in SQLite's own words: as its check found it, else the error that
            // follows the file's name.
            const std::string named = path_ + ": ";
            const std::optional<std::string> known = history::KnownDamage(path_);
            damage = known ? *known : why.starts_with(named) ? why.substr(named.size()) : why;
        }
        emit failed(QString::fromStdString(why), QString::fromStdString(damage));
    }

    void Looked(const std::string& name, const std::string& digest, LookEnd end) {
        emit looked(QString::fromStdString(name), QString::fromStdString(digest), end);
    }

    std::string path_;
    const platform::AllFiles& files_;
    KeeperTiming timing_;
    SettlingFiles settling_;
    std::atomic<KeeperHold>& hold_;
    std::unique_ptr<history::History> history_;
    std::map<std::string, std::optional<SettlingFiles::Clock::time_point>> lockedSince_;
    // Settled files the history could not take yet, and whether it is to be opened again.
    std::set<std::string> unkept_;
    bool reopenDue_ = false;
    bool faulted_ = false;  // the history stopped keeping, and it was told
    bool letGo_ = false;    // a repair runs: the history is not opened
    bool keeping_ = true;
    // The game folder, a plain prefix of its files' names, and its watcher once there is one.
    std::string folder_;
    platform::FolderWatcher* folderWatcher_ = nullptr;
};

GameKeeper::GameKeeper(std::string historyFile, const platform::AllFiles& files,
                       KeeperTiming timing, QObject* parent)
    : QObject(parent), worker_(new KeeperWorker(std::move(historyFile), files, timing, hold_)) {
    thread_.setObjectName(QStringLiteral("GameKeeper"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::started, worker_, &KeeperWorker::Open);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &KeeperWorker::kept, this, &GameKeeper::kept);
    connect(worker_, &KeeperWorker::failed, this, &GameKeeper::failed);
    connect(worker_, &KeeperWorker::looked, this, &GameKeeper::looked);
}

GameKeeper::~GameKeeper() {
    if (thread_.isRunning()) {
        thread_.quit();
        thread_.wait();
    } else {
        delete worker_;
    }
}

void GameKeeper::Start() {
    const std::lock_guard lock(starting_);
    if (thread_.isRunning() || thread_.isFinished()) return;
    if (hold_.load() == KeeperHold::NotStarted) hold_.store(KeeperHold::Closed);
    thread_.start();
}

void GameKeeper::FileRead(const std::string& fullName) {
    QMetaObject::invokeMethod(worker_, [worker = worker_, fullName] { worker->Look(fullName); });
}

void GameKeeper::LetGo() {
    {
        const std::lock_guard lock(starting_);
        if (!thread_.isRunning()) {
            // Not started yet: nothing is open, and the thread starts let go.
            hold_.store(KeeperHold::LetGo);
            return;
        }
    }
    // The thread runs until the keeper is gone, and the keeper outlives the repair.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->LetGo(); }, Qt::BlockingQueuedConnection);
}

void GameKeeper::Resume() {
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->Resume(); });
}

void GameKeeper::WatchFolder(const std::string& folder) {
    QMetaObject::invokeMethod(worker_, [worker = worker_, folder] { worker->WatchFolder(folder); });
}

void GameKeeper::SetKeeping(bool keep) {
    QMetaObject::invokeMethod(worker_, [worker = worker_, keep] { worker->SetKeeping(keep); });
}

}  // namespace tolvan::window

#include "game_keeper.moc"
