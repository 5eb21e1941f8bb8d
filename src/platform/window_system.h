#pragma once

// Whether the window can be shown at all. Without a window system to reach, Qt prints four
// lines and aborts; the program says why in one line and ends with status 1 instead.

#include <optional>
#include <string>

namespace tolvan::platform {

// Why no window system can be reached, as Qt would choose one for this command line and
// environment; none when one may be there. Asked before the application is made.
[[nodiscard]] std::optional<std::string> MissingWindowSystem(int argc, char** argv);

// Made around the making of the application: if Qt still finds no window system it can use,
// its messages are held back, the reason goes to standard error as one line after `program`
// and ": ", and the program ends with status 1.
class WindowSystemGuard {
  public:
    explicit WindowSystemGuard(std::string program);
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};

}  // namespace tolvan::platform
