#pragma once

// A new, empty folder of the test's own under the system's temporary folder. The same on
// every platform: Windows has no mkdtemp, and a folder that create_directory made anew is
// as much the test's own as one of mkdtemp.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace tolvan::test_support {

inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path temporary = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path folder = temporary / (prefix + "-" + std::to_string(random()));
        if (fs::create_directory(folder)) return folder;
    }
    throw std::runtime_error("no scratch folder could be made in " + temporary.string());
}

}  // namespace tolvan::test_support
