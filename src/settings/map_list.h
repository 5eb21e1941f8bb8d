#pragma once

// The list of maps behind the map selector: every map with the RU value of its initial
// ships, kept sorted by name, with one selected entry or none. The window mirrors it into
// its drop-down list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan::settings {

struct MapEntry {
    std::string name;
    std::int32_t value = 0;  // RU of the map's initial ships

    friend bool operator==(const MapEntry&, const MapEntry&) = default;
};

// The two fixed entries; their leading spaces keep them first and second.
inline constexpr std::string_view kNoneEntry = "  None";
inline constexpr std::string_view kAddMapEntry = " Add Map";

// The order of the list: names compared after ASCII upper-casing, byte by byte. The end of a
// name ranks below every character, so a name comes before every longer name that begins with
// it ("Twin" before "Twin Peaks"); a space ranks below every other character, so names that
// begin with blanks, the fixed entries among them, lead the rest. The empty name, which a
// settings file can hold, ranks after the names that begin with a space and before all others.
[[nodiscard]] bool MapNameBefore(std::string_view a, std::string_view b);

class MapList {
  public:
    // Adds the two fixed entries, "  None" and then " Add Map", both with the value 0.
    void AddFixedEntries();

    // Inserts the entry in sorted place, after any entries of an equal name, and returns its
    // position. The selection stays on the entry it was on.
    int Add(std::string name, std::int32_t value);

    // Adds many entries at once, in the same places as adding them one by one in this order.
    void AddAll(std::vector<MapEntry> entries);

    [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
    // The entry at `pos`; throws std::out_of_range outside 0 to Count() - 1.
    [[nodiscard]] const MapEntry& At(int pos) const;
    [[nodiscard]] const std::vector<MapEntry>& Entries() const { return entries_; }

    // Position of the selected entry, -1 for none.
    [[nodiscard]] int Selection() const { return selection_; }
    // Selects the entry at `pos`; a position outside the list clears the selection.
    void Select(int pos);
    // The selected entry, or nullptr when nothing is selected.
    [[nodiscard]] const MapEntry* SelectedEntry() const;
    // The value the resource table subtracts; no value when nothing is selected.
    [[nodiscard]] std::optional<std::int32_t> SelectedValue() const;
    // True when the selected entry's name is exactly " Add Map".
    [[nodiscard]] bool AddMapSelected() const;

  private:
    std::vector<MapEntry> entries_;
    int selection_ = -1;
};

}  // namespace tolvan::settings
