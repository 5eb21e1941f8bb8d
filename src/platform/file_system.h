#pragma once

// The file operations the program needs, as a small interface: the core receives it, the
// window passes the local file system, and tests pass a fake.

#include <string>
#include <vector>

namespace tolvan::platform {

struct ReadOutcome {
    std::string text;   // UTF-8; on a failure, what could be read before it
    bool ok = false;    // false when the file could not be opened or read to its end
    std::string error;  // why, for the command line
};

struct WriteOutcome {
    bool ok = false;
    std::string error;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True for a regular file (or a link to one), never for a folder; false also for a name
    // the file system rejects.
    [[nodiscard]] virtual bool Exists(const std::string& name) const = 0;

    // Names, without folder, of the folder's files whose names end in ".txt" in any case.
    [[nodiscard]] virtual std::vector<std::string> ListTxt(const std::string& folder) const = 0;

    // The whole file as UTF-8: kept as is when it is valid UTF-8, else read as Windows-1252.
    [[nodiscard]] virtual ReadOutcome ReadText(const std::string& name) const = 0;

    // Creates or replaces the file atomically; each line ends with CR LF.
    [[nodiscard]] virtual WriteOutcome WriteLines(const std::string& name,
                                                  const std::vector<std::string>& lines) const = 0;
};

}  // namespace tolvan::platform
