#include "stats/stats_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "stats/text_lines.h"
#include "stats/text_rules.h"

namespace tolvan::stats {

namespace {

enum class Effect {
    PlayerName,
    TimeOfDeath,
    ResourceLine,
    CurrentResources,
    Damage,
    OpenAcquired,
    OpenByClass,
    OpenKilled,
    OpenLost,
    ShipCount,
    CloseSection,
};

struct Rule {
    std::string_view pattern;
    Effect effect;
    ShipClass shipClass = -1;
};

// The line rules in the order they are tried; the first whose pattern the line passes wins.
std::vector<Rule> MakeRules() {
    std::vector<Rule> rules = {
        {"Player Name:*", Effect::PlayerName},
        {"Time Of Death*", Effect::TimeOfDeath},
        {"RU's*", Effect::ResourceLine},
        {"Current RU's*", Effect::CurrentResources},
        {"Total Damage*", Effect::Damage},
        {"Total Acquired Ships:*", Effect::OpenAcquired},
        {"Total Acquired Ships By Class:*", Effect::OpenByClass},
        {"Total Kills:*", Effect::OpenKilled},
        {"Total Losses:*", Effect::OpenLost},
    };
    for (ShipClass i = 0; i < kShipClassCount; ++i) {
        rules.push_back({kShipClasses[i].pattern, Effect::ShipCount, i});
    }
    rules.push_back({"________*", Effect::CloseSection});
    return rules;
}

struct ResourceRule {
    std::string_view pattern;
    ResourceStat stat;
};

constexpr std::array<ResourceRule, 8> kResourceRules = {{
    {"RU's Started*", Started},
    {"RU's Collected*", Collected},
    {"RU's Spent*", Spent},
    {"RU's Given*", Given},
    {"RU's Received*", Received},
    {"RU's Injected*", Injected},
    {"RU's via Bounties*", ViaBounties},
    {"RU's Generated*", Generated},
}};

// Most patterns are anchored at the start of the line, so only the rules whose first
// character is the line's own (and those that begin with "*") can match it. Each bucket keeps
// the rules in their order, so the first match is the same as with the whole list.
class RuleIndex {
public:
    RuleIndex() : rules_(MakeRules()) {
        for (int b = 0; b < 256; ++b) {
            for (std::size_t r = 0; r < rules_.size(); ++r) {
                const char first = rules_[r].pattern.front();
                if (first == '*' || static_cast<unsigned char>(first) == b) {
                    buckets_[b].push_back(&rules_[r]);
                }
            }
        }
        for (const Rule& r : rules_) {
            if (r.pattern.front() == '*') anywhere_.push_back(&r);
        }
    }

    [[nodiscard]] const Rule* Match(std::string_view line) const {
        const auto& candidates =
            line.empty() ? anywhere_ : buckets_[static_cast<unsigned char>(line.front())];
        for (const Rule* rule : candidates) {
            if (Like(line, rule->pattern)) return rule;
        }
        return nullptr;
    }

private:
    std::vector<Rule> rules_;
    std::array<std::vector<const Rule*>, 256> buckets_;
    std::vector<const Rule*> anywhere_;
};

const RuleIndex& Rules() {
    static const RuleIndex index;
    return index;
}

class Reader {
public:
    explicit Reader(StatsRecord& record) : rec_(record) { Reset(); }

    void Line(std::string_view line) {
        const Rule* rule = Rules().Match(line);
        if (rule) Apply(*rule, line);
    }

    void Finish() { rec_.PlayerCount = static_cast<std::int16_t>(player_); }

private:
    void Reset() {
        for (int victim = 0; victim <= 7; ++victim) {
            std::fill(rec_.Damage[victim].begin() + 1, rec_.Damage[victim].end(), -1);
        }
        rec_.TimeOfDeath.fill(0);
        for (auto& stat : rec_.Resources) stat.fill(0);
        for (auto& lists : rec_.Ships) {
            for (auto& list : lists) list.fill(0);
        }
    }

    [[nodiscard]] bool PlayerStored() const { return player_ <= kMaxPlayers; }

    void Apply(const Rule& rule, std::string_view line) {
        switch (rule.effect) {
            case Effect::PlayerName:
                // The counter goes on past eight players so the count stays true; the
                // record has no room for their figures.
                if (player_ < 32767) ++player_;
                if (PlayerStored()) rec_.Names[player_] = PName(line);
                break;
            case Effect::TimeOfDeath:
                Store(rec_.TimeOfDeath, MyStr2(line));
                break;
            case Effect::ResourceLine:
                for (const ResourceRule& r : kResourceRules) {
                    if (Like(line, r.pattern)) {
                        Store(rec_.Resources[r.stat], MyStr(line));
                        break;
                    }
                }
                break;
            case Effect::CurrentResources:
                Store(rec_.Resources[Current], MyStr(line));
                break;
            case Effect::Damage:
                StoreDamage(line);
                break;
            case Effect::OpenAcquired:
                section_ = Acquired;
                break;
            case Effect::OpenByClass:
                section_ = ByClass;
                break;
            case Effect::OpenKilled:
                section_ = Killed;
                break;
            case Effect::OpenLost:
                section_ = Lost;
                break;
            case Effect::ShipCount:
                StoreShips(rule.shipClass, line);
                break;
            case Effect::CloseSection:
                section_ = None;
                break;
        }
    }

    void Store(PerPlayer<std::int32_t>& cells, std::optional<std::int32_t> value) {
        if (value && PlayerStored()) cells[player_] = *value;
    }

    void StoreDamage(std::string_view line) {
        int victim = 0;
        if (const std::size_t q = Find(line, "Player"); q != 0) {
            const auto number = RoundShort(LeadingNumber(Mid(line, q + 6).substr(0, 2)));
            if (!number) return;
            victim = *number;
        }
        if (victim < 0 || victim > kMaxVictim) return;
        Store(rec_.Damage[victim], MyStr2(line));
    }

    void StoreShips(ShipClass shipClass, std::string_view line) {
        if (section_ == None || !PlayerStored()) return;
        const auto count = MyStr(line);
        if (!count) return;
        // A second mothership line in a list that already has one starts the by-class
        // breakdown; it and the lines after it stay out of the shown lists.
        if (shipClass == 9 && rec_.Ships[9][section_][player_] > 0) section_ = ByClass;
        rec_.Ships[shipClass][section_][player_] = *count;
    }

    StatsRecord& rec_;
    int player_ = 0;
    Section section_ = None;
};

}  // namespace

void ReadStatsText(std::string_view text, StatsRecord& record) {
    Reader reader(record);
    ForEachLine(text, [&](std::string_view line) { reader.Line(line); });
    reader.Finish();
}

void ReadStats(const std::string& path, StatsRecord& record, const platform::FileSystem& files) {
    // What could be read before a failure is still read; a failed open reads nothing.
    const platform::ReadOutcome read = files.ReadText(path);
    ReadStatsText(read.text, record);
}

}  // namespace tolvan::stats
