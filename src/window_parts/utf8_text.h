#pragma once

// The program's texts are UTF-8 in std::string; Qt holds them as UTF-16.

#include <QString>
#include <string>

namespace tolvan::window {

[[nodiscard]] inline QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tolvan::window
