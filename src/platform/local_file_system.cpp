#include "platform/local_file_system.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/text_decoding.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tolvan::platform {

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FromPath(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::strlen(mode));
    return File(_wfopen(path.c_str(), wideMode.c_str()));
#else
    return File(std::fopen(path.c_str(), mode));
#endif
}

bool EndsWithTxt(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return tail == ".txt";
}

}  // namespace

bool LocalFileSystem::Exists(const std::string& name) const {
    if (name.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(ToPath(name), ec);
}

std::vector<std::string> LocalFileSystem::ListTxt(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::path(".") : ToPath(folder);
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = FromPath(it->path().filename());
        if (EndsWithTxt(name)) names.push_back(std::move(name));
    }
    return names;
}

ReadOutcome LocalFileSystem::ReadText(const std::string& name) const {
    ReadOutcome out;
    File file = OpenFile(ToPath(name), "rb");
    if (!file) {
        out.error = std::strerror(errno);
        return out;
    }
    std::string bytes;
    std::error_code ec;
    const auto size = fs::file_size(ToPath(name), ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));

    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    out.ok = !std::ferror(file.get());
    if (!out.ok) out.error = std::strerror(errno);
    out.text = DecodeText(std::move(bytes));
    return out;
}

WriteOutcome LocalFileSystem::WriteLines(const std::string& name,
                                         const std::vector<std::string>& lines) const {
    WriteOutcome out;
    const fs::path target = ToPath(name);
    // The new content goes to a file beside the old one and then replaces it in one step, so
    // a failure never leaves a half-written file behind.
    static std::atomic<unsigned> counter{0};
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(counter++);
    {
        File file = OpenFile(temporary, "wb");
        if (!file) {
            out.error = std::strerror(errno);
            return out;
        }
        bool written = true;
        for (const std::string& line : lines) {
            written = written && std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
            written = written && std::fwrite("\r\n", 1, 2, file.get()) == 2;
        }
        written = written && std::fflush(file.get()) == 0;
#ifndef _WIN32
        written = written && ::fsync(fileno(file.get())) == 0;
#endif
        if (!written) {
            out.error = std::strerror(errno);
            file.reset();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return out;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        out.error = ec.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace tolvan::platform
