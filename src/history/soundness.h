#pragma once

// Whether a history file is sound: every page of it readable and in its place, by SQLite's own
// quick_check. A run checks its history before it first writes into it, and never writes into a
// damaged one. The check asked for (CheckHistory) also compares every kept file's bytes with
// their digest.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/digest.h"
#include "history/history_types.h"
#include "platform/history_files.h"

namespace SQLite {
class Database;
}

namespace tolvan::history {

// A kept file whose stored bytes are no longer those its digest was taken of: overwritten
// since, by a program or a failing disk, in a way that left every page in its place.
struct AlteredFile {
    std::int64_t id = 0;
    std::string name;  // the kept file's name

    friend bool operator==(const AlteredFile&, const AlteredFile&) = default;
};

struct Soundness {
    bool sound = false;
    // When not sound: the first damage found, in SQLite's words, or else the kept files whose
    // bytes differ from their digest, named (at most kAlteredNamed of them).
    std::string damage;
    std::vector<AlteredFile> altered;  // every one of those files, by id
};

// How many altered files the damage names; the rest are counted.
inline constexpr std::size_t kAlteredNamed = 20;

// Checks the file without writing anything: SQLite's quick_check, then every kept file's bytes
// against their digest, row by row. Not ok when it cannot be checked at all: missing, locked,
// or no history of games.
[[nodiscard]] Answer<Soundness> CheckHistory(const std::string& path,
                                             const platform::HistoryFiles& files);

// The first damage of the open database, empty when it is sound. Throws when the check cannot
// be made (locked, out of memory).
[[nodiscard]] std::string FirstDamage(SQLite::Database& db);

// Every kept file whose bytes differ from their digest (or are missing), by id, read row by
// row so that no more than one file's bytes are held. Throws when the look cannot be made.
[[nodiscard]] std::vector<AlteredFile> AlteredFiles(SQLite::Database& db);

// Whether `bytes` are those `stored` was taken of. `bytesAsTheyStand`: the history's digest may
// be one kept before line ends were set aside (digest.h, DigestOfBytes).
[[nodiscard]] bool HoldsDigest(std::string_view bytes, const std::optional<Digest>& stored,
                               bool bytesAsTheyStand);

// "12 (g11.txt), 40 (g39.txt)": the files by id and name, at most `most` of them, and how many
// more there are.
[[nodiscard]] std::string NamedFiles(const std::vector<AlteredFile>& files, std::size_t most);

// The damage the altered files make: "the bytes of kept file 12 (g11.txt) differ from its
// digest", naming at most `most` of them.
[[nodiscard]] std::string AlteredDamage(const std::vector<AlteredFile>& files, std::size_t most);

// The one line that says why a damaged history is not written into.
[[nodiscard]] std::string DamagedReason(const std::string& damage);

// Damage found stays known to the program until a repair or a check finds the file sound, or
// the file or its log is written since (a backup put back), so a connection opened again (the
// window's, each time a history window asks) is refused at once instead of checking the whole
// file again.
void NoteDamage(const std::string& path, const std::string& damage);
void ForgetDamage(const std::string& path);
[[nodiscard]] std::optional<std::string> KnownDamage(const std::string& path);

// A file found sound stays so for the program while a connection that checked it is open:
// the window's keeper checks it once, and its other connections need not check again. Held
// by the connection that checked.
class SoundWhileOpen {
  public:
    SoundWhileOpen() = default;
    explicit SoundWhileOpen(std::string path);
    ~SoundWhileOpen();
    SoundWhileOpen(SoundWhileOpen&& other) noexcept;
    SoundWhileOpen& operator=(SoundWhileOpen&& other) noexcept;
    SoundWhileOpen(const SoundWhileOpen&) = delete;
    SoundWhileOpen& operator=(const SoundWhileOpen&) = delete;

    // Whether an open connection of this program found the file sound.
    [[nodiscard]] static bool Known(const std::string& path);

  private:
    void Release();
    std::string path_;  // empty: holds nothing
};

}  // namespace tolvan::history
