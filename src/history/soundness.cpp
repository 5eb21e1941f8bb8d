#include "history/soundness.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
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

namespace {

bool HasTable(SQLite::Database& db, const char* name) {
    SQLite::Statement find(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
    find.bind(1, name);
    return find.executeStep();
}

// Whether a file's digest may still be of its bytes as they stand, as an SQL expression over
// the files table: every file of a history of layout 4 or older, and those the next open
// gives their new digest (schema.cpp, version 5).
std::string DigestOfBytesSql(SQLite::Database& db) {
    if (db.execAndGet("PRAGMA user_version").getInt() < 5) return "1";
    if (!HasTable(db, "stale_digests")) return "0";
    return "EXISTS (SELECT 1 FROM stale_digests WHERE file_id = files.id)";
}

}  // namespace

std::vector<AlteredFile> AlteredFiles(SQLite::Database& db) {
    std::vector<AlteredFile> altered;
    // A file that holds no history of games yet has no kept files either.
    if (!HasTable(db, "files") || !HasTable(db, "file_bytes")) return altered;
    // In the order of the ids, the bytes through their own table's key: one pass over each.
    SQLite::Statement rows(db, "SELECT files.id, files.name, files.digest, " +
                                   DigestOfBytesSql(db) +
                                   ", file_bytes.bytes FROM files LEFT JOIN file_bytes ON "
                                   "file_bytes.file_id = files.id ORDER BY files.id");
    while (rows.executeStep()) {
        const SQLite::Column digest = rows.getColumn(2);
        const SQLite::Column bytes = rows.getColumn(4);
        const bool holds = !bytes.isNull() &&
                           HoldsDigest(std::string_view(static_cast<const char*>(bytes.getBlob()),
                                                        static_cast<std::size_t>(bytes.getBytes())),
                                       DigestOfColumn(digest.getBlob(), digest.getBytes()),
                                       rows.getColumn(3).getInt() != 0);
        if (!holds) {
            altered.push_back({rows.getColumn(0).getInt64(), rows.getColumn(1).getString()});
        }
    }
    return altered;
}

bool HoldsDigest(std::string_view bytes, const std::optional<Digest>& stored,
                 bool bytesAsTheyStand) {
    if (!stored) return false;
    if (DigestOf(bytes) == *stored) return true;
    return bytesAsTheyStand && DigestOfBytes(bytes) == *stored;
}

std::string NamedFiles(const std::vector<AlteredFile>& files, std::size_t most) {
    std::string text;
    const std::size_t named = std::min(most, files.size());
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(files[i].id) + " (" + files[i].name + ")";
    }
    if (named < files.size()) text += ", and " + std::to_string(files.size() - named) + " more";
    return text;
}

std::string AlteredDamage(const std::vector<AlteredFile>& files, std::size_t most) {
    if (files.size() == 1) {
        return "the bytes of kept file " + NamedFiles(files, most) + " differ from its digest";
    }
    return "the bytes of " + std::to_string(files.size()) +
           " kept files differ from their digests: " + NamedFiles(files, most);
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
        std::string damage = FirstDamage(db);
        std::vector<AlteredFile> altered;
        // The bytes are compared only where every page is in its place: a damaged one would
        // stop the look part-way and tell no more than quick_check did.
        if (damage.empty()) {
            altered = AlteredFiles(db);
            if (!altered.empty()) damage = AlteredDamage(altered, kAlteredNamed);
        }
        answer.value = {damage.empty(), damage, std::move(altered)};
        answer.ok = true;
        if (damage.empty()) {
            ForgetDamage(path);
        } else {
            NoteDamage(path, damage);
        }
    } catch (const SQLite::Exception& e) {
        const Failure failure = FailureOf(e);
        if (failure == Failure::Damaged) {
            answer.value = {false, e.what(), {}};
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
