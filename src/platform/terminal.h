#pragma once

#include <cstdio>
#include <string_view>

namespace tolvan::platform {

// True when the stream is a terminal that a person watches, not a file or a pipe.
[[nodiscard]] bool IsTerminal(std::FILE* stream);

// True when the terminal behind the stream takes the sequence that erases a line (ESC [ K), so
// that a progress line may be erased with it: a terminal elsewhere does; on Windows none is
// trusted to, and a line is erased with spaces.
[[nodiscard]] bool TakesTerminalSequences(std::FILE* stream);

// Standard output and error written as they are, so the same bytes come out on every
// platform: rows and messages end in LF alone (Windows would add a CR before each).
void BinaryStandardStreams();

// Writes the text to the stream at once. A console of Windows is given it as UTF-16, which it
// shows whatever its code page; a file, a pipe and every stream elsewhere get the UTF-8 bytes
// as they are.
void WriteText(std::FILE* stream, std::string_view text);

}  // namespace tolvan::platform
