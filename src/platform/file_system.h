#pragma once

// The operations on the statistics and settings files, as a small interface: the core
// receives it, the programs pass the local file system, and tests pass a fake. The history's
// own operations are HistoryFiles (history_files.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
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

// Takes a text file in pieces of whole lines, for readers that need not hold all of it.
class LineSink {
  public:
    virtual ~LineSink() = default;

    // The next lines of the file with their line breaks; only the last piece may end without
    // one. The bytes are the file's own, not yet decoded.
    virtual void Lines(std::string_view bytes) = 0;

    // Called once after the last piece when the file's bytes were not valid UTF-8: every text
    // kept from them must go through `toUtf8`, which reads each byte as Windows-1252. It keeps
    // ASCII as it is and turns every other byte into non-ASCII bytes, so a reader that cuts
    // only at ASCII bytes may decode what it kept afterwards instead of the whole file.
    virtual void NotUtf8(std::string (&toUtf8)(std::string_view)) = 0;
};

struct StreamOutcome {
    bool ok = false;    // false when the file could not be opened or read to its end
    std::string error;  // why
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

    // The file's lines handed to `sink` piece by piece; on a failure, the pieces read before
    // it. A file system that reads files only whole hands over ReadText's text, already
    // UTF-8, as one piece (StreamWholeText).
    [[nodiscard]] virtual StreamOutcome StreamLines(const std::string& name,
                                                    LineSink& sink) const = 0;

    // Creates or replaces the file with exactly these bytes, atomically: a failure leaves the
    // old file as it was and nothing beside it.
    [[nodiscard]] virtual WriteOutcome WriteBytes(const std::string& name,
                                                  std::string_view bytes) const = 0;
};

// StreamLines of a file read whole: ReadText's text as one piece.
[[nodiscard]] inline StreamOutcome StreamWholeText(const FileSystem& files, const std::string& name,
                                                   LineSink& sink) {
    ReadOutcome read = files.ReadText(name);
    if (!read.text.empty()) sink.Lines(read.text);
    return {read.ok, std::move(read.error)};
}

// WriteBytes of the lines, each ended with CR LF.
[[nodiscard]] inline WriteOutcome WriteLines(const FileSystem& files, const std::string& name,
                                             const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return files.WriteBytes(name, bytes);
}

}  // namespace tolvan::platform
