/*
 * Describes the ordered list of maps and its selection. MapNameBefore defines the order; Add uses
 * it to insert one entry and returns the position, and AddAll must give the same result for a
 * batch. The fixed entries "  None" and " Add Map" are added first, and their leading spaces keep
 * them at the top. The selection is an index that moves with its entry as others are inserted
 * before it, and -1 means none.
 */
#include "settings/map_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace tolvan::settings {
namespace {

// Names alone, so that a whole order can be compared in one expectation.
std::vector<std::string> Names(const MapList& maps) {
    std::vector<std::string> names;
    for (const MapEntry& entry : maps.Entries()) names.push_back(entry.name);
    return names;
}

// Both directions are stated because two names may be equivalent, in which case neither comes
// before the other.
struct OrderCase {
    const char* a;
    const char* b;
    bool aBeforeB;
    bool bBeforeA;
};

TEST(MapNameOrder, ComparesWithoutCaseAndPutsBlanksFirstAndShorterNamesFirst) {
    // Letters compare as upper case and a space ranks below any other character, even a tab. The
    // end of a name ranks lower still, so "A" precedes "A ". The empty name is the exception: it
    // follows all names that begin with a space, or it would push the fixed entries from the top.
    // Digits compare as characters, so "Map 10" precedes "Map 9" because "1" is below "9".
    const OrderCase cases[] = {
        {"  None", " Add Map", true, false},  // two spaces before one space and a letter
        {" Add Map", "Scattered", true, false},
        {" Add Map", "", true, false},  // the empty name after those that begin with a space
        {"  None", "", true, false},
        {"", "A", true, false},
        {"abc", "ABD", true, false},
        {"scattered", "Talas", true, false},
        {"talas", "TALAS", false, false},  // equal without regard to case
        {"A", "AB", true, false},
        {"A ", "A", false, true},  // the end of a name ranks below a space
        {"Twin", "Twin Peaks", true, false},
        {"twin", "TWIN PEAKS", true, false},
        {"Twin", "Twin\tPeaks", true, false},  // and below every other character
        {"Twin Peaks", "Twins", true, false},  // a space below a letter
        {"", "", false, false},
        {"  None", "\tTab", true, false},       // a tab is not a space
        {"a", "[", true, false},                // upper-cased "A" (65) is below "[" (91)
        {"Zulu", "\xC3\x85land", true, false},  // bytes above ASCII after it
        {"Map 10", "Map 9", true, false},       // plain text order, not numeric
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(MapNameBefore(c.a, c.b), c.aBeforeB) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(MapNameBefore(c.b, c.a), c.bBeforeA) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

TEST(MapList, FixedEntriesLeadAndAddReportsSortedPositions) {
    MapList maps;
    maps.AddFixedEntries();
    ASSERT_EQ(Names(maps), (std::vector<std::string>{"  None", " Add Map"}));
    EXPECT_EQ(maps.At(0).value, 0);
    EXPECT_EQ(maps.At(1).value, 0);

    struct Step {
        const char* name;
        std::int32_t value;
        int position;
    };
    // Each position is the one at the moment of adding. "scattered" goes in at 2 and moves Talas
    // to 3; Alpha then takes 2 and moves both again. With "  none" at 1, Alpha stands at 3 and
    // Beta enters at 4.
    const Step steps[] = {
        {"Talas", 1660, 2}, {"scattered", 1575, 2}, {"Alpha", 5, 2},
        {"zeta", 7, 5},     {"  none", 9, 1},  // a user "  none" goes after the fixed one
        {"Beta", 3, 4},
    };
    for (const Step& s : steps) EXPECT_EQ(maps.Add(s.name, s.value), s.position) << s.name;
    EXPECT_EQ(Names(maps), (std::vector<std::string>{"  None", "  none", " Add Map", "Alpha",
                                                     "Beta", "scattered", "Talas", "zeta"}));
    // The value must have travelled with its name: "scattered" was added at 2 and has ended at 5.
    EXPECT_EQ(maps.At(5).value, 1575);
}

TEST(MapList, ANameGoesBeforeTheLongerNamesThatBeginWithIt) {
    // Runs both orders of adding, since the final list may depend only on the names.
    for (const bool shorterFirst : {true, false}) {
        SCOPED_TRACE(shorterFirst ? "Twin added first" : "Twin Peaks added first");
        MapList maps;
        maps.AddFixedEntries();
        maps.AddAll(FirstRunMaps());
        const std::vector<std::string> order = shorterFirst
                                                   ? std::vector<std::string>{"Twin", "Twin Peaks"}
                                                   : std::vector<std::string>{"Twin Peaks", "Twin"};
        for (const std::string& name : order) (void)maps.Add(name, 1200);
        // A settings file can give an empty name ("MAP: : 5"); it stays after the fixed entries.
        (void)maps.Add("", 5);
        EXPECT_EQ(Names(maps), (std::vector<std::string>{"  None", " Add Map", "", "Scattered",
                                                         "Talas", "Twin", "Twin Peaks"}));
    }
}

TEST(MapList, DuplicatesGoAfterTheEqualOnes) {
    MapList maps;
    maps.AddFixedEntries();
    // An equal name goes behind those already there, so TALAS gets 3 and pushes Zulu on to 4. A
    // user's " Add Map" likewise lands at 2, behind the fixed one, which therefore keeps index 1.
    EXPECT_EQ(maps.Add("Talas", 1), 2);
    EXPECT_EQ(maps.Add("Zulu", 9), 3);
    EXPECT_EQ(maps.Add("TALAS", 2), 3);
    EXPECT_EQ(maps.Add("talas", 3), 4);
    EXPECT_EQ(maps.Add(" Add Map", 4), 2);
    ASSERT_EQ(maps.Count(), 7);
    // The values identify the entries here, as the names differ only in case or not at all.
    const std::int32_t values[] = {0, 0, 4, 1, 2, 3, 9};
    for (int i = 0; i < maps.Count(); ++i) EXPECT_EQ(maps.At(i).value, values[i]) << i;
}

TEST(MapList, SelectionFollowsItsEntryAndOutOfRangeClearsIt) {
    MapList maps;
    EXPECT_EQ(maps.Selection(), -1);
    EXPECT_EQ(maps.SelectedValue(), std::nullopt);
    EXPECT_EQ(maps.SelectedEntry(), nullptr);

    maps.AddFixedEntries();
    (void)maps.Add("Talas", 1660);
    // Index 2 is Talas. Adding Alpha there must raise the selection to 3, or it would silently
    // point to another map.
    maps.Select(2);
    ASSERT_EQ(maps.SelectedValue(), 1660);

    (void)maps.Add("Alpha", 5);  // lands before the selected entry
    EXPECT_EQ(maps.Selection(), 3);
    EXPECT_EQ(maps.SelectedEntry()->name, "Talas");
    (void)maps.Add("Zulu", 6);  // lands after it
    EXPECT_EQ(maps.Selection(), 3);

    // The list holds five entries by now, so 5 is the first index past the end.
    for (const int outside : {-1, -7, 5, 100}) {
        // Selects a real entry first, so that a cleared selection can be told from one that was
        // never set.
        maps.Select(1);
        maps.Select(outside);
        EXPECT_EQ(maps.Selection(), -1) << outside;
        EXPECT_EQ(maps.SelectedValue(), std::nullopt) << outside;
    }
}

TEST(MapList, AddMapSelectedOnlyForTheExactFixedName) {
    MapList maps;
    maps.AddFixedEntries();
    // Equal to the fixed name except for case, so it sorts directly behind it, but selecting it
    // must not count as a request to add a map.
    const int user = maps.Add(" add map", 3);
    EXPECT_FALSE(maps.AddMapSelected());
    maps.Select(1);
    EXPECT_EQ(maps.At(1).name, " Add Map");
    EXPECT_TRUE(maps.AddMapSelected());
    // The value cannot tell this entry from "  None", which is 0 too; only AddMapSelected can.
    EXPECT_EQ(maps.SelectedValue(), 0);
    maps.Select(user);
    EXPECT_FALSE(maps.AddMapSelected());
    maps.Select(0);
    EXPECT_FALSE(maps.AddMapSelected());
}

// At throws on a bad index, whereas Select takes one as a way to clear the selection.
TEST(MapList, AtOutsideTheListThrows) {
    MapList maps;
    maps.AddFixedEntries();
    EXPECT_THROW((void)maps.At(-1), std::out_of_range);
    EXPECT_THROW((void)maps.At(2), std::out_of_range);
    EXPECT_NO_THROW((void)maps.At(1));
}

TEST(MapList, AddAllGivesTheSamePlacesAsAddingOneByOne) {
    // The batch is unsorted and has names equal to each other, to the fixed entries and to the
    // selected one, so it tests the order among equals as well.
    const std::vector<MapEntry> batch = {
        {"Talas", 1}, {"alpha", 2}, {"TALAS", 3}, {"  none", 4},   {"", 5},
        {"Beta", 6},  {"talas", 7}, {"Alpha", 8}, {" Add Map", 9},
    };
    MapList one;
    one.AddFixedEntries();
    (void)one.Add("Talas", 100);
    (void)one.Add("Omega", 101);
    one.Select(3);  // "Talas" 100
    // Copied after the selection is made, so both lists start out identical.
    MapList all = one;

    // Six batch entries sort before the selected Talas, which moves from 3 to 9. The three spelled
    // like it go behind it.
    for (const MapEntry& entry : batch) (void)one.Add(entry.name, entry.value);
    all.AddAll(batch);

    EXPECT_EQ(all.Entries(), one.Entries());
    EXPECT_EQ(all.Selection(), one.Selection());
    // Guards the dereference that follows.
    ASSERT_NE(all.SelectedEntry(), nullptr);
    EXPECT_EQ(*all.SelectedEntry(), (MapEntry{"Talas", 100}));
}

TEST(MapList, AddAllKeepsNoSelectionAndAcceptsNothing) {
    MapList maps;
    maps.AddFixedEntries();
    // An empty batch is allowed and changes nothing.
    maps.AddAll({});
    EXPECT_EQ(maps.Count(), 2);
    maps.AddAll({{"b", 1}, {"a", 2}});
    EXPECT_EQ(Names(maps), (std::vector<std::string>{"  None", " Add Map", "a", "b"}));
    EXPECT_EQ(maps.Selection(), -1);
}

}  // namespace
}  // namespace tolvan::settings
