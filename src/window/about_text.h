#pragma once

// The text of Help > About: the program, its version, its licence, and where it keeps what
// it writes.

#include <string>

namespace tolvan::window {

struct AboutFacts {
    std::string version;          // the program's version, "1.2.0"
    std::string historyFile;      // the history database; empty when games are not kept
    std::string settingsFile;     // TolvanV.ini, as an absolute name
    std::string preferencesFile;  // the platform's settings store
};

// The program's version as the build gives it.
[[nodiscard]] std::string ProgramVersion();

// Lines break with CR LF, as every text the window hands to the toolkit.
[[nodiscard]] std::string AboutText(const AboutFacts& facts);

}  // namespace tolvan::window
