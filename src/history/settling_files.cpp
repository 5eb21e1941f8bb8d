/*
 * Follows each file name through two maps, one of looks still settling and one of looks dealt
 * with; the caller passes in the time and calls Settled once a Ready file is handled.
 */
#include "history/settling_files.h"

namespace tolvan::history {

Readiness SettlingFiles::Look(const std::string& name, const FileLook& look,
                              Clock::time_point now) {
    if (const auto settled = settled_.find(name);
        settled != settled_.end() && settled->second.digest == look.digest) {
        // The same bytes, perhaps touched since: nothing new to keep.
        settled->second = look;
        waiting_.erase(name);
        return Readiness::Done;
    }
    const auto seen = waiting_.find(name);
    if (seen == waiting_.end() || !(seen->second.look == look)) {
        // Any difference, even in the time alone, starts the wait again: with 2 s, a file changed
        // at 10 s and again at 11 s is Ready from 13 s.
        waiting_[name] = Seen{look, now};
        return Readiness::Waiting;
    }
    return now - seen->second.since >= settle_ ? Readiness::Ready : Readiness::Waiting;
}

void SettlingFiles::Lost(const std::string& name) {
    waiting_.erase(name);
}

void SettlingFiles::Settled(const std::string& name, const FileLook& look) {
    settled_[name] = look;
    waiting_.erase(name);
}

std::optional<SettlingFiles::Clock::time_point> SettlingFiles::Due(const std::string& name) const {
    const auto seen = waiting_.find(name);
    if (seen == waiting_.end()) return std::nullopt;
    return seen->second.since + settle_;
}

}  // namespace tolvan::history
