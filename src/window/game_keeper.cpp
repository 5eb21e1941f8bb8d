#include "window/game_keeper.h"

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "history/digest.h"
#include "history/history.h"
#include "history/settling_files.h"
#include "platform/file_names.h"

namespace tolvan::window {

using history::FileLook;
using history::Readiness;
using history::SettlingFiles;

// Lives on the keeper's thread, and so does its connection to the history.
class KeeperWorker final : public QObject {
    Q_OBJECT

  public:
    KeeperWorker(std::string historyFile, const platform::HistoryFiles& files, KeeperTiming timing)
        : path_(std::move(historyFile)), files_(files), timing_(timing), settling_(timing.settle) {}

    void Open() { Connection(); }

    void Look(const std::string& name) {
        if (!keeping_) return;
        platform::BytesOutcome read = files_.ReadBytes(name);
        if (!read.ok) {
            settling_.Lost(name);
            return;
        }
        const FileLook look{static_cast<std::int64_t>(read.bytes.size()), read.modified.value_or(0),
                            history::HexText(history::DigestOf(read.bytes))};
        switch (settling_.Look(name, look, SettlingFiles::Clock::now())) {
            case Readiness::Done:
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
        keeping_ = keep;
        if (!keep) settling_.DropWaiting();
    }

    void Reopen() { history_.reset(); }

  signals:
    void kept(qint64 id);
    void failed(const QString& why);

  private:
    // The open history, opened on first need; null while it cannot be used.
    history::History* Connection() {
        if (history_) return history_.get();
        history::OpenOptions options;
        options.busyTimeoutMs = timing_.busyTimeoutMs;
        history::Answer<std::unique_ptr<history::History>> opened =
            history::History::Open(path_, files_, options);
        if (!opened.ok) {
            Fail(opened.error);
            return nullptr;
        }
        history_ = std::move(opened.value);
        if (!history_->Writable()) Fail(history_->Path() + ": " + history_->ReadOnlyReason());
        return history_.get();
    }

    void Keep(const std::string& name, const FileLook& look, platform::BytesOutcome read) {
        history::History* history = Connection();
        if (history == nullptr || !history->Writable()) {
            // Tried again when the file changes.
            settling_.Settled(name, look);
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
                return;
            }
            Fail(stored.error);
        } else if (stored.result == history::StoreResult::Added) {
            emit kept(stored.id);
        }
        lockedSince_.erase(name);
        settling_.Settled(name, look);
    }

    void LookAgainAt(const std::string& name, SettlingFiles::Clock::time_point when) {
        // A few milliseconds more, so the look falls after the settling time, not just before.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                              when - SettlingFiles::Clock::now()) +
                          std::chrono::milliseconds(5);
        QTimer::singleShot(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0)),
                           this, [this, name] { Look(name); });
    }

    void Fail(const std::string& why) { emit failed(QString::fromStdString(why)); }

    std::string path_;
    const platform::HistoryFiles& files_;
    KeeperTiming timing_;
    SettlingFiles settling_;
    std::unique_ptr<history::History> history_;
    std::map<std::string, std::optional<SettlingFiles::Clock::time_point>> lockedSince_;
    bool keeping_ = true;
};

GameKeeper::GameKeeper(std::string historyFile, const platform::HistoryFiles& files,
                       KeeperTiming timing, QObject* parent)
    : QObject(parent), worker_(new KeeperWorker(std::move(historyFile), files, timing)) {
    thread_.setObjectName(QStringLiteral("GameKeeper"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::started, worker_, &KeeperWorker::Open);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &KeeperWorker::kept, this, &GameKeeper::kept);
    connect(worker_, &KeeperWorker::failed, this, &GameKeeper::failed);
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
    if (!thread_.isRunning() && !thread_.isFinished()) thread_.start();
}

void GameKeeper::FileRead(const std::string& fullName) {
    QMetaObject::invokeMethod(worker_, [worker = worker_, fullName] { worker->Look(fullName); });
}

void GameKeeper::Reopen() {
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->Reopen(); });
}

void GameKeeper::SetKeeping(bool keep) {
    QMetaObject::invokeMethod(worker_, [worker = worker_, keep] { worker->SetKeeping(keep); });
}

}  // namespace tolvan::window

#include "game_keeper.moc"
