#pragma once

// A file system held in memory, for the tests of every part: files are texts, a file can be
// made to fail to read after a part of it, writes can be made to fail, and reads and writes
// are noted. Folders are named with '/'; a folder is there when it was made or holds a file.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/history_files.h"

namespace tolvan::test_support {

class FakeFileSystem final : public platform::AllFiles {
  public:
    // A file that exists but fails to read: what came through before the fault, and why.
    struct Unreadable {
        std::string partial;
        std::string error = "Input/output error";
    };

    // name -> text as a read gives it (UTF-8); writes land here too.
    mutable std::map<std::string, std::string> files;
    std::map<std::string, Unreadable> unreadable;
    bool failWrites = false;  // every write fails with "Permission denied"
    mutable int writes = 0;   // successful writes
    mutable int writeAttempts = 0;
    mutable std::vector<std::string> reads;  // the names read, in order
    mutable std::set<std::string> folders;   // made by CreateFolders, without files maybe

    [[nodiscard]] bool Exists(const std::string& name) const override {
        return files.contains(name) || unreadable.contains(name);
    }

    // The names in `folder` (a plain prefix, as FilePath is) that end in ".txt" in any case.
    [[nodiscard]] std::vector<std::string> ListTxt(const std::string& folder) const override {
        std::vector<std::string> names;
        const auto take = [&](const std::string& name) {
            if (!name.starts_with(folder)) return;
            const std::string rest = name.substr(folder.size());
            if (rest.find_first_of("/\\") != std::string::npos) return;
            if (EndsWithTxt(rest)) names.push_back(rest);
        };
        for (const auto& [name, text] : files) take(name);
        for (const auto& [name, bad] : unreadable) take(name);
        return names;
    }

    [[nodiscard]] platform::ReadOutcome ReadText(const std::string& name) const override {
        reads.push_back(name);
        if (const auto bad = unreadable.find(name); bad != unreadable.end()) {
            return {bad->second.partial, false, bad->second.error};
        }
        const auto it = files.find(name);
        if (it == files.end()) return {"", false, "No such file or directory"};
        return {it->second, true, ""};
    }

    [[nodiscard]] platform::StreamOutcome StreamLines(const std::string& name,
                                                      platform::LineSink& sink) const override {
        return platform::StreamWholeText(*this, name, sink);
    }

    // The text as the file's bytes; the fake holds no pipes and no large files.
    [[nodiscard]] platform::BytesOutcome ReadBytes(const std::string& name) const override {
        platform::ReadOutcome read = ReadText(name);
        return {std::move(read.text), read.ok, std::move(read.error), std::nullopt, {}, false};
    }

    [[nodiscard]] bool IsFolder(const std::string& name) const override {
        if (name.empty()) return false;
        if (folders.contains(name)) return true;
        const std::string inside = name.ends_with('/') ? name : name + "/";
        const auto holds = [&](const auto& entry) { return entry.first.starts_with(inside); };
        return std::any_of(files.begin(), files.end(), holds) ||
               std::any_of(unreadable.begin(), unreadable.end(), holds);
    }

    // The ".txt" files below `folder` as the local walk hands them over: each folder's names
    // in byte order, a subfolder's files where its name comes.
    void WalkTxtTree(const std::string& folder, platform::TreeSink& sink) const override {
        if (!IsFolder(folder)) {
            sink.Unreadable(folder + ": cannot be listed: No such file or directory");
            return;
        }
        (void)Walk(folder, sink);
    }

    [[nodiscard]] platform::WriteOutcome CreateFolders(const std::string& folder) const override {
        ++writeAttempts;
        if (failWrites) return {false, "Permission denied"};
        for (std::size_t at = folder.find('/', 1); at != std::string::npos;
             at = folder.find('/', at + 1)) {
            folders.insert(folder.substr(0, at));
        }
        folders.insert(folder);
        return {true, ""};
    }

    [[nodiscard]] platform::WriteOutcome WriteBytes(const std::string& name,
                                                    std::string_view bytes) const override {
        ++writeAttempts;
        if (failWrites) return {false, "Permission denied"};
        files[name] = std::string(bytes);
        ++writes;
        return {true, ""};
    }

    [[nodiscard]] platform::WriteOutcome MoveFile(const std::string& from,
                                                  const std::string& to) const override {
        ++writeAttempts;
        if (failWrites) return {false, "Permission denied"};
        if (Exists(to) || IsFolder(to)) return {false, to + " is there already"};
        const auto it = files.find(from);
        if (it == files.end()) return {false, "No such file or directory"};
        files[to] = std::move(it->second);
        files.erase(from);
        ++writes;
        return {true, ""};
    }

    [[nodiscard]] platform::WriteOutcome RemoveFile(const std::string& name) const override {
        ++writeAttempts;
        if (failWrites) return {false, "Permission denied"};
        if (files.erase(name) == 0) {
            return {false, IsFolder(name) ? "Is a directory" : "No such file or directory"};
        }
        ++writes;
        return {true, ""};
    }

  private:
    // The entries of one folder, in order; false when the sink stopped the walk.
    bool Walk(const std::string& folder, platform::TreeSink& sink) const {
        const std::string inside = folder.ends_with('/') ? folder : folder + "/";
        std::map<std::string, bool> entries;  // name -> is a folder
        const auto take = [&](const std::string& name) {
            if (!name.starts_with(inside)) return;
            const std::string rest = name.substr(inside.size());
            const std::size_t slash = rest.find('/');
            if (slash != std::string::npos) {
                entries[rest.substr(0, slash)] = true;
            } else if (EndsWithTxt(rest)) {
                entries.emplace(rest, false);
            }
        };
        for (const auto& [name, text] : files) take(name);
        for (const auto& [name, bad] : unreadable) take(name);
        for (const std::string& name : folders) take(name + "/");
        for (const auto& [name, isFolder] : entries) {
            if (isFolder ? !Walk(inside + name, sink) : !sink.File(inside + name)) return false;
        }
        return true;
    }

    static bool EndsWithTxt(const std::string& name) {
        if (name.size() < 4) return false;
        std::string tail = name.substr(name.size() - 4);
        for (char& c : tail) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return tail == ".txt";
    }
};

}  // namespace tolvan::test_support
