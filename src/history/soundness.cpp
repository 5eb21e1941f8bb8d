#include "history/soundness.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "history/sql_support.h"

namespace tolvan::history {

namespace {

std::mutex& SoundMutex() {
    static std::mutex mutex;
    return mutex;
}

// Per file name, how many open connections found it sound.
std::map<std::string, int>& SoundFiles() {
    static std::map<std::string, int> files;
    return files;
}

// How the database file looked when damage was found in it: a file written since (a backup
// put back, a repair by hand) is checked afresh. Its log is left out, since opening and
// closing a connection makes and removes it. SQLite reaches the file itself, so the marks are
// read the same way.
struct FileMarks {
    std::optional<std::uintmax_t> size;
    std::optional<std::filesystem::file_time_type> modified;

    friend bool operator==(const FileMarks&, const FileMarks&) = default;
};

FileMarks MarksOf(const std::string& path) {
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    FileMarks marks;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (!error) marks.size = bytes;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
    if (!error) marks.modified = time;
    return marks;
}

struct Damage {
    std::string what;
    FileMarks marks;
};

std::map<std::string, Damage>& DamagedFiles() {
    static std::map<std::string, Damage> files;
    return files;
}

}  // namespace

void NoteDamage(const std::string& path, const std::string& damage) {
    const std::lock_guard lock(SoundMutex());
    DamagedFiles()[path] = {damage, MarksOf(path)};
}

void ForgetDamage(const std::string& path) {
    const std::lock_guard lock(SoundMutex());
    DamagedFiles().erase(path);
}

std::optional<std::string> KnownDamage(const std::string& path) {
    const std::lock_guard lock(SoundMutex());
    auto& files = DamagedFiles();
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    if (it->second.marks != MarksOf(path)) {
        files.erase(it);
        return std::nullopt;
    }
    return it->second.what;
}

std::string FirstDamage(SQLite::Database& db) {
    // quick_check reads every page, the stored files' bytes too, and tells what is out of its
    // place; unlike integrity_check it does not compare each index with its table, which would
    // take several times as long and finds no damage a page could show.
    try {
        SQLite::Statement check(db, "PRAGMA quick_check(1)");
        if (!check.executeStep()) return "the check gave no answer";
        std::string first = check.getColumn(0).getString();
        return first == "ok" ? std::string() : first;
    } catch (const SQLite::Exception& e) {
        // A page so damaged that the check itself cannot go on.
        if (FailureOf(e) == Failure::Damaged) return e.what();
        throw;
    }
}

std::string DamagedReason(const std::string& damage) {
    return "is damaged (" + damage +
           "), so nothing is written into it; --repair makes a sound history of what can still "
           "be read";
}

Answer<Soundness> CheckHistory(const std::string& path, const platform::HistoryFiles& files) {
    Answer<Soundness> answer;
    if (path.empty() || path.find('\0') != std::string::npos) {
        answer.error = path + ": invalid file name";
        return answer;
    }
    if (!files.Exists(path)) {
        answer.error = path + ": no such file: no games have been kept in it yet";
        return answer;
    }
    try {
        SQLite::Database db(path, SQLite::OPEN_READONLY, 5000);
        const std::string damage = FirstDamage(db);
        answer.value = {damage.empty(), damage};
        answer.ok = true;
        if (damage.empty()) {
            ForgetDamage(path);
        } else {
            NoteDamage(path, damage);
        }
    } catch (const SQLite::Exception& e) {
        const Failure failure = FailureOf(e);
        if (failure == Failure::Damaged) {
            answer.value = {false, e.what()};
            answer.ok = true;
            NoteDamage(path, e.what());
        } else {
            answer.error = path + ": " + Describe(e, 5000);
            answer.failure = failure;
        }
    }
    return answer;
}

SoundWhileOpen::SoundWhileOpen(std::string path) : path_(std::move(path)) {
    const std::lock_guard lock(SoundMutex());
    ++SoundFiles()[path_];
}

SoundWhileOpen::~SoundWhileOpen() {
    Release();
}

SoundWhileOpen::SoundWhileOpen(SoundWhileOpen&& other) noexcept
    : path_(std::exchange(other.path_, {})) {}

SoundWhileOpen& SoundWhileOpen::operator=(SoundWhileOpen&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void SoundWhileOpen::Release() {
    if (path_.empty()) return;
    const std::lock_guard lock(SoundMutex());
    auto& files = SoundFiles();
    if (auto it = files.find(path_); it != files.end() && --it->second == 0) files.erase(it);
    path_.clear();
}

bool SoundWhileOpen::Known(const std::string& path) {
    const std::lock_guard lock(SoundMutex());
    return SoundFiles().contains(path);
}

}  // namespace tolvan::history
