/*
 * Fills markers in one pass over the UTF-8 bytes, writing to a separate string, so inserted text
 * is never searched for markers.
 */
#include "window_parts/filled_text.h"

#include <QByteArray>
#include <cstddef>

namespace tolvan::window {

std::string Filled(const QString& translated, std::initializer_list<std::string_view> args) {
    const QByteArray utf8 = translated.toUtf8();
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // "%2" gives index 1: with two arguments the second goes in, with one the marker is
            // copied unchanged.
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size()) {
                filled.append(*(args.begin() + n));
                ++i;
                continue;
            }
        }
        filled.push_back(text[i]);
    }
    return filled;
}

}  // namespace tolvan::window
