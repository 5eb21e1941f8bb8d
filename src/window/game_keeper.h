#pragma once

// Keeps the statistics files the main window reads, and those of the game folder, in the
// history of games, on a thread of its own with its own connection to the history, so
// opening the database, looking at the folder and storing never hold up the window. A file is kept
// once it has settled (SettlingFiles); a file whose bytes were kept or checked already costs
// nothing.

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

#include "history/history.h"
#include "platform/history_files.h"
#include "window/keeper_events.h"

namespace tolvan::window {

struct KeeperTiming {
    // How long a file must look the same before it is kept.
    std::chrono::milliseconds settle{2000};
    // How long a store waits for another program that holds the history locked, and how long
    // it waits before it tries again after that.
    int busyTimeoutMs = 5000;
    std::chrono::milliseconds retry{2000};
    // A lock that has kept a file out for this long is reported (and still tried again).
    std::chrono::milliseconds lockReported{60000};
    // While the history cannot take a settled file (it cannot be opened, is damaged, is
    // read-only), how often it is opened again to keep it. With the settling time well inside
    // a quarter of a minute: the next game may overwrite the file.
    std::chrono::milliseconds reopen{5000};
};

class KeeperWorker;

class GameKeeper final : public QObject {
    Q_OBJECT

  public:
    // Nothing is opened here; `files` outlives the keeper.
    GameKeeper(std::string historyFile, const platform::AllFiles& files, KeeperTiming timing = {},
               QObject* parent = nullptr);
    ~GameKeeper() override;

    GameKeeper(const GameKeeper&) = delete;
    GameKeeper& operator=(const GameKeeper&) = delete;

    // Starts the thread, which opens the history. Files handed over before wait for it.
    void Start();

    // The window read the statistics file of this full name with success.
    void FileRead(const std::string& fullName);

    // Keeps every statistics file of the game folder (a plain prefix; empty for none): those
    // there now that are not kept yet, and each one written there later, whatever the window
    // shows. Another folder replaces it.
    void WatchFolder(const std::string& folder);

    // While keeping is off nothing is stored, and nothing waits to be; turned on again, the
    // game folder's files are looked at anew.
    void SetKeeping(bool keep);

    // Before a repair: closes the keeper's connection on its thread, and returns once it is
    // closed; none is opened until Resume(). Blocks the calling thread (the repair's), which
    // must not be the keeper's own.
    void LetGo();
    // After the repair, however it ended: the history is opened again, checked as at the
    // start, and the keeper catches up as at the start: the game folder's files that are not
    // kept yet, and every file that could not be kept.
    void Resume();

    // The keeper's hold on the history now; from any thread.
    [[nodiscard]] KeeperHold Hold() const { return hold_.load(); }

  signals:
    // A file was added to the history.
    void kept(qint64 id);
    // The history cannot keep games, and why; games are not being kept until that changes.
    // Once for each time the history stops keeping, however often it is tried again;
    // `damage` is, for a damaged history, the damage in SQLite's words, else empty.
    void failed(const QString& why, const QString& damage);
    // The look at the file of this full name, holding bytes of this digest (empty when they
    // were not read), has ended so.
    void looked(const QString& name, const QString& digest, tolvan::window::LookEnd end);

  private:
    QThread thread_;
    KeeperWorker* worker_;
    std::atomic<KeeperHold> hold_{KeeperHold::NotStarted};
    std::mutex starting_;  // the thread is started, or let go of before it started
};

}  // namespace tolvan::window
