#pragma once

// What the players' list and chart call the five figures.

#include <QString>

#include "history/figures.h"

namespace tolvan::window {

// "RU collected", "RU total", "Ships acquired", "Ships killed", "Ships lost".
[[nodiscard]] QString FigureName(history::Figure figure);

}  // namespace tolvan::window
