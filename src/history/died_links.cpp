/*
 * Decides from names and times of death which end file a died file goes with, and words what is
 * unusual about it. LinkFactsOf draws two lists by seat from a file's facts, which the text
 * functions turn into strings and back. BelongsTo, FallsAfterTheEnd and Nearer compare files,
 * while OwnNotes rests on NamedSeat and FallenSeat. The functions share no state; in the lists of
 * deaths 0 means no time is set, so each loop must treat it apart from real times.
 */
#include "history/died_links.h"

#include <xxhash.h>

#include <algorithm>
#include <charconv>

#include "stats/game_files.h"
#include "stats/stats_record.h"

namespace tolvan::history {

LinkFacts LinkFactsOf(const stats::GameFacts& facts) {
    LinkFacts link;
    link.names.reserve(facts.players.size());
    link.deaths.reserve(facts.players.size());
    for (const stats::PlayerFacts& player : facts.players) {
        link.names.push_back(player.name);
        link.deaths.push_back(player.timeOfDeath);
    }
    return link;
}

// The last name gets its LF too, which keeps one empty name ("\n") apart from no names (empty
// text).
std::string NamesText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += '\n';
    }
    return text;
}

std::vector<std::string> NamesOfText(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        names.emplace_back(text.substr(0, end));
        // Only text without a final LF gets here; text from NamesText ends the loop by running
        // empty, so no extra empty name is added.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return names;
}

std::string DeathsText(const std::vector<std::int32_t>& deaths) {
    std::string text;
    for (std::size_t i = 0; i < deaths.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(deaths[i]);
    }
    return text;
}

std::vector<std::int32_t> DeathsOfText(std::string_view text) {
    std::vector<std::int32_t> deaths;
    // Without this, empty text would come back as one player with time 0 instead of no players.
    if (text.empty()) return deaths;
    for (;;) {
        const std::size_t end = text.find(',');
        const std::string_view figure = text.substr(0, end);
        std::int32_t time = 0;
        // Reading stops at the first character that does not fit, so "12x" gives 12. An empty or
        // too large figure gives 0 but still takes its place, so later times keep their seats.
        if (std::from_chars(figure.data(), figure.data() + figure.size(), time).ec != std::errc{}) {
            time = 0;
        }
        deaths.push_back(time);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return deaths;
}

// The hash bits are kept as a signed number, so a key can be negative. Different texts can share a
// key, so equal keys alone do not prove equal names. A change to the form of NamesText changes the
// keys.
std::int64_t NamesKey(std::string_view namesText) {
    return static_cast<std::int64_t>(XXH3_64bits(namesText.data(), namesText.size()));
}

// The flag lets negative times count: {-5, 0, -9} gives -5, where a maximum started from 0 would
// say that nobody fell.
std::int32_t LastDeath(const std::vector<std::int32_t>& deaths) {
    bool any = false;
    std::int32_t last = 0;
    for (const std::int32_t time : deaths) {
        if (time == 0) continue;
        last = any ? std::max(last, time) : time;
        any = true;
    }
    return last;
}

bool SomeAlive(const std::vector<std::int32_t>& deaths) {
    return std::find(deaths.begin(), deaths.end(), 0) != deaths.end();
}

// Say the died file has {0, 1980, 2514}, so its own fall is at 2514. An end file with {2600, 1980,
// 2514} fits, as 2600 came later; one with {1200, 1980, 2514} does not, as the fall at 1200 should
// be in the died file. When no time is set, own is 0, and matching names suffice unless the end
// file has a negative time.
bool BelongsTo(const LinkFacts& died, const LinkFacts& end) {
    if (died.names != end.names || died.deaths.size() != end.deaths.size()) return false;
    const std::int32_t own = LastDeath(died.deaths);
    for (std::size_t i = 0; i < died.deaths.size(); ++i) {
        const std::int32_t time = died.deaths[i];
        if (time != 0 && time != end.deaths[i]) return false;
        // A fall the end file gives before this one is in the died file too: the game writes
        // every fall before a player's own into that player's file.
        if (time == 0 && end.deaths[i] != 0 && end.deaths[i] < own) return false;
    }
    return true;
}

// With end {0, 1980, 0} and died {2514, 1980, 0}, the shared fall agrees and 2514 is later than
// 1980, so the answer is true. It is never true together with BelongsTo, which refuses a time
// where the end file has 0.
bool FallsAfterTheEnd(const LinkFacts& died, const LinkFacts& end) {
    if (died.names != end.names || died.deaths.size() != end.deaths.size()) return false;
    const std::int32_t ended = LastDeath(end.deaths);
    bool after = false;
    for (std::size_t i = 0; i < died.deaths.size(); ++i) {
        const std::int32_t time = died.deaths[i];
        if (end.deaths[i] != 0) {
            // Every fall of the end file comes before the died file's last: it holds them all.
            if (time != end.deaths[i]) return false;
            continue;
        }
        if (time == 0) continue;
        // A fall at the very second of the end file's last one does not count as after it.
        if (time <= ended) return false;
        after = true;
    }
    return after;
}

std::int32_t FirstDeath(const std::vector<std::int32_t>& deaths) {
    bool any = false;
    std::int32_t first = 0;
    for (const std::int32_t time : deaths) {
        if (time == 0) continue;
        // The first time found must replace the starting 0, or the minimum of positive times would
        // stay 0.
        first = any ? std::min(first, time) : time;
        any = true;
    }
    return first;
}

// For a died file modified at 100, an end file at 130 beats one at 95 although its gap is 30
// against 5. One modified at exactly 100 counts as after. The ids settle equal gaps, so the choice
// does not hang on the order of the candidates.
bool Nearer(std::int64_t diedModified, const EndCandidate& a, const EndCandidate& b) {
    const bool aAfter = a.modified >= diedModified;
    const bool bAfter = b.modified >= diedModified;
    if (aAfter != bAfter) return aAfter;
    const std::int64_t aGap = aAfter ? a.modified - diedModified : diedModified - a.modified;
    const std::int64_t bGap = bAfter ? b.modified - diedModified : diedModified - b.modified;
    if (aGap != bGap) return aGap < bGap;
    return a.id < b.id;
}

// Tries both forms of each player's name and ignores whatever follows the marker. If two seats
// share the name, the lower one stays, since only a longer match replaces it.
int NamedSeat(const stats::GameFacts& facts, std::string_view fileName) {
    int seat = 0;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < facts.players.size(); ++i) {
        for (const std::string& name : {facts.players[i].name, facts.players[i].spelled}) {
            // The longest name that fits: "Ann_DIED_STATS" is not the file of "Ann_D".
            const std::size_t size = name.size() + stats::kDiedStatsMarker.size();
            // The length test must come first: substr throws when it starts beyond the end of the
            // file name.
            if (fileName.size() < size || (seat != 0 && size <= longest)) continue;
            if (fileName.substr(0, name.size()) == name &&
                fileName.substr(name.size(), stats::kDiedStatsMarker.size()) ==
                    stats::kDiedStatsMarker) {
                seat = static_cast<int>(i) + 1;
                longest = size;
            }
        }
    }
    return seat;
}

