#include <fontconfig/fontconfig.h>

#include "platform/font_warm_up.h"

namespace tolvan::platform {

// Fontconfig parses its configuration files and font caches once per process, a tenth of a
// second's work on a slow disk; Qt's font database asks for it when the first text is shaped.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    Wait();
}

void FontWarmUp::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tolvan::platform
