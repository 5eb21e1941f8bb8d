#include "platform/font_warm_up.h"

namespace tolvan::platform {

// The system's own font list is read by the toolkit as it starts: nothing to start early.
FontWarmUp::FontWarmUp() = default;

FontWarmUp::~FontWarmUp() = default;

void FontWarmUp::Wait() {}

}  // namespace tolvan::platform
