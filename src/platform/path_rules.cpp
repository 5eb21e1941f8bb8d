#include "platform/path_rules.h"

namespace tolvan::platform {

namespace {

// The folder above a name in Qt's spelling, as QFileInfo::path gives it: a root ("/", and
// "C:/" where names have drives) keeps its separator and is its own parent.
std::string ParentFolder(std::string_view name) {
    const std::size_t at = name.rfind('/');
    if (at == std::string_view::npos) return ".";
    if (at == 0) return "/";
    if (NamesHaveDrives() && at == 2 && name[1] == ':') return std::string(name.substr(0, 3));
    return std::string(name.substr(0, at));
}

}  // namespace

std::size_t LastSeparator(std::string_view name, std::string_view separators) {
    return name.find_last_of(separators);
}

std::string BaseName(std::string_view path, std::string_view separators) {
    const std::size_t at = LastSeparator(path, separators);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string FolderOf(std::string_view path, std::string_view separators) {
    const std::size_t at = LastSeparator(path, separators);
    if (at == std::string_view::npos) return {};
    // A root keeps its separator: "C:" alone would be the drive's current folder, not its root.
    const bool driveRoot = NamesHaveDrives() && at == 2 && path[1] == ':';
    return std::string(at == 0 || driveRoot ? path.substr(0, at + 1) : path.substr(0, at));
}

FileInFolder SplitFileName(std::string_view fullName, char separator) {
    const std::string_view separators = separator == '\\' ? "\\/" : std::string_view(&separator, 1);
    const std::size_t last = LastSeparator(fullName, separators);
    if (last == std::string_view::npos) return {std::string(), std::string(fullName)};
    return {std::string(fullName.substr(0, last)) + separator,
            std::string(fullName.substr(last + 1))};
}

std::string ExistingFolderOf(std::string_view file,
                             const std::function<bool(const std::string&)>& isFolder) {
    std::string folder = ParentFolder(file);
    for (int depth = 0; depth < 256 && !isFolder(folder); ++depth) {
        std::string parent = ParentFolder(folder);
        if (parent == folder) return {};
        folder = std::move(parent);
    }
    return isFolder(folder) ? folder : std::string();
}

}  // namespace tolvan::platform
