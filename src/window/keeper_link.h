#pragma once

// The main window's link to the keeper of games: when the keeper starts, which files it is
// given, whether keeping is on (a preference of the user's), and the one message a run about a
// history that cannot keep games.

#include <QObject>
#include <functional>
#include <string>

#include "platform/toolkit.h"

namespace tolvan::window {

class GameHistory;

class KeeperLink final : public QObject {
    Q_OBJECT

  public:
    // Shows a message once the window is free to.
    using Report = std::function<void(platform::Message message)>;

    // `history` outlives the link. Keeping starts as the preference says.
    KeeperLink(GameHistory& history, Report report, QObject* parent = nullptr);

    // Starts the keeper, once a run; the call is queued, so the paint of the first table
    // comes before it.
    void StartOnce();

    // The window read this statistics file with success.
    void FileRead(const std::string& fullName);

    // The game folder (FilePath) at start-up and whenever Setup names another: its statistics
    // files are kept, whatever the window shows.
    void WatchGameFolder(const std::string& folder);

    // Whether keeping is on, as the user last chose.
    [[nodiscard]] static bool Keeping();
    // Keeping turned on or off, and remembered for the next runs; turned on again, the file
    // on screen (its full name, empty for none) is kept as any file read.
    void SetKeeping(bool keep, const std::string& onScreen);

  private:
    void Fault(const QString& why, const QString& damage);

    GameHistory& history_;
    Report report_;
    bool started_ = false;
    bool faultShown_ = false;
};

}  // namespace tolvan::window
