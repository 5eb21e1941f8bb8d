#pragma once

// The file operations the program needs, as a small interface: the core receives it, the
// window passes the local file system, and tests pass a fake.

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The largest file ReadBytes reads. No statistics file comes near it (they are a few kB), so
// a larger one is no statistics file, and its bytes are never held.
inline constexpr std::int64_t kLargestBytesRead = std::int64_t{4} << 20;

// Why ReadBytes passed a file over without reading it.
enum class Refusal {
    None,
    NotRegular,  // a device, a pipe, a socket: never opened for reading
    TooLarge,    // above kLargestBytesRead
};

struct BytesOutcome {
    std::string bytes;  // the file's own bytes, undecoded
    bool ok = false;    // false when the file could not be opened or read to its end
    std::string error;  // why
    std::optional<std::int64_t> modified;  // as ModifiedTime gives it, when it is known
    Refusal refused = Refusal::None;       // when not ok: passed over for this reason
};

// Told of the text files of a folder and of all its subfolders as a walk finds them.
class TreeSink {
  public:
    virtual ~TreeSink() = default;

    // A text file, by its full name (the folder joined to its name); false stops the walk.
    virtual bool File(const std::string& name) = 0;

    // "name: why" of a folder that could not be read; the walk goes on with the others.
    virtual void Unreadable(std::string what) = 0;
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
    // it. This one hands over the whole text of ReadText, already UTF-8, as one piece; a file
    // system that can read a file piece by piece does so instead.
    [[nodiscard]] virtual StreamOutcome StreamLines(const std::string& name, LineSink& sink) const {
        ReadOutcome read = ReadText(name);
        if (!read.text.empty()) sink.Lines(read.text);
        return {read.ok, std::move(read.error)};
    }

    // Creates or replaces the file with exactly these bytes, atomically: a failure leaves the
    // old file as it was and nothing beside it.
    [[nodiscard]] virtual WriteOutcome WriteBytes(const std::string& name,
                                                  std::string_view bytes) const = 0;

    // WriteBytes of the lines, each ended with CR LF.
    [[nodiscard]] WriteOutcome WriteLines(const std::string& name,
                                          const std::vector<std::string>& lines) const {
        std::size_t size = 0;
        for (const std::string& line : lines) size += line.size() + 2;
        std::string bytes;
        bytes.reserve(size);
        for (const std::string& line : lines) {
            bytes += line;
            bytes += "\r\n";
        }
        return WriteBytes(name, bytes);
    }

    // The operations below serve the history of games. A file system that has no use for
    // them (the fakes of the core's tests) keeps these answers, which say so.

    // The whole file as it is on disk: only a regular file (or a link to one) of at most
    // kLargestBytesRead bytes; any other is refused with the reason, and never read whole.
    [[nodiscard]] virtual BytesOutcome ReadBytes(const std::string& name) const {
        return {{}, false, "reading bytes is not supported here: " + name, std::nullopt, {}};
    }

    // When the file was last changed, in seconds since 1970-01-01 UTC; none when that cannot
    // be known.
    [[nodiscard]] virtual std::optional<std::int64_t> ModifiedTime(const std::string&) const {
        return std::nullopt;
    }

    // True for a folder (or a link to one).
    [[nodiscard]] virtual bool IsFolder(const std::string&) const { return false; }

    // Every file below `folder`, in it and in all its subfolders, whose name ends in ".txt"
    // in any case (a pipe or a device of such a name too, which ReadBytes refuses), handed to
    // `sink` as it is found: each folder's names in order, a subfolder's files where its name
    // comes. Links to folders are not followed, so a loop of links ends.
    virtual void WalkTxtTree(const std::string& folder, TreeSink& sink) const {
        sink.Unreadable(folder + ": listing folders is not supported here");
    }

    // Creates the folder and the folders above it that are missing.
    [[nodiscard]] virtual WriteOutcome CreateFolders(const std::string& folder) const {
        return {false, "creating folders is not supported here: " + folder};
    }

    // Gives the file `from` the new name `to` in one step; `to` must not exist yet.
    [[nodiscard]] virtual WriteOutcome MoveFile(const std::string& from,
                                                const std::string& /*to*/) const {
        return {false, "moving files is not supported here: " + from};
    }
};

}  // namespace tolvan::platform
