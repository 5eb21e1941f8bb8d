/*
 * Reads and writes the keep-history switch through a QSettings made anew for each call, so the
 * application's names must be set first.
 */
#include "window/preferences.h"

#include <QSettings>

namespace tolvan::window {

namespace {

QString KeepHistoryKey() {
    return QStringLiteral("history/keep");
}

}  // namespace

bool KeepHistoryPreference() {
    return QSettings().value(KeepHistoryKey(), true).toBool();
}

void SetKeepHistoryPreference(bool keep) {
    QSettings().setValue(KeepHistoryKey(), keep);
}

QString PreferencesFile() {
    return QSettings().fileName();
}

}  // namespace tolvan::window
