#pragma once

// Where each system keeps the program's arguments; its answer is in a file of its own.

#include <string>
#include <vector>

namespace tolvan::platform {

// The arguments as UTF-8 from the system itself, the program's name first; empty where main()'s
// own are UTF-8 already, or when the system cannot give them.
[[nodiscard]] std::vector<std::string> SystemArguments();

}  // namespace tolvan::platform
