#pragma once

// An in-memory file system for the settings tests: files are byte strings, writes can be
// made to fail, and a file can be made unreadable after a part of it.

#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tolvan::settings::testing {

class FakeFileSystem final : public platform::FileSystem {
  public:
    mutable std::map<std::string, std::string> files;  // name -> bytes, lines end in CR LF
    // Files that exist but fail to read: name -> the part that came through before the fault.
    std::map<std::string, std::string> unreadable;
    bool failWrites = false;
    mutable int writes = 0;  // successful writes
    mutable int writeAttempts = 0;

    [[nodiscard]] bool Exists(const std::string& name) const override {
        return files.contains(name) || unreadable.contains(name);
    }

    [[nodiscard]] std::vector<std::string> ListTxt(const std::string&) const override { return {}; }

    [[nodiscard]] platform::ReadOutcome ReadText(const std::string& name) const override {
        platform::ReadOutcome out;
        if (const auto bad = unreadable.find(name); bad != unreadable.end()) {
            out.text = bad->second;
            out.error = "Input/output error";
            return out;
        }
        const auto it = files.find(name);
        if (it == files.end()) {
            out.error = "No such file or directory";
            return out;
        }
        out.text = it->second;
        out.ok = true;
        return out;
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

}  // namespace tolvan::settings::testing
