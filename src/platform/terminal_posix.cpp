#include "platform/terminal.h"

#include <unistd.h>

namespace tolvan::platform {

bool IsTerminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) != 0;
}

bool TakesTerminalSequences(std::FILE* stream) {
    return IsTerminal(stream);
}

void BinaryStandardStreams() {}

// A terminal here takes UTF-8 as it is.
void WriteText(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace tolvan::platform
