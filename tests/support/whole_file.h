#pragma once

// A file's bytes read or written whole, straight through the standard library, for tests that
// set up or check files on disk apart from the program's own file operations.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tolvan::test_support {

// The file's bytes; empty when it cannot be read.
inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tolvan::test_support
