#pragma once

// The story of a kept game as --story prints it.

#include <string>

#include "history/story.h"

namespace tolvan::app {

// A heading row, then one row per snapshot and player: time, snapshot, player, race, fate,
// current RU and the fleet by class group. A Missing snapshot's rows leave the figures empty.
[[nodiscard]] std::string StoryCsv(const history::Story& story);

}  // namespace tolvan::app
