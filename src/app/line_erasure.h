#pragma once

// How --import takes its progress line back from a terminal before its closing line.

#include <cstddef>
#include <string>

namespace tolvan::app {

// What takes back a line of `shown` characters so that the next line starts clean at its
// start: the sequence that erases the rest of the line (ESC [ K) where the terminal takes it,
// else spaces over the line; both after a carriage return. A terminal that takes no sequences
// would show the sequence itself.
[[nodiscard]] std::string LineErasure(bool terminalSequences, std::size_t shown);

}  // namespace tolvan::app
