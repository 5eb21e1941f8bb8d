/*
 * Tests for a terminal and makes standard output binary through the C runtime.
 */
#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>

#include <initializer_list>

namespace tolvan::platform {

bool IsTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

void BinaryStandardStreams() {
    for (std::FILE* stream : {stdout, stderr}) {
        // A stream tied to no output has a negative descriptor, which _setmode must not get.
        if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
    }
}

}  // namespace tolvan::platform
