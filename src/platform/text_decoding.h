#pragma once

#include <string>
#include <string_view>

namespace tolvan::platform {

[[nodiscard]] bool IsValidUtf8(std::string_view bytes);

// Every byte read as Windows-1252 and written as UTF-8. The five bytes that code page leaves
// undefined become the control characters of the same number, as Windows itself maps them.
[[nodiscard]] std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-16 bytes, of the given byte order, as UTF-8. A surrogate without its partner, and an odd
// byte at the end, become U+FFFD, so any bytes give valid UTF-8.
[[nodiscard]] std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Bytes of a statistics file as the program's UTF-8: valid UTF-8 is kept; anything else is
// read as Windows-1252, the code page of the game's own platform.
[[nodiscard]] std::string DecodeText(std::string bytes);
// The same, appended to `out`: for many short texts, such as a long list's file names.
void AppendDecodedText(std::string& out, std::string_view bytes);

// The same for a text file that a player may have saved with Notepad as "Unicode": one that
// starts with a UTF-16 byte order mark (FF FE or FE FF) is read as UTF-16, the mark included.
[[nodiscard]] std::string DecodeTextWithMark(std::string bytes);

}  // namespace tolvan::platform
