#pragma once

// Where a top-level window was and how large, kept in the platform's settings store (QSettings
// of the application's organisation and name) under a key of its own.

#include <QSize>
#include <QString>

class QWidget;

namespace tolvan::window {

// Puts the window where it was when it was last closed. The first time, or when what was kept
// cannot be used, it gets `size`, held inside the screen it is on.
void RestoreGeometry(QWidget& window, const QString& key, QSize size);

void SaveGeometry(const QWidget& window, const QString& key);

}  // namespace tolvan::window
