#include "stats/stats_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "stats/line_rules.h"
#include "text/byte_compare.h"
#include "text/number_rules.h"
#include "text/text_lines.h"
#include "text/text_rules.h"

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
    std::string_view text;  // the pattern as written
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
        rules.push_back({kShipClasses[static_cast<std::size_t>(i)].pattern, Effect::ShipCount, i});
    }
    rules.push_back({"________*", Effect::CloseSection});
    return rules;
}

struct ResourceRule {
    text::LinePattern pattern;
    ResourceStat stat;
};

const std::array<ResourceRule, 8>& ResourceRules() {
    static const std::array<ResourceRule, 8> rules = {{
        {text::LinePattern("RU's Started*"), Started},
        {text::LinePattern("RU's Collected*"), Collected},
        {text::LinePattern("RU's Spent*"), Spent},
        {text::LinePattern("RU's Given*"), Given},
        {text::LinePattern("RU's Received*"), Received},
        {text::LinePattern("RU's Injected*"), Injected},
        {text::LinePattern("RU's via Bounties*"), ViaBounties},
        {text::LinePattern("RU's Generated*"), Generated},
    }};
    return rules;
}

// Most patterns are anchored at the start of the line, so a line can only pass those whose
// first two characters are its own, and those that begin with a star. The rules are put in
// buckets by the first two characters of the line; each bucket keeps the rules in their order,
// so the first match is the same as with the whole list.
class RuleIndex {
  public:
    RuleIndex() : rules_(MakeRules()) {
        patterns_.reserve(rules_.size());
        for (const Rule& rule : rules_) {
            patterns_.emplace_back(rule.text);
            const std::size_t star = rule.text.find('*');
            const bool prefix = star != 0 && star + 1 == rule.text.size();
            prefixOf_.push_back(prefix ? rule.text.substr(0, star) : std::string_view{});
        }
        std::vector<std::size_t> anywhere;
        for (std::size_t r = 0; r < rules_.size(); ++r) {
            if (rules_[r].text == "*COLLECTOR*") collector_ = r;
            all_.push_back(r);
            if (rules_[r].text.front() == '*') anywhere.push_back(r);
        }
        lists_.push_back(anywhere);  // list 0: lines that start like no anchored pattern
        bucketOf_.assign(std::size_t{1} << 16, 0);
        std::array<bool, 256> done{};
        for (const Rule& rule : rules_) {
            const auto first = static_cast<unsigned char>(rule.text.front());
            if (first == '*' || done[first]) continue;
            done[first] = true;
            // A second character that no rule starting with `first` names gets the same list
            // as any other such character: the list is made once and shared, which keeps the
            // index quick to build at start-up.
            SetBucket(first, std::nullopt, anywhere);
            std::array<bool, 256> named{};
            for (const Rule& other : rules_) {
                const std::string_view text = other.text;
                if (text.size() < 2 || text[0] != rule.text.front() || text[1] == '*') continue;
                const auto second = static_cast<unsigned char>(text[1]);
                if (named[second]) continue;
                named[second] = true;
                SetBucket(first, second, anywhere);
            }
        }
        if (!CollectorPairHolds()) collector_ = rules_.size();  // no rule takes the short way
    }

    [[nodiscard]] const Rule* Match(std::string_view line) const {
        if (line.size() < 2) return MatchAmong(line, all_);
        const auto key = static_cast<std::size_t>(static_cast<unsigned char>(line[0]) << 8 |
                                                  static_cast<unsigned char>(line[1]));
        return MatchAmong(line, lists_[bucketOf_[key]]);
    }

  private:
    // The candidates of the lines that start with `first` and `second`, or with `first` and
    // any second character when none is given that no rule names; a list equal to `anywhere`
    // is not stored, since bucket 0 holds it.
    void SetBucket(unsigned char first, std::optional<unsigned char> second,
                   const std::vector<std::size_t>& anywhere) {
        const char pair[2] = {static_cast<char>(first), static_cast<char>(second.value_or('*'))};
        std::vector<std::size_t> list;
        for (std::size_t r = 0; r < rules_.size(); ++r) {
            if (second ? CanStartWith(rules_[r].text, pair)
                       : CanStartWithAnyOther(rules_[r].text, first)) {
                list.push_back(r);
            }
        }
        if (list == anywhere) return;
        const auto bucket = static_cast<std::uint16_t>(lists_.size());
        lists_.push_back(std::move(list));
        const std::size_t row = std::size_t{first} << 8;
        if (second) {
            bucketOf_[row | *second] = bucket;
        } else {
            std::fill_n(bucketOf_.begin() + static_cast<std::ptrdiff_t>(row), 256, bucket);
        }
    }

