#pragma once

// Whether a history file is sound: every page of it readable and in its place, by SQLite's own
// quick_check. A run checks its history before it first writes into it, and never writes into a
// damaged one.

#include <optional>
#include <string>

#include "history/history_types.h"
#include "platform/history_files.h"

namespace SQLite {
class Database;
}

namespace tolvan::history {

struct Soundness {
    bool sound = false;
    std::string damage;  // when not sound: the first damage found, in SQLite's words
};

// Checks the file without writing anything. Not ok when it cannot be checked at all: missing,
// locked, or no history of games.
[[nodiscard]] Answer<Soundness> CheckHistory(const std::string& path,
                                             const platform::HistoryFiles& files);

// The first damage of the open database, empty when it is sound. Throws when the check cannot
// be made (locked, out of memory).
[[nodiscard]] std::string FirstDamage(SQLite::Database& db);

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
