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

}  // namespace

GameFacts ReadGameFacts(std::string_view text) {
    GameFacts facts;
    bool raceLine = false;  // the line before was a name line
    text::ForEachLine(text, [&](std::string_view line) {
        const bool afterName = raceLine;
        raceLine = false;
        if (line.starts_with("Player Name:")) {
            PlayerFacts& player = facts.players.emplace_back();
            player.name = PName(line);
            player.spelled = std::string(text::Trim(line.substr(line.find(':') + 1)));
            raceLine = true;
            return;
        }
        if (afterName) facts.players.back().race = RaceOfLine(line);
        if (facts.players.empty()) {
            const std::string_view trimmed = text::Trim(line);
            if (facts.outOfStep.empty()) {
                for (const std::string_view start : kOutOfStep) {
                    if (trimmed.starts_with(start)) facts.outOfStep = std::string(trimmed);
                }
            }
            return;
        }
        // The tables' rule: a "Time Of Death" line (its pattern "Time Of Death*") sets the
        // figure; one that cannot be read is passed over.
        if (line.starts_with("Time Of Death")) {
            if (const std::optional<std::int32_t> time = MyStr2(line)) {
                facts.players.back().timeOfDeath = *time;
            }
        }
    });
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
