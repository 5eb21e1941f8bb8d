#pragma once

// The shown names a typed part of a name stands for in the Games filter: every name, as it
// shows after joining, that holds the typed text, without regard to case in any script. SQLite's
// NOCASE folds A to Z alone, so the names are folded here, once each, with Unicode's case folding,
// and the history is asked for the games of the names found.

#include <QString>
#include <string>
#include <vector>

#include "history/history_types.h"

namespace tolvan::window {

class NameFinder {
  public:
    // The names of the kept games, each with the name it shows as.
    void SetNames(const std::vector<history::NameShown>& names);

    // The shown names that `typed` (blanks round it set aside) is part of, each once, in no
    // order; none for a text that is part of no name.
    [[nodiscard]] std::vector<std::string> Find(const QString& typed) const;

    // A text as the finder compares it: case folded, composed characters composed alike.
    [[nodiscard]] static QString Folded(const QString& text);

  private:
    std::vector<std::string> shown_;  // each once
    std::vector<QString> folded_;     // of each of them
};

}  // namespace tolvan::window
