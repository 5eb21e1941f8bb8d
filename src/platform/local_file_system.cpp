#include "platform/local_file_system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/system_files.h"
#include "platform/text_decoding.h"

namespace tolvan::platform {

namespace fs = std::filesystem;

namespace {

// Every operation turns its names into paths here. Names are UTF-8 inside the program; on
// Windows the path holds them as UTF-16 for the wide system calls, so a name need not fit the
// ANSI code page.
fs::path ToPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FromPath(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

using system::File;
using system::OpenFile;

// The system calls see a name only up to its first NUL byte, so such a name would stand for
// another file; it is rejected like any name the file system refuses.
bool Acceptable(const std::string& name) {
    return !name.empty() && name.find('\0') == std::string::npos;
}

// True when `name` is an entry of the file system of that type, links followed. A name that
// cannot be turned into a path of this system is of none.
bool IsOfType(const std::string& name, fs::file_type type) {
    if (!Acceptable(name)) return false;
    try {
        std::error_code ec;
        return fs::status(ToPath(name), ec).type() == type;
    } catch (const std::exception&) {
        return false;
    }
}

// For names as UTF-8 and as the system holds them (UTF-16 on Windows).
template <typename Char>
bool EndsWithTxt(const std::basic_string<Char>& name) {
    constexpr std::string_view kTail = ".txt";
    if (name.size() < kTail.size()) return false;
    for (std::size_t i = 0; i < kTail.size(); ++i) {
        Char c = name[name.size() - kTail.size() + i];
        if (c >= Char('A') && c <= Char('Z')) c = static_cast<Char>(c - Char('A') + Char('a'));
        if (c != static_cast<Char>(kTail[i])) return false;
    }
    return true;
}

// Where the bytes of `buffer` stop being whole lines: after its last LF, or after its last CR
// that is not the buffer's last byte (an LF may follow it in the next read). 0 when there is
// no such line break.
std::size_t WholeLinesEnd(std::string_view buffer) {
    if (buffer.empty()) return 0;
    if (buffer.back() == '\n') return buffer.size();
    const std::size_t at = buffer.substr(0, buffer.size() - 1).find_last_of("\r\n");
    return at == std::string_view::npos ? 0 : at + 1;
}

// Runs one file operation on `name`. A name the system would misread is refused, and what
// the operation throws (a name that is no path of this system, memory running out) ends it as a
// failure with its reason instead of leaving the program.
template <typename Outcome, typename Operation>
Outcome Guarded(const std::string& name, Operation&& operation) {
    Outcome out;
    if (!Acceptable(name)) {
        out.error = "invalid file name";
        return out;
    }
    try {
        operation(out);
    } catch (const std::bad_alloc&) {
        out.ok = false;
        out.error = "not enough memory for the file";
    } catch (const std::exception& e) {
        out.ok = false;
        out.error = e.what();
    }
    return out;
}

// Reads the whole file into `bytes`, in one read when its size is known; on a failure, what
// could be read before it and why in `error`.
bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error) {
    File file = OpenFile(path, "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::size_t have = 0;
    bytes.resize(ec ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1);
    for (;;) {
        have += std::fread(bytes.data() + have, 1, bytes.size() - have, file.get());
        if (have < bytes.size()) break;  // end of file or an error
        bytes.resize(bytes.size() * 2);  // the file has grown, or its size was unknown
    }
    bytes.resize(have);
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// One entry of a folder that a walk of a tree may want: a folder, or any other entry whose
// name ends in ".txt".
struct TreeEntry {
    fs::path::string_type name;
    fs::file_type type = fs::file_type::none;  // as the folder tells it, links not followed
};

bool NameBefore(const TreeEntry& a, const TreeEntry& b) {
    return a.name < b.name;
}

// An entry's own type, a link not followed. The folder's listing tells it on most systems, so
// that asking costs no call per name, where symlink_status() would make one.
fs::file_type OwnType(const fs::directory_entry& entry) {
    std::error_code error;
    if (entry.is_symlink(error)) return fs::file_type::symlink;
    if (entry.is_directory(error)) return fs::file_type::directory;
    if (entry.is_regular_file(error)) return fs::file_type::regular;
    return fs::file_type::unknown;
}

// One folder of a walk: its entries in name order, a slice at a time. Each slice is the
// entries after the last one taken, found by reading the whole folder once, so that a folder
// of any size holds no more than a slice of names.
class FolderSlices {
  public:
    FolderSlices(fs::path path, std::string name, std::size_t slice)
        : path_(std::move(path)), name_(std::move(name)), slice_(std::max<std::size_t>(slice, 1)) {}

    [[nodiscard]] const fs::path& Path() const { return path_; }
    [[nodiscard]] const std::string& Name() const { return name_; }

    // The next entry; false at the end, or when the folder cannot be read (`error` says why).
    bool Next(TreeEntry& entry, std::error_code& error) {
        if (taken_.empty()) {
            if (whole_ || !Read(error)) return false;
            if (taken_.empty()) return false;
        }
        entry = std::move(taken_.back());
        taken_.pop_back();
        return true;
    }

  private:
    bool Read(std::error_code& error) {
        // The slice is kept in a heap whose top is its last name, which an earlier name replaces.
        std::size_t left = 0;
        fs::directory_iterator it(path_, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            const fs::file_type type = OwnType(*it);
            fs::path::string_type name = it->path().filename().native();
            // A pipe or a device with a text file's name is handed on too, for the reader to
            // pass it over with its reason.
            const bool wanted = type == fs::file_type::directory || EndsWithTxt(name);
            if (!wanted || (after_ && name <= *after_)) continue;
            ++left;
            if (taken_.size() < slice_) {
                taken_.push_back({std::move(name), type});
                std::push_heap(taken_.begin(), taken_.end(), NameBefore);
            } else if (name < taken_.front().name) {
                std::pop_heap(taken_.begin(), taken_.end(), NameBefore);
                taken_.back() = {std::move(name), type};
                std::push_heap(taken_.begin(), taken_.end(), NameBefore);
            }
        }
        if (error) {
            whole_ = true;
            taken_.clear();
            return false;
        }
        whole_ = left <= taken_.size();
        if (!after_) slice_ = std::max(slice_, (left + 15) / 16);
        // Taken from the back, the first name last.
        std::sort(taken_.begin(), taken_.end(),
                  [](const TreeEntry& a, const TreeEntry& b) { return NameBefore(b, a); });
        if (!taken_.empty()) after_ = taken_.front().name;
        return true;
    }

    fs::path path_;
    std::string name_;  // as UTF-8, to name the folder when it cannot be read
    std::size_t slice_;
    std::vector<TreeEntry> taken_;                // the slice, the next entry last
    std::optional<fs::path::string_type> after_;  // the last name of the slices before
    bool whole_ = false;                          // no names are left after the slice
};

}  // namespace

bool LocalFileSystem::Exists(const std::string& name) const {
    return IsOfType(name, fs::file_type::regular);
}

std::vector<std::string> LocalFileSystem::ListTxt(const std::string& folder) const {
    std::vector<std::string> names;
    if (folder.find('\0') != std::string::npos) return names;
    try {
        std::error_code ec;
        const fs::path dir = folder.empty() ? fs::path(".") : ToPath(folder);
        fs::directory_iterator it(dir, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            std::string name = FromPath(it->path().filename());
            if (EndsWithTxt(name)) names.push_back(std::move(name));
        }
    } catch (const std::exception&) {
        // The names found before a name that cannot be converted are still listed.
    }
    return names;
}

ReadOutcome LocalFileSystem::ReadText(const std::string& name) const {
    return Guarded<ReadOutcome>(name, [&](ReadOutcome& out) {
        std::string bytes;
        out.ok = ReadWholeFile(ToPath(name), bytes, out.error);
        // Read whole only for the settings file, which a player may save from Notepad.
        out.text = DecodeTextWithMark(std::move(bytes));
    });
}

StreamOutcome LocalFileSystem::StreamLines(const std::string& name, LineSink& sink) const {
    return Guarded<StreamOutcome>(name, [&](StreamOutcome& out) {
        File file = OpenFile(ToPath(name), "rb");
        if (!file) {
            out.error = std::strerror(errno);
            return;
        }
        // A fixed buffer that stays in the cache, instead of room for the whole file: the
        // unfinished last line of each read moves to the front and the next read goes after it.
        // Pieces end at line breaks, which are ASCII, so no UTF-8 sequence is cut in two and
        // the pieces are valid UTF-8 exactly when the file is.
        std::string buffer(std::size_t{1} << 18, '\0');
        std::size_t have = 0;
        bool utf8 = true;
        auto hand = [&](std::string_view piece) {
            utf8 = utf8 && IsValidUtf8(piece);
            sink.Lines(piece);
        };
        for (;;) {
            const std::size_t got =
                std::fread(buffer.data() + have, 1, buffer.size() - have, file.get());
            have += got;
            if (got == 0) break;  // end of file or an error
            const std::size_t end = WholeLinesEnd(std::string_view(buffer.data(), have));
            if (end > 0) {
                hand(std::string_view(buffer.data(), end));
                std::memmove(buffer.data(), buffer.data() + end, have - end);
                have -= end;
            } else if (have == buffer.size()) {
                buffer.resize(buffer.size() * 2);  // a line longer than the buffer
            }
        }
        if (have > 0) hand(std::string_view(buffer.data(), have));
        if (!utf8) sink.NotUtf8(Windows1252ToUtf8);
        out.ok = !std::ferror(file.get());
        if (!out.ok) out.error = std::strerror(errno);
    });
}

WriteOutcome LocalFileSystem::WriteBytes(const std::string& name, std::string_view bytes) const {
    return Guarded<WriteOutcome>(name, [&](WriteOutcome& out) {
        fs::path target = ToPath(name);
        std::error_code ec;
        // A link stays a link: the file it leads to is the one replaced.
        if (fs::is_symlink(target, ec)) {
            const fs::path resolved = fs::weakly_canonical(target, ec);
            if (!ec) target = resolved;
        }
        // The new content goes to a file beside the old one and then replaces it in one step,
        // so a failure never leaves a half-written file behind. The process number keeps two
        // running copies of the program from sharing a temporary file.
        static std::atomic<unsigned> counter{0};
        fs::path temporary = target;
        temporary +=
            ".tmp" + std::to_string(system::ProcessNumber()) + "-" + std::to_string(counter++);
        auto fail = [&](std::string error) {
            out.error = std::move(error);
            std::error_code ignored;
            fs::remove(temporary, ignored);
        };
        {
            File file = OpenFile(temporary, "wb");
            if (!file) {
                out.error = std::strerror(errno);
                return;
            }
            bool written = bytes.empty() ||
                           std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
            written = written && std::fflush(file.get()) == 0;
            written = written && system::SyncToDisk(file.get());
            // Closing can report the last write error too.
            written = std::fclose(file.release()) == 0 && written;
            if (!written) return fail(std::strerror(errno));
        }
        system::CarryOverPermissions(target, temporary);
        ec = system::ReplaceTarget(temporary, target);
        if (ec) return fail(ec.message());
        out.ok = true;
    });
}

BytesOutcome LocalFileSystem::ReadBytes(const std::string& name) const {
    return Guarded<BytesOutcome>(name, [&](BytesOutcome& out) {
        const fs::path path = ToPath(name);
        const auto refuse = [&](Refusal why) {
            out.refused = why;
            out.error = why == Refusal::TooLarge ? "too large" : "is not a regular file";
        };
        // What is no regular file (a device, a pipe) is never opened: a pipe's open waits for
        // a writer, and a device may never end.
        std::error_code ec;
        const fs::file_status kind = fs::status(path, ec);
        if (!ec && kind.type() == fs::file_type::directory) {
            out.error = "is a folder";
            return;
        }
        if (!ec && kind.type() != fs::file_type::regular) return refuse(Refusal::NotRegular);
        // Without waiting, should a pipe have taken the file's place since.
        system::OpenFailure failure;
        File file = system::OpenForBytes(path, failure);
        if (!file) {
            out.error = std::move(failure.why);
            out.forNow = failure.forNow;
            // Windows opens no folder as a file, and says only that access was denied.
            if (fs::is_directory(path, ec)) {
                out.error = "is a folder";
                out.forNow = false;
            }
            return;
        }
        // One look at the open file gives its kind, size and time: an import reads thousands.
        const system::FileFacts facts = system::FactsOf(file.get());
        const bool known = facts.known;
        if (known && facts.folder) {
            out.error = "is a folder";
            return;
        }
        if (known && !facts.regular) return refuse(Refusal::NotRegular);
        if (known && facts.size > kLargestBytesRead) return refuse(Refusal::TooLarge);
        if (known) out.modified = facts.modified;
        // Read straight into the bytes, past the stream's own buffer; never more than one
        // byte past the limit, however the file grows meanwhile.
        std::setvbuf(file.get(), nullptr, _IONBF, 0);
        constexpr auto kMost = static_cast<std::size_t>(kLargestBytesRead) + 1;
        std::size_t have = 0;
        out.bytes.resize(known ? static_cast<std::size_t>(facts.size) + 1 : std::size_t{1} << 16);
        for (;;) {
            have += std::fread(out.bytes.data() + have, 1, out.bytes.size() - have, file.get());
            if (have < out.bytes.size() || have >= kMost) break;      // end of file or an error
            out.bytes.resize(std::min(out.bytes.size() * 2, kMost));  // the file has grown
        }
        if (have > static_cast<std::size_t>(kLargestBytesRead)) {
            out.bytes = std::string();
            return refuse(Refusal::TooLarge);
        }
        out.bytes.resize(have);
        out.ok = !std::ferror(file.get());
        if (!out.ok) out.error = std::strerror(errno);
    });
}

std::optional<std::int64_t> LocalFileSystem::ModifiedTime(const std::string& name) const {
    if (!Acceptable(name)) return std::nullopt;
    try {
        std::error_code ec;
        const fs::file_time_type time = fs::last_write_time(ToPath(name), ec);
        if (ec) return std::nullopt;
        const auto utc = std::chrono::file_clock::to_sys(time);
        return std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch().count();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool LocalFileSystem::IsFolder(const std::string& name) const {
    return IsOfType(name, fs::file_type::directory);
}

void LocalFileSystem::WalkTxtTree(const std::string& folder, TreeSink& sink) const {
    platform::WalkTxtTree(folder, sink, kFolderSlice);
}

WriteOutcome LocalFileSystem::CreateFolders(const std::string& folder) const {
    return Guarded<WriteOutcome>(folder, [&](WriteOutcome& out) {
        std::error_code ec;
        const fs::path path = ToPath(folder);
        fs::create_directories(path, ec);
        if (ec) {
            out.error = ec.message();
            return;
        }
        out.ok = fs::is_directory(path, ec);
        if (!out.ok) out.error = "is not a folder";
    });
}

WriteOutcome LocalFileSystem::MoveFile(const std::string& from, const std::string& to) const {
    if (!Acceptable(to)) return {false, "invalid file name"};
    return Guarded<WriteOutcome>(from, [&](WriteOutcome& out) {
        const fs::path source = ToPath(from);
        const fs::path target = ToPath(to);
        out.error = system::MoveNotReplacing(source, target, to);
        out.ok = out.error.empty();
    });
}

WriteOutcome LocalFileSystem::RemoveFile(const std::string& name) const {
    return Guarded<WriteOutcome>(name, [&](WriteOutcome& out) {
        out.error = system::RemoveFile(ToPath(name));
        out.ok = out.error.empty();
    });
}

void WalkTxtTree(const std::string& folder, TreeSink& sink, std::size_t slice) {
    if (!Acceptable(folder)) {
        sink.Unreadable(folder + ": invalid folder name");
        return;
    }
    // The folders from the top down to the one being read, each holding a slice of its names,
    // so that the walk holds a few slices whatever the size of the tree.
    std::vector<FolderSlices> open;
    try {
        open.emplace_back(ToPath(folder), folder, slice);
    } catch (const std::exception& e) {
        sink.Unreadable(folder + ": cannot be listed: " + e.what());
        return;
    }
    while (!open.empty()) {
        TreeEntry entry;
        std::string why;
        bool more = false;
        try {
            std::error_code error;
            more = open.back().Next(entry, error);
            if (error) why = error.message();
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!more) {
            std::string what =
                why.empty() ? std::string() : open.back().Name() + ": cannot be listed: " + why;
            open.pop_back();
            if (!what.empty()) sink.Unreadable(std::move(what));
            continue;
        }
        std::string file;
        try {
            fs::path path = open.back().Path() / entry.name;
            if (entry.type == fs::file_type::directory) {
                std::string name = FromPath(path);
                open.emplace_back(std::move(path), std::move(name), slice);
                continue;
            }
            // A link to a file is taken; one to a folder is not followed, as links could lead
            // round in a circle, and one that leads nowhere is no file.
            if (entry.type == fs::file_type::symlink) {
                std::error_code error;
                const fs::file_type target = fs::status(path, error).type();
                if (error || target == fs::file_type::directory ||
                    target == fs::file_type::not_found) {
                    continue;
                }
            }
            file = FromPath(path);
        } catch (const std::exception& e) {
            // A name that cannot be given as UTF-8; the folder's other names still can.
            sink.Unreadable(open.back().Name() + ": a name in it cannot be read: " + e.what());
            continue;
        }
        if (!sink.File(file)) return;
    }
}

std::string AbsoluteFileName(const std::string& name) {
    if (!Acceptable(name)) return name;
    try {
        std::error_code error;
        fs::path absolute = fs::absolute(ToPath(name), error);
        if (error) return name;
        // The folder without "." and ".." steps, as Setup will show it; the file itself stays
        // as named, even when it is a link to one elsewhere.
        if (absolute.has_filename()) {
            const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
            if (!error) absolute = folder / absolute.filename();
        }
        return FromPath(absolute);
    } catch (const std::exception&) {
        // A name that cannot be turned into a path of this system.
        return name;
    }
}

}  // namespace tolvan::platform
