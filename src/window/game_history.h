#pragma once

// The main window's part in the history of games: keeping every statistics file it reads,
// History > Games and Players, and Import into History. A build without the history, or a
// window given no history file, has this part too, doing nothing (Enabled() is false).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <string>

#include "platform/history_files.h"
#include "window/keeper_events.h"

class QWidget;

namespace tolvan::window {

class Asker;
class ImportDialog;

struct HistoryOptions {
    std::string file;  // the history database; empty for none
    // Confirms deletions and asks for names in the history windows; null for the dialogs.
    Asker* asker = nullptr;
    // How long a file must look the same before it is kept (about two seconds).
    std::chrono::milliseconds settle{2000};
    // How long a store waits for another program that holds the history locked, and then
    // how long before it is tried again.
    int busyTimeoutMs = 5000;
    std::chrono::milliseconds retry{2000};
    // A lock that has kept a file out of the history for this long is reported once; a
    // shorter one is waited out without a word.
    std::chrono::milliseconds lockReported{60000};
    // While the history cannot take a file that settled (it cannot be opened, is damaged,
    // is read-only), how often it is opened again to keep it.
    std::chrono::milliseconds reopen{5000};
};

class GameHistory final : public QObject {
    Q_OBJECT

  public:
    // Opens nothing yet. `files` outlives it; `window` parents its windows and dialogs.
    GameHistory(HistoryOptions options, const platform::AllFiles& files, QWidget* window);
    ~GameHistory() override;

    GameHistory(const GameHistory&) = delete;
    GameHistory& operator=(const GameHistory&) = delete;

    // Whether games are kept at all: a history file is named and the build keeps one.
    [[nodiscard]] bool Enabled() const;
    [[nodiscard]] const std::string& File() const { return options_.file; }

    // Opens the history for keeping, on its own thread; once the window is on screen.
    void Start();
    // The window read this statistics file with success: it is kept once it has settled,
    // while keeping is on.
    void FileRead(const std::string& fullName);
    void SetKeeping(bool keep);
    // Every statistics file of the game folder is kept, whatever the window shows: those
    // there now that are not kept yet, and each one written there later.
    void WatchGameFolder(const std::string& folder);

    // The history windows, one of each, raised when open.
    void ShowGames();
    void ShowPlayers();
    // The story of the game that the kept file `id` belongs to, in its window.
    void ShowStory(std::int64_t id);
    // The same for the game on screen: the kept game chosen last in Games when `keptGame`,
    // else the kept file with the bytes of the file `fullName`; when it is not kept,
    // gameUnreadable says so.
    void ShowStoryOf(bool keptGame, const std::string& fullName);
    // Keeps the statistics files of the folder and its subfolders, with a progress dialog.
    void Import(const std::string& folder);
    [[nodiscard]] bool Importing() const;
    // The progress dialog of the last import, until it is closed.
    [[nodiscard]] ImportDialog* ImportProgress() const;

    void CloseWindows();

    // History > Check History...: checks the history off the window's thread, tells whether
    // it is sound and offers to repair it when it is damaged; not while an import runs.
    void CheckHistory();
    [[nodiscard]] bool Checking() const;

    // The keeper's hold on the history file now; from any thread.
    [[nodiscard]] KeeperHold KeeperHolds() const;

  signals:
    // A kept game was chosen in the Games window: its bytes, its name and its modification
    // time in seconds since 1970 UTC.
    void gameChosen(const QByteArray& bytes, const QString& name, qint64 modified);
    // A chosen game could not be read from the history.
    void gameUnreadable(const QString& why);
    // Games are not being kept, and why; for a damaged history, `damage` says how in
    // SQLite's words (empty otherwise).
    void fault(const QString& why, const QString& damage);
    // An import has ended, however.
    void importEnded();
    // What Check History found, or its repair did, for the user; `good` for good news.
    void told(const QString& text, bool good);
    // Check History repairs the history: until checkEnded, nothing may open it.
    void repairStarted();
    // Check History is over, with a repair or without.
    void checkEnded();
    // The keeper's look at a file (its full name, and the digest of the bytes it read, empty
    // when it read none) has ended so.
    void looked(const QString& name, const QString& digest, tolvan::window::LookEnd end);

  private:
    class Parts;

    HistoryOptions options_;
    const platform::AllFiles& files_;
    QWidget* window_;
    std::unique_ptr<Parts> parts_;
    std::int64_t chosen_ = 0;  // the kept file chosen last in Games
};

}  // namespace tolvan::window
