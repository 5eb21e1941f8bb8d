/*
 * Passes the window's file, folder and keeping requests on to the history of games. The
 * constructor applies the stored preference and connects the fault signal before StartOnce can
 * start the history. Two flags limit the start and the fault message to one per link.
 */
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

void KeeperLink::Fault(const QString& why) {
    // One message a run: the history stays as it is, and the window goes on without it.
    if (faultShown_) return;
    faultShown_ = true;
    report_(
        Filled(tr("Games are not being kept in the history of games.\r\n%1"), {why.toStdString()}),
        Filled(tr("History of Games")));
}

}  // namespace tolvan::window
