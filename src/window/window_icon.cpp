#include "window/window_icon.h"

#include <array>

// The icon images are compiled into the window library; a static library must register them
// by hand, and the macro has to stand outside any namespace.
static void RegisterWindowIcons() {
    Q_INIT_RESOURCE(window_icons);
}

namespace tolvan::window {

QIcon WindowIcon() {
    static const bool registered = (RegisterWindowIcons(), true);
    (void)registered;
    QIcon icon;
    for (const int size : std::array{16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/tolvan-viewer-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace tolvan::window
