#pragma once

// A file system held in memory, for the tests of every part: files are texts, a file can be
// made to fail to read after a part of it, writes can be made to fail, and reads and writes
// are noted.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tolvan::test_support {

class FakeFileSystem final : public platform::FileSystem {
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

    [[nodiscard]] bool Exists(const std::string& name) const override {
        return files.contains(name) || unreadable.contains(name);
    }

    // The names in `folder` (a plain prefix, as FilePath is) that end in ".txt" in any case.
    [[nodiscard]] std::vector<std::string> ListTxt(const std::string& folder) const override {
        std::vector<std::string> names;
        const auto take = [&](const std::string& name) {
            if (!name.starts_with(folder)) return;
            const std::string rest = name.substr(folder.size());
            if (rest.size() < 4 || rest.find_first_of("/\\") != std::string::npos) return;
            std::string tail = rest.substr(rest.size() - 4);
            for (char& c : tail) {
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            }
            if (tail == ".txt") names.push_back(rest);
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

    // The text as the file's bytes; the fake holds no pipes and no large files.
    [[nodiscard]] platform::BytesOutcome ReadBytes(const std::string& name) const override {
        platform::ReadOutcome read = ReadText(name);
        return {std::move(read.text), read.ok, std::move(read.error), std::nullopt, {}};
    }

    [[nodiscard]] platform::WriteOutcome WriteBytes(const std::string& name,
                                                    std::string_view bytes) const override {
        ++writeAttempts;
        if (failWrites) return {false, "Permission denied"};
        files[name] = std::string(bytes);
        ++writes;
        return {true, ""};
    }
};

}  // namespace tolvan::test_support
