#pragma once

#include <cstddef>
#include <string>

#include "platform/history_files.h"

namespace tolvan::platform {

// The file system of the machine; relative names resolve against the working directory.
class LocalFileSystem final : public AllFiles {
  public:
    [[nodiscard]] bool Exists(const std::string& name) const override;
    [[nodiscard]] std::vector<std::string> ListTxt(const std::string& folder) const override;
    [[nodiscard]] ReadOutcome ReadText(const std::string& name) const override;
    [[nodiscard]] StreamOutcome StreamLines(const std::string& name, LineSink& sink) const override;
    [[nodiscard]] WriteOutcome WriteBytes(const std::string& name,
                                          std::string_view bytes) const override;
    [[nodiscard]] BytesOutcome ReadBytes(const std::string& name) const override;
    [[nodiscard]] bool IsFolder(const std::string& name) const override;
    void WalkTxtTree(const std::string& folder, TreeSink& sink) const override;
    [[nodiscard]] WriteOutcome CreateFolders(const std::string& folder) const override;
    [[nodiscard]] WriteOutcome MoveFile(const std::string& from,
                                        const std::string& to) const override;
    [[nodiscard]] WriteOutcome RemoveFile(const std::string& name) const override;

    // When the file was last changed, in seconds since 1970-01-01 UTC; none when that cannot
    // be known.
    [[nodiscard]] std::optional<std::int64_t> ModifiedTime(const std::string& name) const;
};

// How many names of one folder a walk of a tree holds at most: a larger folder is read once
// for each slice of that many names, in order. A folder of more than sixteen slices is read in
// slices of a sixteenth of it instead, so that it is read about seventeen times at most.
inline constexpr std::size_t kFolderSlice = 16384;

// LocalFileSystem::WalkTxtTree with slices of `slice` names.
void WalkTxtTree(const std::string& folder, TreeSink& sink, std::size_t slice);

// A relative name joined to the working directory, and the folder part of the name freed of
// "." and ".." steps and links; the file's own name stays as it is. The name unchanged when
// the working directory cannot be found.
[[nodiscard]] std::string AbsoluteFileName(const std::string& name);

}  // namespace tolvan::platform
