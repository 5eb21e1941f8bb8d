#pragma once

// A new, empty folder of the test's own under the system's temporary folder. The same on
// every platform: Windows has no mkdtemp, and a folder that create_directory made anew is
// as much the test's own as one of mkdtemp.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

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

// A scratch folder for as long as the object lives; it goes with all it holds.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix) : path_(MakeScratchFolder(prefix)) {}
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    // The path of `name` inside the folder.
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return (path_ / name).string();
    }

  private:
    std::filesystem::path path_;
};

}  // namespace tolvan::test_support
