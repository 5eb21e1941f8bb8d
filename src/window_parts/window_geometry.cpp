#include "window_parts/window_geometry.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace tolvan::window {

namespace {

QString GeometryKey(const QString& key) {
    return key + QStringLiteral("/geometry");
}

}  // namespace

void RestoreGeometry(QWidget& window, const QString& key, QSize size) {
    const QSettings settings;
    const QByteArray kept = settings.value(GeometryKey(key)).toByteArray();
    if (!kept.isEmpty() && window.restoreGeometry(kept)) return;
    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // A frame and a task bar take some room as well.
        const QSize room = screen->availableSize() * 9 / 10;
        size = size.boundedTo(room);
    }
    window.resize(size);
}

void SaveGeometry(const QWidget& window, const QString& key) {
    QSettings settings;
    settings.setValue(GeometryKey(key), window.saveGeometry());
}

}  // namespace tolvan::window
