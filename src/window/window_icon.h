#pragma once

#include <QIcon>

namespace tolvan::window {

// The program's icon in the sizes a title bar and a task bar use; the desktop entry points
// the desktop at the larger ones.
[[nodiscard]] QIcon WindowIcon();

}  // namespace tolvan::window