// With times {1980, 2514, 2514}, a file named after player 3 gives 3. One named after player 1
// gives 2, the first seat with the latest time.
int FallenSeat(const stats::GameFacts& facts, std::string_view fileName) {
    std::vector<std::int32_t> deaths;
    for (const stats::PlayerFacts& player : facts.players) deaths.push_back(player.timeOfDeath);
    const std::int32_t last = LastDeath(deaths);
    const int named = NamedSeat(facts, fileName);
    if (last == 0) return named;
    if (named != 0 && deaths[static_cast<std::size_t>(named - 1)] == last) return named;
    // This finds a seat, as last is not 0 and was taken from this same list.
    const auto first = std::find(deaths.begin(), deaths.end(), last);
    return static_cast<int>(first - deaths.begin()) + 1;
}

// Sets only the notes one file can show by itself; kInProgress, kSameFall and kAfterTheEnd depend
// on other files. Without a time of death FallenSeat returns the named seat, so kSetsNoTime and
// kNamedForAnother do not come together.
unsigned OwnNotes(const stats::GameFacts& facts, std::string_view fileName) {
    unsigned notes = 0;
    const int named = NamedSeat(facts, fileName);
    const int fallen = FallenSeat(facts, fileName);
    if (named == 0) {
        notes |= kNamedForNone;
    } else if (fallen != named) {
        notes |= kNamedForAnother;
    }
    if (fallen > stats::kMaxPlayers) notes |= kBeyondEight;
    const bool timed = std::any_of(facts.players.begin(), facts.players.end(),
                                   [](const stats::PlayerFacts& p) { return p.timeOfDeath != 0; });
    if (!timed) notes |= kSetsNoTime;
    return notes;
}

// The order of the add calls, not of the bits, is the order in the text. For kNamedForNone and
// kSameFall with other 12 it gives "its name holds no player of its game; the same fall as file
// 12".
std::string NotesText(unsigned notes, std::int64_t other, int fallen) {
    std::string text;
    // The words of a note are made only when it is there: most files have none, and a list
    // of every game asks for each one's notes.
    const auto add = [&](unsigned note, const auto& words) {
        if ((notes & note) == 0) return;
        if (!text.empty()) text += "; ";
        words(text);
    };
    const auto plain = [](std::string_view words) {
        return [words](std::string& out) { out += words; };
    };
    // The closure copies the views, not their characters, so the words passed in must outlive the
    // call, as string literals do.
    const auto withNumber = [](std::string_view before, std::int64_t number,
                               std::string_view after = {}) {
        return [=](std::string& out) {
            out += before;
            out += std::to_string(number);
            out += after;
        };
    };
    add(kInProgress, plain("in progress: no kept end file matches it yet"));
    add(kNamedForNone, plain("its name holds no player of its game"));
    add(kNamedForAnother, plain("it is named after a player other than the one who fell"));
    add(kSameFall, withNumber("the same fall as file ", other));
    add(kAfterTheEnd, withNumber("its fall comes after the end of file ", other));
    add(kBeyondEight,
        withNumber("the player who fell is player ", fallen, ", beyond the eight the tables show"));
    add(kSetsNoTime, plain("it sets no time of death, so it holds no fall to link it by"));
    return text;
}

// The sign is taken off first, as / and % would each carry it: -75 becomes 75 and gives "-1:15".
// Minutes are not turned into hours.
std::string ClockText(std::int64_t seconds) {
    const bool negative = seconds < 0;
    // In 64 bits, a time of death is never too large to turn.
    const std::int64_t magnitude = negative ? -seconds : seconds;
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 60);
    text += ':';
    const std::int64_t rest = magnitude % 60;
    if (rest < 10) text += '0';
    text += std::to_string(rest);
    return text;
}

// A last death at 2514 with someone alive gives "41:54+".
std::string LengthText(std::int32_t lastDeath, bool someAlive) {
    if (lastDeath == 0) return {};
    return ClockText(lastDeath) + (someAlive ? "+" : "");
}

}  // namespace tolvan::history
