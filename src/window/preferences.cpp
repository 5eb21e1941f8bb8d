/*
 * Reads and writes one stored setting and words the store's location for display. Each access
 * makes its own QSettings from the application's organisation and name, so both must be set before
 * the first call.
 */
#include "window/preferences.h"

#include <QCoreApplication>
#include <QDir>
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
    return ShownPreferencesPlace(QSettings().fileName(), QCoreApplication::applicationName());
}

QString ShownPreferencesPlace(const QString& storeName, const QString& application) {
    if (!storeName.startsWith(QStringLiteral("\\HKEY_")))
        return QDir::toNativeSeparators(storeName);
    QString key = storeName.mid(1);
    const QString own = QLatin1Char('\\') + application;
    // The backslash is part of the match, so "App" is not cut from a key ending in "\MyApp".
    if (!application.isEmpty() && key.endsWith(own)) key.chop(own.size());
    return key;
}

}  // namespace tolvan::window
