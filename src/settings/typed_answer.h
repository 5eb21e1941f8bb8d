#pragma once

// Answers typed into the input boxes, before they are used or stored. The settings file keeps
// one value per line, so a line break pasted into an answer would split a "MAP:" line, or even
// start a "PATH:" line of its own.

#include <string>
#include <string_view>

namespace tolvan::settings {

// The answer with every control character replaced by a space: the C0 bytes 0x00 to 0x1F,
// DEL 0x7F, and the C1 code points U+0080 to U+009F written as UTF-8. The rest stays as typed.
[[nodiscard]] std::string OneLineAnswer(std::string_view answer);

// A folder typed into Setup: OneLineAnswer, and where file names cannot hold '"' (Windows; the
// window passes platform::NamesCanHoldQuotes()), one pair of quotes around the whole answer
// taken off, as Explorer's "Copy as path" puts them. Elsewhere a quote is part of the name.
[[nodiscard]] std::string FolderAnswer(std::string_view answer, bool namesCanHoldQuotes);

}  // namespace tolvan::settings
