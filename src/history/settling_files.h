#pragma once

// Which statistics files are ready to be kept. The game writes a file in pieces, so a file is
// kept only once it has looked the same (size, modification time, then the digest of its
// bytes) for the settling time; and a file whose bytes were kept or checked already is not
// looked up again, so re-reading an unchanged file costs nothing.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tolvan::history {

// How a file looks at one moment.
struct FileLook {
    std::int64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970 UTC
    std::string digest;         // of its bytes

    friend bool operator==(const FileLook&, const FileLook&) = default;
};

enum class Readiness {
    Done,     // its bytes are kept or were checked already: nothing to do
    Waiting,  // it changed lately: look again at the time Due() gives
    Ready,    // it has settled: keep it now
};

class SettlingFiles {
  public:
    using Clock = std::chrono::steady_clock;

    explicit SettlingFiles(Clock::duration settle = std::chrono::seconds(2)) : settle_(settle) {}

    // The file `name` looks like `look` at `now`.
    [[nodiscard]] Readiness Look(const std::string& name, const FileLook& look,
                                 Clock::time_point now);

    // The file is gone or cannot be read: nothing is waiting for it.
    void Lost(const std::string& name);

    // Its bytes are kept now, or were found kept, or are no statistics file: a later look
    // with the same bytes is Done.
    void Settled(const std::string& name, const FileLook& look);

    // Forgets what is waiting (not what was settled): nothing is kept while keeping is off.
    void DropWaiting() { waiting_.clear(); }

    // Forgets what was settled (not what is waiting): each file is looked up again, as at the
    // start, in a history that may not hold what the last one did (a repaired one).
    void ForgetSettled() { settled_.clear(); }

    // When the waiting file should be looked at again; none when it is not waiting.
    [[nodiscard]] std::optional<Clock::time_point> Due(const std::string& name) const;

  private:
    struct Seen {
        FileLook look;
        Clock::time_point since;
    };

    Clock::duration settle_;
    std::map<std::string, Seen> waiting_;
    std::map<std::string, FileLook> settled_;
};

}  // namespace tolvan::history
