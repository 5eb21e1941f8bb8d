#include "window_parts/window_geometry.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace tolvan::window {

namespace {

QString GeometryKey(const QString& key) {
    return key + QStringLiteral("/geometry");
}

// The screen the window is on, or would be on where it is placed.
const QScreen* ScreenOf(const QWidget& window) {
    if (const QScreen* at = QGuiApplication::screenAt(window.geometry().center())) return at;
    if (window.screen() != nullptr) return window.screen();
    return QGuiApplication::primaryScreen();
}

// The frame the window manager draws round the window: the real one once the window is shown,
// else room for a title bar and thin borders.
QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    if (window.isVisible() && frame != inner) {
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    }
    const int line = QFontMetrics(window.font()).height();
    return {line / 3, 2 * line, line / 3, line / 3};
}

}  // namespace

void KeepInsideScreen(QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry().marginsRemoved(FrameOf(window));
    if (room.isEmpty()) return;
    const QRect now = window.geometry();
    const QSize size = now.size().boundedTo(room.size()).expandedTo(window.minimumSize());
    // Where even the smallest window is too large, its top left stays in view, title bar and
    // all.
    const int x = std::max(room.left(), std::min(now.left(), room.right() + 1 - size.width()));
    const int y = std::max(room.top(), std::min(now.top(), room.bottom() + 1 - size.height()));
    const QRect fitted(QPoint(x, y), size);
    if (fitted != now) window.setGeometry(fitted);
}

void RestoreGeometry(QWidget& window, const QString& key, QSize size) {
    const QSettings settings;
    const QByteArray kept = settings.value(GeometryKey(key)).toByteArray();
    if (!kept.isEmpty() && window.restoreGeometry(kept)) {
        KeepInsideScreen(window);
        return;
    }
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
