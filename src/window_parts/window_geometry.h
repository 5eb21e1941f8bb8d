#pragma once

// Where a top-level window was and how large, kept in the platform's settings store (QSettings
// of the application's organisation and name) under a key of its own, and brought back inside
// the screen: a place kept on a larger screen, or at another scale, never lies off this one.

#include <QSize>
#include <QString>

class QWidget;

namespace tolvan::window {

// Puts the window where it was when it was last closed, fitted inside the screen. The first
// time, or when what was kept cannot be used, it gets `size`, held inside the screen it is on.
void RestoreGeometry(QWidget& window, const QString& key, QSize size);

void SaveGeometry(const QWidget& window, const QString& key);

// Makes the window, with its frame, no larger than the room its screen leaves it, and moves it
// wholly into that room. Once shown its frame is known; before, room is left for a usual one.
void KeepInsideScreen(QWidget& window);

}  // namespace tolvan::window
