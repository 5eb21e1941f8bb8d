#pragma once

// What the keeper of games tells of its work: how its look at a statistics file ended, and
// whether it holds the history open.

namespace tolvan::window {

// How the keeper's look at one file ended; a file still settling has no end yet.
enum class LookEnd {
    Kept,          // added to the history now
    KeptBefore,    // its bytes are kept already
    NoStatistics,  // the reader finds no player in it: nothing to keep
    Unreadable,    // gone, or no file that can be kept
    KeepingOff,    // keeping is off
    Locked,        // another program holds the history locked: tried again shortly
    // The history cannot take it now (it cannot be opened or written, or it is being
    // repaired): tried again until it is kept or the file is replaced.
    Later,
};

// The keeper's hold on the history file.
enum class KeeperHold {
    NotStarted,  // the keeper has not started: nothing is opened
    Closed,      // no connection is open; the next file to keep opens one
    Open,        // a connection is open
    LetGo,       // closed for a repair, and none is opened until the repair has ended
};

}  // namespace tolvan::window