    // Whether a line that starts with `first` and a second character that the pattern does
    // not name can pass it.
    static bool CanStartWithAnyOther(std::string_view pattern, unsigned char first) {
        if (pattern.front() == '*') return true;
        return pattern.size() >= 2 && static_cast<unsigned char>(pattern[0]) == first &&
               pattern[1] == '*';
    }

    // Whether every list that holds "*COLLECTOR*" holds "*CONTROLLER*" right after it.
    [[nodiscard]] bool CollectorPairHolds() const {
        if (collector_ + 1 >= rules_.size() || rules_[collector_].text != "*COLLECTOR*" ||
            rules_[collector_ + 1].text != "*CONTROLLER*") {
            return false;
        }
        const auto pairHolds = [this](const std::vector<std::size_t>& list) {
            const auto at = std::find(list.begin(), list.end(), collector_);
            return at == list.end() || (at + 1 != list.end() && at[1] == collector_ + 1);
        };
        return pairHolds(all_) && std::all_of(lists_.begin(), lists_.end(), pairHolds);
    }

    // Whether a line of two characters or more that starts with `pair` can pass the pattern.
    static bool CanStartWith(std::string_view pattern, const char (&pair)[2]) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (i == pattern.size()) return false;  // a literal shorter than the line
            if (pattern[i] == '*') return true;
            if (pattern[i] != pair[i]) return false;
        }
        return true;
    }

    [[nodiscard]] const Rule* MatchAmong(std::string_view line,
                                         const std::vector<std::size_t>& candidates) const {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const std::size_t r = candidates[i];
            if (r == collector_) {
                // "*COLLECTOR*" and "*CONTROLLER*" follow each other in every list that
                // holds them: both are tested in one walk over the line.
                if (const auto found = CollectorOrController(line)) return &rules_[*found];
                ++i;
                continue;
            }
            if (const std::string_view head = prefixOf_[r]; !head.empty()) {
                // The shape "X*" that almost every rule has is compared in place.
                if (text::StartsWithBytes(line, head)) return &rules_[r];
            } else if (patterns_[r].Matches(line)) {
                return &rules_[r];
            }
        }
        return nullptr;
    }

    // The rule of the first of "*COLLECTOR*" and "*CONTROLLER*" that the line passes. Both
    // words begin with "CO": the places of that pair are found eight at a time, and only
    // there are the words compared.
    [[nodiscard]] std::optional<std::size_t> CollectorOrController(std::string_view line) const {
        constexpr std::string_view collector = "COLLECTOR";
        constexpr std::string_view controller = "CONTROLLER";
        bool hasController = false;
        auto test = [&](std::size_t at) {
            const std::string_view rest = line.substr(at);
            if (rest.starts_with(collector)) return true;
            hasController = hasController || rest.starts_with(controller);
            return false;
        };
        std::size_t at = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (; at + collector.size() <= line.size(); at += 8) {
                std::uint64_t here = 0;
                std::uint64_t next = 0;
                std::memcpy(&here, line.data() + at, 8);
                std::memcpy(&next, line.data() + at + 1, 8);
                for (std::uint64_t pairs = BytesEqual(here, 'C') & BytesEqual(next, 'O');
                     pairs != 0; pairs &= pairs - 1) {
                    const std::size_t place =
                        at + static_cast<std::size_t>(std::countr_zero(pairs)) / 8;
                    if (place + collector.size() <= line.size() && test(place)) {
                        return collector_;
                    }
                }
            }
        } else {
            for (; at + collector.size() <= line.size(); ++at) {
                if (line[at] == 'C' && line[at + 1] == 'O' && test(at)) return collector_;
            }
        }
        if (hasController) return collector_ + 1;
        return std::nullopt;
    }

    // 0x80 in every byte of `word` that equals `c`, 0 in every other; exact, unlike the
    // shorter test for the first such byte.
    static std::uint64_t BytesEqual(std::uint64_t word, char c) {
        constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
        const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
        return ~(((x & kLows) + kLows) | x | kLows);
    }

    std::vector<Rule> rules_;
    std::vector<text::LinePattern> patterns_;  // patterns_[r] is the pattern of rules_[r]
    std::vector<std::string_view> prefixOf_;   // "X" of a pattern "X*", else empty
    std::vector<std::vector<std::size_t>> lists_;
    std::vector<std::uint16_t> bucketOf_;  // first two characters -> index into lists_
    std::vector<std::size_t> all_;         // every rule, for lines shorter than two characters
    std::size_t collector_ = 0;            // the rule of "*COLLECTOR*"; "*CONTROLLER*" follows
};

const RuleIndex& Rules() {
    static const RuleIndex index;
    return index;
}

class Reader final : public platform::LineSink {
  public:
    explicit Reader(StatsRecord& record) : rec_(record) { Reset(); }

