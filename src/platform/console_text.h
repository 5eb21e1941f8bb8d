#pragma once

// The program's UTF-8 as a console of Windows takes it: UTF-16, which it shows whatever its
// code page. Text reaches the console in pieces, and a piece may end inside a character.

#include <string>
#include <string_view>

namespace tolvan::platform {

class ConsoleText {
  public:
    // The UTF-16 of the bytes held back before and then `bytes`. A character cut off at the
    // end is held back for the next piece; bytes that are no UTF-8 (a name's bytes as the file
    // system gave them) become U+FFFD, one for each longest start of a character.
    [[nodiscard]] std::u16string Take(std::string_view bytes);

  private:
    std::string held_;
};

}  // namespace tolvan::platform
