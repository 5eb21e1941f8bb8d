#pragma once

// Keeps the statistics files the main window reads, and those of the game folder, in the
// history of games, on a thread of its own with its own connection to the history, so
// opening the database, looking at the folder and storing never hold up the window. A file is kept
// once it has settled (SettlingFiles); a file whose bytes were kept or checked already costs
// nothing.

#include <QObject>
#include <QString>
#include <QThread>
#include <chrono>
#include <string>

#include "history/history.h"
#include "platform/history_files.h"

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

    // Closes the keeper's connection to the history; the next file to keep opens it again,
    // checked as at the start (after a repair put a new file in its place).
    void Reopen();

  signals:
    // A file was added to the history.
    void kept(qint64 id);
    // The history cannot keep games, and why; games are not being kept until that changes.
    // `damage` is, for a damaged history, the damage in SQLite's words; else empty.
    void failed(const QString& why, const QString& damage);

  private:
    QThread thread_;
    KeeperWorker* worker_;
};

}  // namespace tolvan::window
