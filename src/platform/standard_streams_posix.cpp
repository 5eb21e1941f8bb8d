#include "platform/standard_streams.h"

namespace tolvan::platform {

// A program has its streams from its start, with lines that end in LF.
StandardStreams PrepareStandardStreams() {
    return {};
}

}  // namespace tolvan::platform
