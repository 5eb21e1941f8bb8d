#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/console_text.h"
#include "platform/windows_api.h"

namespace tolvan::platform {

namespace {

// The console the stream writes into, or null when it writes into a file or a pipe.
HANDLE ConsoleOf(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0) return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

}  // namespace

bool IsTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

// A console of Windows 10 erases with ESC [ K once its virtual-terminal mode is on, but older
// consoles refuse the mode, and Wine's takes it and still shows the sequence's characters:
// spaces erase the line in every console, and leave its mode as the user had it.
bool TakesTerminalSequences(std::FILE*) {
    return false;
}

void BinaryStandardStreams() {
    for (std::FILE* stream : {stdout, stderr}) {
        // A stream tied to no output has a negative descriptor, which _setmode must not get.
        if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
    }
}

// A console shows bytes in its code page (437 and the like), where UTF-8 comes out garbled;
// redirected, the output stays the UTF-8 bytes that scripts and the tests compare.
void WriteText(std::FILE* stream, std::string_view text) {
    const HANDLE console = ConsoleOf(stream);
    if (console == nullptr) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
        return;
    }
    std::fflush(stream);  // what the stream holds still goes first
    // Each stream keeps the start of a character that its last piece cut off.
    static std::map<std::FILE*, ConsoleText> pieces;
    const std::u16string wide = pieces[stream].Take(text);
    // In parts of a size every console takes, never between the two halves of a pair.
    constexpr std::size_t kPart = 8192;
    std::size_t at = 0;
    while (at < wide.size()) {
        std::size_t count = std::min(wide.size() - at, kPart);
        if (count > 1 && at + count < wide.size() && wide[at + count - 1] >= 0xD800 &&
            wide[at + count - 1] <= 0xDBFF) {
            --count;
        }
        DWORD written = 0;
        if (!::WriteConsoleW(console, reinterpret_cast<const wchar_t*>(wide.data() + at),
                             static_cast<DWORD>(count), &written, nullptr) ||
            written == 0) {
            return;
        }
        at += written;
    }
}

}  // namespace tolvan::platform
