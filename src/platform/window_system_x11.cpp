// Linux and the other X11 and Wayland systems: Qt connects to the display that DISPLAY or
// WAYLAND_DISPLAY names, or to Wayland's default socket.

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <cstring>

#include "platform/window_system.h"

namespace tolvan::platform {

namespace {

// The platform a "-platform NAME" or "-platform=NAME" argument asks for, as Qt reads them.
bool PlatformNamedOnCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-') ++arg;
        if (std::strcmp(arg, "-platform") == 0 && i + 1 < argc) return true;
        if (std::strncmp(arg, "-platform=", 10) == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> MissingWindowSystem(int argc, char** argv) {
    // A platform chosen by hand (offscreen, vnc, eglfs...) is Qt's to check.
    if (PlatformNamedOnCommandLine(argc, argv) || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return std::nullopt;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/wayland-0")))
        return std::nullopt;
    return std::string(
        "no display to show the window on (DISPLAY is not set); the command-line modes need "
        "none (see --help)");
}

}  // namespace tolvan::platform
