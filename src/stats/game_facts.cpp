#include "stats/game_facts.h"

#include <array>

#include "stats/line_rules.h"
#include "text/text_lines.h"
#include "text/text_rules.h"

namespace tolvan::stats {

namespace {

// The beginnings of the lines a game writes when its copies fell out of step.
constexpr std::array<std::string_view, 3> kOutOfStep = {"RAND SYNC ERR", "UNIV SYNC ERR",
                                                        "PKT SYNC ERR"};

// The text without the spaces and tabs that end it.
std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The label of the race line comes from the game's language file; its value does not.
Race RaceOfLine(std::string_view line) {
    const std::string_view value = TrimEnd(line);
    if (value.ends_with("R1")) return Race::Kushan;
    if (value.ends_with("R2")) return Race::Taiidan;
    return Race::Unknown;
}

// Where `needle` first begins a line at or after `from`; npos for nowhere. The lines the facts
// come from are a few of a file's hundreds, so they are looked for rather than every line
// read: by the part of the needle from `rare` on, whose first letter few other lines hold
// (upper-case ship names and "Total" lines are most of a file).
std::size_t FindLineStart(std::string_view text, std::string_view needle, std::size_t rare,
                          std::size_t from) {
    const std::string_view tail = needle.substr(rare);
    for (std::size_t at = text.find(tail, from + rare); at != std::string_view::npos;
         at = text.find(tail, at + 1)) {
        const std::size_t start = at - rare;
        if (text.substr(start, rare) != needle.substr(0, rare)) continue;
        if (start == 0 || text[start - 1] == '\r' || text[start - 1] == '\n') return start;
    }
    return std::string_view::npos;
}

// The line that begins at `at`, without its break.
std::string_view LineAt(std::string_view text, std::size_t at) {
    const char* begin = text.data() + at;
    return {begin,
            static_cast<std::size_t>(text::NextBreak(begin, text.data() + text.size()) - begin)};
}

// Where the line after the one that ends at `end` begins: CR LF is one break.
std::size_t NextLineStart(std::string_view text, std::size_t end) {
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        return end + 2;
    }
    return end + 1;
}

}  // namespace

GameFacts ReadGameFacts(std::string_view text) {
    GameFacts facts;
    constexpr std::string_view kName = "Player Name:";
    constexpr std::string_view kDeath = "Time Of Death";
    // The "m" of "Name" and the "f" of "Of".
    constexpr std::size_t kNameRare = 9;
    constexpr std::size_t kDeathRare = 6;
    std::size_t name = FindLineStart(text, kName, kNameRare, 0);
    // Before the first player: the line that says the game fell out of step.
    text::ForEachLine(text.substr(0, name), [&](std::string_view line) {
        if (!facts.outOfStep.empty()) return;
        const std::string_view trimmed = text::Trim(line);
        for (const std::string_view start : kOutOfStep) {
            if (trimmed.starts_with(start)) facts.outOfStep = std::string(trimmed);
        }
    });
    while (name != std::string_view::npos) {
        const std::size_t next = FindLineStart(text, kName, kNameRare, name + kName.size());
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        const std::string_view line = LineAt(text, name);
        PlayerFacts& player = facts.players.emplace_back();
        player.name = PName(line);
        player.spelled = std::string(text::Trim(line.substr(kName.size())));
        // The race is on the line right after the name, unless that is the next name.
        const std::size_t race = NextLineStart(text, name + line.size());
        if (race < end) player.race = RaceOfLine(LineAt(text, race));
        // The tables' rule: a "Time Of Death" line (its pattern "Time Of Death*") sets the
        // figure, the last of the block wins, and one that cannot be read is passed over.
        for (std::size_t death = FindLineStart(text, kDeath, kDeathRare, name + line.size());
             death != std::string_view::npos && death < end;
             death = FindLineStart(text, kDeath, kDeathRare, death + kDeath.size())) {
            if (const std::optional<std::int32_t> time = MyStr2(LineAt(text, death))) {
                player.timeOfDeath = *time;
            }
        }
        name = next;
    }
    return facts;
}

std::string_view RaceName(Race race) {
    switch (race) {
        case Race::Kushan:
            return "Kushan";
        case Race::Taiidan:
            return "Taiidan";
        case Race::Unknown:
            break;
    }
    return {};
}

}  // namespace tolvan::stats
