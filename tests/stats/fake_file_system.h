#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tolvan::stats::testing {

// A file system held in memory. Each file gives a prepared read outcome, so a test can make a
// read fail halfway with the text read up to that point.
class FakeFileSystem final : public platform::FileSystem {
  public:
    void Add(const std::string& name, std::string text, bool ok = true) {
        files_[name] = platform::ReadOutcome{std::move(text), ok, ok ? "" : "read error"};
    }

    [[nodiscard]] bool Exists(const std::string& name) const override {
        return files_.count(name) != 0;
    }
    [[nodiscard]] std::vector<std::string> ListTxt(const std::string&) const override {
        std::vector<std::string> names;
        for (const auto& [name, outcome] : files_) names.push_back(name);
        return names;
    }
    [[nodiscard]] platform::ReadOutcome ReadText(const std::string& name) const override {
        reads_.push_back(name);
        const auto it = files_.find(name);
        if (it == files_.end()) return {"", false, "no such file"};
        return it->second;
    }
    [[nodiscard]] platform::WriteOutcome WriteBytes(const std::string&,
                                                    std::string_view) const override {
        return {false, "read-only"};
    }

    [[nodiscard]] const std::vector<std::string>& Reads() const { return reads_; }

  private:
    std::map<std::string, platform::ReadOutcome> files_;
    mutable std::vector<std::string> reads_;
};

}  // namespace tolvan::stats::testing
