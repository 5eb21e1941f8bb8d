/*
 * Cleans a typed answer in one pass over its bytes; the folder variant tests for quotes only on
 * the cleaned line.
 */
#include "settings/typed_answer.h"

namespace tolvan::settings {

std::string OneLineAnswer(std::string_view answer) {
    std::string line;
    line.reserve(answer.size());
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the test below 0x20 and
        // turn UTF-8 letters into spaces.
        const auto byte = static_cast<unsigned char>(answer[i]);
        if (byte < 0x20 || byte == 0x7F) {
            line.push_back(' ');
        } else if (byte == 0xC2 && i + 1 < answer.size() &&
                   static_cast<unsigned char>(answer[i + 1]) <= 0x9F &&
                   static_cast<unsigned char>(answer[i + 1]) >= 0x80) {
            line.push_back(' ');  // one character, two bytes
            ++i;
        } else {
            line.push_back(answer[i]);
        }
    }
    return line;
}

std::string FolderAnswer(std::string_view answer, bool namesCanHoldQuotes) {
    std::string line = OneLineAnswer(answer);
    // The size test keeps a lone quote, which is both front and back, as typed.
    if (!namesCanHoldQuotes && line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        line = line.substr(1, line.size() - 2);
    }
    return line;
}

}  // namespace tolvan::settings
