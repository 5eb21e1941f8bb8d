#pragma once

#include <cstdio>
#include <string_view>

#include "app/command_line.h"
#include "platform/history_files.h"

namespace tolvan::app {

struct Streams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool progress = false;  // show --import's progress on `err` (a terminal someone watches)
};

// Writes the text to the stream at once, so output and messages come in the order made.
void Write(std::FILE* stream, std::string_view text);

// Runs one of the modes that need no window (every action but OpenWindow) and returns the
// exit status. Both programs run their command lines through here, so their output is the
// same byte for byte.
[[nodiscard]] int RunMode(const CommandLine& command, const Program& program,
                          const platform::AllFiles& files, const Streams& streams);

}  // namespace tolvan::app
