#pragma once

// The file operations of the history of games: its database's file and folder, and the
// statistics files an import reads as they are on disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tolvan::platform {

// The largest file ReadBytes reads. No statistics file comes near it (they are a few kB), so
// a larger one is no statistics file, and its bytes are never held.
inline constexpr std::int64_t kLargestBytesRead = std::int64_t{4} << 20;

// Why ReadBytes passed a file over without reading it.
enum class Refusal {
    None,
    NotRegular,  // a device, a pipe, a socket: never opened for reading
    TooLarge,    // above kLargestBytesRead
};

// Why a file was passed over, in the words the window and the command line both use: "too
// large", "not a regular file"; empty for None.
[[nodiscard]] constexpr std::string_view RefusalText(Refusal why) {
    switch (why) {
        case Refusal::NotRegular:
            return "not a regular file";
        case Refusal::TooLarge:
            return "too large";
        case Refusal::None:
            break;
    }
    return {};
}

struct BytesOutcome {
    std::string bytes;  // the file's own bytes, undecoded
    bool ok = false;    // false when the file could not be opened or read to its end
    std::string error;  // why
    std::optional<std::int64_t> modified;  // seconds since 1970-01-01 UTC, when it is known
    Refusal refused = Refusal::None;       // when not ok: passed over for this reason
    // When not ok: the file is there but could not be opened for now (another program holds
    // it without sharing it, say); the same read shortly after may succeed.
    bool forNow = false;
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

class HistoryFiles {
  public:
    virtual ~HistoryFiles() = default;

    // True for a regular file (or a link to one), never for a folder; false also for a name
    // the file system rejects.
    [[nodiscard]] virtual bool Exists(const std::string& name) const = 0;

    // True for a folder (or a link to one).
    [[nodiscard]] virtual bool IsFolder(const std::string& name) const = 0;

    // The whole file as it is on disk, with the time it was last changed: only a regular file
    // (or a link to one) of at most kLargestBytesRead bytes; any other is refused with the
    // reason, and never read whole.
    [[nodiscard]] virtual BytesOutcome ReadBytes(const std::string& name) const = 0;

    // Every file below `folder`, in it and in all its subfolders, whose name ends in ".txt"
    // in any case (a pipe or a device of such a name too, which ReadBytes refuses), handed to
    // `sink` as it is found: each folder's names in order, a subfolder's files where its name
    // comes. Links to folders are not followed, so a loop of links ends.
    virtual void WalkTxtTree(const std::string& folder, TreeSink& sink) const = 0;

    // Creates the folder and the folders above it that are missing.
    [[nodiscard]] virtual WriteOutcome CreateFolders(const std::string& folder) const = 0;

    // Gives the file `from` the new name `to` in one step; `to` must not exist yet. Only a
    // repair of a damaged history moves files.
    [[nodiscard]] virtual WriteOutcome MoveFile(const std::string& from,
                                                const std::string& to) const = 0;

    // Removes the file, never a folder; a file that is not there is an error too. Only a
    // repair that failed removes files: its own half-made history.
    [[nodiscard]] virtual WriteOutcome RemoveFile(const std::string& name) const = 0;
};

// Both, for the parts that read statistics files and keep them in the history too: the
// window and the command line.
class AllFiles : public FileSystem, public HistoryFiles {
  public:
    using FileSystem::Exists;
};

}  // namespace tolvan::platform
