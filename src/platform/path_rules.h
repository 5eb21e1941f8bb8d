#pragma once

// The system's rules for spelling a file's full name (its separators, drives and quotes), and
// how a full name splits into its folder and the name within it. Names only: nothing here asks
// the file system, so the core, the window and the file watcher split alike.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tolvan::platform {

// The characters that separate folders on this system: "/", and "\/" on Windows.
[[nodiscard]] std::string_view FolderSeparators();

// '\' on Windows, '/' elsewhere: what the program puts after a folder.
[[nodiscard]] char PathSeparator();

// True where an absolute name may begin with a drive ("C:/"), as on Windows.
[[nodiscard]] bool NamesHaveDrives();

// False where a file name cannot hold '"', as on Windows.
[[nodiscard]] bool NamesCanHoldQuotes();

// Where the last of `separators` stands in `name`; npos when none does.
[[nodiscard]] std::size_t LastSeparator(std::string_view name,
                                        std::string_view separators = FolderSeparators());

// The name of a file without its folder.
[[nodiscard]] std::string BaseName(std::string_view path,
                                   std::string_view separators = FolderSeparators());

// The folder part of a full name; a root keeps its separator ("/" for "/x", and "C:\" for
// "C:\x" where names have drives). Empty for a bare name.
[[nodiscard]] std::string FolderOf(std::string_view path,
                                   std::string_view separators = FolderSeparators());

struct FileInFolder {
    std::string folder;  // ends with the separator
    std::string name;    // the file within the folder
};

// Splits a full file name after its last separator; the folder gets `separator` at its end.
// Where '\' separates folders, '/' does too.
[[nodiscard]] FileInFolder SplitFileName(std::string_view fullName, char separator);

// The folder of an absolute file name in Qt's spelling ('/' only, "C:/" for a drive's root)
// that `isFolder` finds: the file's own folder, or the nearest one above it, so a folder that
// is made later is still noticed once it appears. Empty when none is found.
[[nodiscard]] std::string ExistingFolderOf(std::string_view file,
                                           const std::function<bool(const std::string&)>& isFolder);

}  // namespace tolvan::platform