    void Line(std::string_view line) {
        const Rule* rule = Rules().Match(line);
        if (rule) Apply(*rule, line);
    }

    void Lines(std::string_view bytes) override {
        text::ForEachLine(bytes, [this](std::string_view line) { Line(line); });
    }

    // The names are the only texts the record keeps; every other figure is read from ASCII
    // bytes alone, which Windows-1252 leaves as they are.
    void NotUtf8(std::string (&toUtf8)(std::string_view)) override {
        const auto stored = static_cast<std::size_t>(std::min(player_, kMaxPlayers));
        for (std::size_t p = 1; p <= stored; ++p) rec_.Names[p] = toUtf8(rec_.Names[p]);
    }

    void Finish() { rec_.PlayerCount = static_cast<std::int16_t>(player_); }

  private:
    void Reset() {
        // Kept on purpose: the damage figures are reset for victims 0 to 7 of players 1 to 8
        // only; victim 8, player 0 and the names keep what the file before left there. No
        // table shows those cells (eight players show victims 0 to 7, names beyond the count
        // are not shown), so a fuller reset would change the record and nothing on screen.
        for (std::size_t victim = 0; victim <= 7; ++victim) {
            std::fill(rec_.Damage[victim].begin() + 1, rec_.Damage[victim].end(), -1);
        }
        rec_.TimeOfDeath.fill(0);
        for (auto& stat : rec_.Resources) stat.fill(0);
        for (auto& lists : rec_.Ships) {
            for (auto& list : lists) list.fill(0);
        }
    }

    [[nodiscard]] bool PlayerStored() const { return player_ <= kMaxPlayers; }
    // The record's index of the current player, while PlayerStored().
    [[nodiscard]] std::size_t Slot() const { return static_cast<std::size_t>(player_); }

    void Apply(const Rule& rule, std::string_view line) {
        switch (rule.effect) {
            case Effect::PlayerName:
                // The counter goes on past eight players so the count stays true; the
                // record has no room for their figures.
                // Kept on purpose: a name line does not close the open list. Class lines of
                // the next player that come before a section line of their own go into the
                // list the player before left open instead of being dropped.
                if (player_ < 32767) ++player_;
                if (PlayerStored()) rec_.Names[Slot()] = PName(line);
                break;
            case Effect::TimeOfDeath:
                Store(rec_.TimeOfDeath, MyStr2(line));
                break;
            case Effect::ResourceLine:
                for (const ResourceRule& r : ResourceRules()) {
                    if (r.pattern.Matches(line)) {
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
        if (value && PlayerStored()) cells[Slot()] = *value;
    }

    void StoreDamage(std::string_view line) {
        // Kept on purpose: the victim is read from the two characters right after the first
        // "Player" ("Player 3" and "Player3:" give 3, "Player 12" gives 1), and a line without
        // "Player" is victim 0; a number outside 0 to 8 skips the line. The damage columns
        // are laid out by these numbers.
        int victim = 0;
        if (const std::size_t q = text::Find(line, "Player"); q != 0) {
            const auto number =
                text::RoundShort(text::LeadingNumber(text::Mid(line, q + 6).substr(0, 2)));
            if (!number) return;
            victim = *number;
        }
        if (victim < 0 || victim > kMaxVictim) return;
        Store(rec_.Damage[static_cast<std::size_t>(victim)], MyStr2(line));
    }

    void StoreShips(ShipClass shipClass, std::string_view line) {
        if (section_ == None || !PlayerStored()) return;
        const auto count = MyStr(line);
        if (!count) return;
        // Kept on purpose: a second mothership line in a list that already has one starts the
        // by-class breakdown; it and the lines after it, up to the next section or underscore
        // line, stay out of the shown lists, whose counts they would otherwise replace.
        auto& lists = rec_.Ships[static_cast<std::size_t>(shipClass)];
        if (shipClass == kMothership && lists[static_cast<std::size_t>(section_)][Slot()] > 0) {
            section_ = ByClass;
        }
        lists[static_cast<std::size_t>(section_)][Slot()] = *count;
    }

    StatsRecord& rec_;
    int player_ = 0;
    Section section_ = None;
};

}  // namespace

void ReadStatsText(std::string_view text, StatsRecord& record) {
    Reader reader(record);
    reader.Lines(text);
    reader.Finish();
}

void ReadStats(const std::string& path, StatsRecord& record, const platform::FileSystem& files) {
    // What could be read before a failure is still read; a failed open reads nothing. The
    // lines come in pieces, so a big file is never held whole.
    Reader reader(record);
    (void)files.StreamLines(path, reader);
    reader.Finish();
}

}  // namespace tolvan::stats
