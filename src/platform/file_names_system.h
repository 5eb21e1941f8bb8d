#pragma once

// What the names of this system look like; each system's answers are in a file of their own.

namespace tolvan::platform {

// True where an absolute name may begin with a drive ("C:/"), as on Windows.
[[nodiscard]] bool NamesHaveDrives();

}  // namespace tolvan::platform
