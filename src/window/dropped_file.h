#pragma once

// What a drag brings: the window opens a dropped statistics file.

#include <optional>
#include <string>

class QMimeData;

namespace tolvan::window {

// The full name, in the platform's own separators, of the first local file among the dragged
// URLs; no value when the drag holds none (text, web links or nothing at all).
[[nodiscard]] std::optional<std::string> DroppedFile(const QMimeData* mime);

}  // namespace tolvan::window
