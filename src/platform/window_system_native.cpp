// Windows and macOS: the window system is always there for a desktop program.

#include "platform/window_system.h"

namespace tolvan::platform {

std::optional<std::string> MissingWindowSystem(int, char**) {
    return std::nullopt;
}

}  // namespace tolvan::platform
