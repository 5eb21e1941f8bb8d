#pragma once

#include <QIcon>

namespace tolvan::window {

// The program's icon in the sizes the desktop may ask for.
[[nodiscard]] QIcon WindowIcon();

}  // namespace tolvan::window
