#include "settings/map_list.h"

#include <algorithm>
#include <stdexcept>

namespace tolvan::settings {

namespace {

// Rank at one place of a name in the list's order: the end of the name first, then the space,
// then (at the first place only) the end of an empty name, then every other byte in ASCII upper
// case, as unsigned.
constexpr int kEndRank = 0;
constexpr int kSpaceRank = 1;
constexpr int kEmptyNameRank = 2;

int Rank(std::string_view name, std::size_t i) {
    if (i >= name.size()) return i == 0 ? kEmptyNameRank : kEndRank;
    const char c = name[i];
    if (c == ' ') return kSpaceRank;
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
    return byte + 3;
}

bool EntryBefore(const MapEntry& a, const MapEntry& b) {
    return MapNameBefore(a.name, b.name);
}

}  // namespace

bool MapNameBefore(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ra = Rank(a, i);
        const int rb = Rank(b, i);
        if (ra != rb) return ra < rb;
    }
    return false;
}

void MapList::AddFixedEntries() {
    (void)Add(std::string(kNoneEntry), 0);
    (void)Add(std::string(kAddMapEntry), 0);
}

int MapList::Add(std::string name, std::int32_t value) {
    MapEntry entry{std::move(name), value};
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, EntryBefore);
    const int pos = static_cast<int>(at - entries_.begin());
    entries_.insert(at, std::move(entry));
    if (selection_ >= pos) ++selection_;
    return pos;
}

void MapList::AddAll(std::vector<MapEntry> entries) {
    if (entries.empty()) return;

    // A stable sort keeps equal names in the order given, and a merge that takes the old
    // entry first on equal names puts each new one after the equal ones already there:
    // the same places one Add per entry would give, without moving the list for each.
    std::stable_sort(entries.begin(), entries.end(), EntryBefore);
    std::vector<MapEntry> merged;
    merged.reserve(entries_.size() + entries.size());
    auto oldIt = entries_.begin();
    int newSelection = -1;
    for (auto newIt = entries.begin(); oldIt != entries_.end() || newIt != entries.end();) {
        const bool takeOld =
            oldIt != entries_.end() && (newIt == entries.end() || !EntryBefore(*newIt, *oldIt));
        if (takeOld) {
            if (static_cast<int>(oldIt - entries_.begin()) == selection_)
                newSelection = static_cast<int>(merged.size());
            merged.push_back(std::move(*oldIt++));
        } else {
            merged.push_back(std::move(*newIt++));
        }
    }
    entries_ = std::move(merged);
    selection_ = newSelection;
}

const MapEntry& MapList::At(int pos) const {
    if (pos < 0 || pos >= Count()) throw std::out_of_range("map list position out of range");
    return entries_[static_cast<std::size_t>(pos)];
}

void MapList::Select(int pos) {
    selection_ = (pos >= 0 && pos < Count()) ? pos : -1;
}

const MapEntry* MapList::SelectedEntry() const {
    return selection_ < 0 ? nullptr : &entries_[static_cast<std::size_t>(selection_)];
}

std::optional<std::int32_t> MapList::SelectedValue() const {
    const MapEntry* entry = SelectedEntry();
    if (entry == nullptr) return std::nullopt;
    return entry->value;
}

bool MapList::AddMapSelected() const {
    const MapEntry* entry = SelectedEntry();
    return entry != nullptr && entry->name == kAddMapEntry;
}

}  // namespace tolvan::settings
