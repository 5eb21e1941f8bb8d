/*
 * Asks isatty about the stream's descriptor; POSIX streams need no binary switch.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace tolvan::platform {

bool IsTerminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) != 0;
}

void BinaryStandardStreams() {}

}  // namespace tolvan::platform
