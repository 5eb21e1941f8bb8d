#pragma once

// A real history database in a fresh temporary folder, and the fixtures to fill it with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "history/history.h"
#include "platform/local_file_system.h"
#include "support/scratch_folder.h"
#include "support/whole_file.h"

namespace tolvan::history::test {

namespace fs = std::filesystem;

inline const fs::path kFixtures = fs::path(TOLVAN_TEST_DATA_DIR) / "history";
inline const fs::path kSamples = TOLVAN_SAMPLES_DIR;

using test_support::ReadWhole;
using test_support::WriteWhole;

// A test with its own folder and the local file system.
class HistoryTest : public ::testing::Test {
  protected:
    [[nodiscard]] std::string DbPath() const { return folder_ / "history.sqlite"; }

    std::unique_ptr<History> OpenHistory(Access access = Access::ReadWrite,
                                         const std::string& path = {}) {
        OpenOptions options;
        options.access = access;
        Answer<std::unique_ptr<History>> opened =
            History::Open(path.empty() ? DbPath() : path, files_, options);
        EXPECT_TRUE(opened.ok) << opened.error;
        return std::move(opened.value);
    }

    static FileToStore Fixture(const std::string& relative, std::int64_t modified) {
        const fs::path path = kFixtures / "games" / relative;
        return {path.filename().string(), modified, ReadWhole(path)};
    }

    test_support::ScratchFolder folder_{"tolvan-history"};
    platform::LocalFileSystem files_;
};

}  // namespace tolvan::history::test
