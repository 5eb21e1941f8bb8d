#include "platform/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>

#include "platform/windows_api.h"

namespace tolvan::platform {

namespace {

// A handle that a console program has, or that a redirection gave a window program.
bool Usable(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A new stream on the console the program is attached to, or null without one: the C
// runtime cannot reopen a stream that a window program started without. Binary, as
// BinaryStandardStreams makes stdout and stderr.
std::FILE* ConsoleStream() {
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return nullptr;
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(console), _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(console);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (stream == nullptr) _close(fd);
    return stream;
}

}  // namespace

StandardStreams PrepareStandardStreams() {
    StandardStreams streams;
    const bool out = Usable(STD_OUTPUT_HANDLE);
    const bool err = Usable(STD_ERROR_HANDLE);
    // Windows gives a window program no console; Wine gives it its parent's, which makes
    // attaching fail as done already.
    if ((!out || !err) &&
        (::AttachConsole(ATTACH_PARENT_PROCESS) || ::GetLastError() == ERROR_ACCESS_DENIED)) {
        if (!out) {
            if (std::FILE* console = ConsoleStream()) streams.out = console;
        }
        if (!err) {
            if (std::FILE* console = ConsoleStream()) streams.err = console;
        }
    }
    return streams;
}

}  // namespace tolvan::platform
