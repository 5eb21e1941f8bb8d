#include "window/keeper_link.h"

#include <QMetaObject>
#include <utility>

#include "window/game_history.h"
#include "window/preferences.h"
#include "window_parts/filled_text.h"

namespace tolvan::window {

KeeperLink::KeeperLink(GameHistory& history, Report report, QObject* parent)
    : QObject(parent), history_(history), report_(std::move(report)) {
    history_.SetKeeping(Keeping());
    connect(&history_, &GameHistory::fault, this, &KeeperLink::Fault);
}

void KeeperLink::StartOnce() {
    if (started_) return;
    started_ = true;
    QMetaObject::invokeMethod(&history_, &GameHistory::Start, Qt::QueuedConnection);
}

void KeeperLink::FileRead(const std::string& fullName) {
    history_.FileRead(fullName);
}

void KeeperLink::WatchGameFolder(const std::string& folder) {
    history_.WatchGameFolder(folder);
}

bool KeeperLink::Keeping() {
    return KeepHistoryPreference();
}

void KeeperLink::SetKeeping(bool keep, const std::string& onScreen) {
    // Keeping is switched on before the file is handed over, so the file on screen reaches a
    // history already told to keep.
    SetKeepHistoryPreference(keep);
    history_.SetKeeping(keep);
    if (keep && !onScreen.empty()) history_.FileRead(onScreen);
}

void KeeperLink::Fault(const QString& why, const QString& damage) {
    // One message a run: the history stays as it is, and the window goes on without it.
    if (faultShown_) return;
    faultShown_ = true;
    platform::Message message{
        Filled(tr("Games are not being kept in the history of games.\r\n%1"), {why.toStdString()}),
        Filled(tr("History of Games"))};
    // A damaged history is the player's to repair, in the window; SQLite's words are for
    // those who want them.
    if (!damage.isEmpty()) {
        message.text = Filled(tr("Games are not being kept in the history of games.\r\n%1 is "
                                 "damaged.\r\nChoose History > Check History... to repair it.\r\n"
                                 "Every game that can still be read is kept."),
                              {history_.File()});
        message.details = damage.toStdString();
    }
    report_(std::move(message));
}

}  // namespace tolvan::window
