#pragma once

#include <QIcon>

namespace tolvan::window {

// The program's icon, from the same images that are installed for the desktop entry: every
// size, so a title bar, a task bar and a window switcher each get a sharp one.
[[nodiscard]] QIcon WindowIcon();

}  // namespace tolvan::window
