// The story of a kept game, from a four-player game written by hand (tests/data/story): Cy falls
// at 12:30 and Ann at 20:45; Bo and Dee live on. Every figure below is worked out from the
// files' lines: current RU, and per group the acquired less the lost counts.

#include "history/story.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history_test_support.h"

namespace tolvan::history {
namespace {

using stats::Race;
using test::HistoryTest;

const test::fs::path kStory = test::fs::path(TOLVAN_TEST_DATA_DIR) / "story";

StoryFile FileOf(std::int64_t id, const std::string& name) {
    return {id, name, test::ReadWhole(kStory / name)};
}

const StoryFile kCy = FileOf(1, "Cy_DIED_STATS.txt");
const StoryFile kAnn = FileOf(2, "Ann_DIED_STATS.txt");
const StoryFile kEnd = FileOf(3, "Game_End_Stats.txt");

// Current RU, then Cap Ships, Corvettes, Fighters, Non-Combat.
Holding H(std::int64_t ru, std::int64_t cap, std::int64_t corvettes, std::int64_t fighters,
          std::int64_t nonCombat) {
    return {ru, {cap, corvettes, fighters, nonCombat}};
}

const std::vector<StoryPlayer> kPlayers = {
    {1, "Ann", Race::Kushan, 1245, 2},
    {2, "Bo", Race::Taiidan, 0, 0},
    {3, "Cy", Race::Kushan, 750, 1},
    {4, "Dee", Race::Taiidan, 0, 0},
};

// Cy's fall: nothing before it, so the damage counts from the start: to Cy (victim 2) Ann 900,
// Bo 1500, Dee 400.
Snapshot CyFalls() {
    Snapshot s;
    s.kind = SnapshotKind::Fall;
    s.file = kCy.id;
    s.fileName = kCy.name;
    s.time = 750;
    s.fallen = 3;
    s.killer = 2;
    s.holdings = {H(1200, 0, 3, 8, 5), H(800, 1, 0, 5, 4), H(50, 0, 0, 0, 0), H(2000, 2, 0, 0, 6)};
    return s;
}

// Ann's fall: to Ann (victim 0) Bo has 3000 against 1800 at Cy's fall, so 1200 since; Cy 300
// against 300; Dee 2600 against no line. Dee dealt the most since, though Bo's total is higher.
Snapshot AnnFalls() {
    Snapshot s;
    s.kind = SnapshotKind::Fall;
    s.file = kAnn.id;
    s.fileName = kAnn.name;
    s.time = 1245;
    s.fallen = 1;
    s.killer = 4;
    s.holdings = {H(100, 0, 0, 0, 0), H(1500, 1, 4, 3, 4), H(50, 0, 0, 0, 0), H(2600, 1, 0, 6, 6)};
    s.before = 0;
    s.changes = {H(-1100, 0, -3, -8, -5), H(700, 0, 4, -2, 0), H(0, 0, 0, 0, 0),
                 H(600, -1, 0, 6, 0)};
    return s;
}

Snapshot TheEnd() {
    Snapshot s;
    s.kind = SnapshotKind::End;
    s.file = kEnd.id;
    s.fileName = kEnd.name;
    s.time = 1245;
    s.holdings = {H(100, 0, 0, 0, 0), H(3100, 2, 3, 3, 4), H(50, 0, 0, 0, 0), H(2250, 1, 0, 2, 5)};
    s.before = 1;
    s.changes = {H(0, 0, 0, 0, 0), H(1600, 1, -1, 0, 0), H(0, 0, 0, 0, 0), H(-350, 0, 0, -4, -1)};
    return s;
}

Story WholeStory() {
    Story story;
    story.game = kEnd.id;
    story.players = kPlayers;
    story.snapshots = {CyFalls(), AnnFalls(), TheEnd()};
    return story;
}

TEST(MakeStory, FourPlayersTwoOfWhomFall) {
    EXPECT_EQ(MakeStory(kEnd, {kCy, kAnn}), WholeStory());
    // The order the died files come in does not matter: the falls order them.
    EXPECT_EQ(MakeStory(kEnd, {kAnn, kCy}), WholeStory());
}

TEST(MakeStory, TheWordsOfTheTimeline) {
    const Story story = WholeStory();
    std::vector<std::string> fates;
    for (const StoryPlayer& player : story.players) fates.push_back(FateText(player));
    EXPECT_EQ(fates,
              (std::vector<std::string>{"Fell at 20:45", "Survived", "Fell at 12:30", "Survived"}));
    EXPECT_EQ(SnapshotTitle(story, story.snapshots[0]), "Cy fell");
    EXPECT_EQ(SnapshotTime(story, story.snapshots[0]), "12:30");
    EXPECT_EQ(SnapshotTitle(story, story.snapshots[2]), "End");
    EXPECT_EQ(SnapshotTime(story, story.snapshots[2]), "20:45+");  // Bo and Dee lived on
    EXPECT_EQ(FleetGroupName(kFleetGroups[0]), "Cap Ships");
    EXPECT_EQ(FleetGroupName(kFleetGroups[3]), "Non-Combat");
}

TEST(MakeStory, AMissingSnapshotHasItsPlace) {
    // Cy's file was overwritten before it was kept: the fall stays, in its place, without
    // figures; Ann's fall counts its changes and damage from the start.
    Story expected = WholeStory();
    Snapshot missing;
    missing.kind = SnapshotKind::Missing;
    missing.time = 750;
    missing.fallen = 3;
    Snapshot ann = AnnFalls();
    ann.before = -1;
    ann.changes.clear();
    ann.killer = 2;  // since the start: Bo 3000, Cy 300, Dee 2600
    expected.snapshots = {missing, ann, TheEnd()};
    const Story story = MakeStory(kEnd, {kAnn});
    EXPECT_EQ(story, expected);
    EXPECT_EQ(SnapshotTitle(story, story.snapshots[0]),
              "Cy fell: no kept file holds this snapshot");

    // Neither died file: both falls are in their places, the end counts from the start.
    Story bare = MakeStory(kEnd, {});
    ASSERT_EQ(bare.snapshots.size(), 3U);
    EXPECT_EQ(bare.snapshots[0].kind, SnapshotKind::Missing);
    EXPECT_EQ(bare.snapshots[1].kind, SnapshotKind::Missing);
    EXPECT_EQ(bare.snapshots[1].fallen, 1);
    EXPECT_EQ(bare.snapshots[2].before, -1);
    EXPECT_TRUE(bare.notes.empty());
}

TEST(MakeStory, ALoneDiedFileTellsWhatItHolds) {
    // Ann's file without its end: a game in progress. Cy's earlier fall has its place.
    Story ann = MakeStory(std::nullopt, {kAnn});
    EXPECT_EQ(ann.game, 0);
    EXPECT_EQ(ann.players, kPlayers);
    ASSERT_EQ(ann.snapshots.size(), 2U);
    EXPECT_EQ(ann.snapshots[0].kind, SnapshotKind::Missing);
    EXPECT_EQ(ann.snapshots[1].kind, SnapshotKind::Fall);
    EXPECT_EQ(ann.snapshots[1].holdings, AnnFalls().holdings);
    EXPECT_TRUE(ann.notes.empty());
    // Both died files, no end: every fall held, no end snapshot.
    Story both = MakeStory(std::nullopt, {kCy, kAnn});
    EXPECT_EQ(both.snapshots, (std::vector<Snapshot>{CyFalls(), AnnFalls()}));
}

// A player block of a hand-made file: name, time of death and the damage lines.
std::string Block(const std::string& name, int number, int death, const std::string& damage) {
    return "Player Name: " + name + "\nPlayer Race: R1\nPlayer Number: " + std::to_string(number) +
           "\nTime Of Death: " + std::to_string(death) + "\nCurrent RU's: 10\n" + damage +
           "Total Acquired Ships: 1\nMOTHERSHIP: 1\n________\n";
}

TEST(MakeStory, WhoDealtTheMostDamage) {
    // Three players; C falls at 100 in the died file. Victim 2 is C.
    const struct {
        std::string a;  // A's damage lines
        std::string b;  // B's
        int killer;
    } cases[] = {
        {"Total Damage to Player 2: 500\n", "Total Damage to Player 2: 400\n", 1},
        {"Total Damage to Player 2: 400\n", "Total Damage to Player 2: 500\n", 2},
        {"Total Damage to Player 2: 500\n", "Total Damage to Player 2: 500\n", 0},  // a tie
        {"", "", 0},                                                                // no lines
        {"Total Damage to Player 2: 0\n", "", 0},                                // no damage at all
        {"Total Damage to Player 1: 900\n", "Total Damage vs Player2: 5\n", 2},  // other victims
        {"Total Damage to Player 2: -3\n", "Total Damage to Player 2: 1\n", 2},
    };
    for (const auto& c : cases) {
        const std::string bytes = Block("A", 0, 0, c.a) + Block("B", 1, 0, c.b) +
                                  Block("C", 2, 100, "Total Damage to Player 0: 9999\n");
        const Story story = MakeStory(std::nullopt, {{7, "C_DIED_STATS.txt", bytes}});
        ASSERT_EQ(story.snapshots.size(), 1U) << c.a << c.b;
        EXPECT_EQ(story.snapshots[0].killer, c.killer) << c.a << c.b;
    }
}

// Whether some note holds `words`.
bool Noted(const Story& story, const std::string& words) {
    for (const std::string& note : story.notes) {
        if (note.find(words) != std::string::npos) return true;
    }
    return false;
}

TEST(MakeStory, BadInputGetsAClearPlace) {
    std::string nine;
    for (int i = 0; i < 9; ++i) {
        nine += Block("P" + std::to_string(i + 1), i, i == 8 ? 300 : 0, "");
    }
    std::string renamed = kCy.bytes;
    renamed.replace(renamed.find("Player Name: Bo"), 15, "Player Name: Bx");
    std::string later = kCy.bytes;
    later.replace(later.find("Time Of Death: 750"), 18, "Time Of Death: 751");
    const struct {
        std::optional<StoryFile> end;
        std::vector<StoryFile> died;
        std::string note;   // what a note says
        std::size_t snaps;  // how many snapshots the story still has
    } cases[] = {
        {StoryFile{3, "Game_End_Stats.txt", "no statistics here\n"},
         {kCy, kAnn},
         "Game_End_Stats.txt holds no player",
         2},
        {kEnd, {{4, "X_DIED_STATS.txt", "nothing\n"}, kAnn}, "X_DIED_STATS.txt holds no player", 3},
        {kEnd, {{4, "Cy_DIED_STATS.txt", renamed}, kAnn}, "seats other players", 3},
        {kEnd, {{4, "Cy_DIED_STATS.txt", later}, kAnn}, "a fall at 12:31", 3},
        {kEnd, {kCy, {5, "Cy2_DIED_STATS.txt", kCy.bytes}, kAnn}, "the same fall as Cy_DIED", 3},
        {std::nullopt, {{6, "P9_DIED_STATS.txt", nine}}, "has 9 players", 0},
        {std::nullopt, {{6, "P9_DIED_STATS.txt", nine}}, "holds no fall of a player", 0},
        {kEnd, {{6, "P9_DIED_STATS.txt", nine}}, "seats other players", 3},
        {std::nullopt,
         {{8, "A_DIED_STATS.txt", Block("A", 0, 0, "") + Block("B", 1, 0, "")}},
         "holds no fall",
         0},
        {kEnd,
         {{9, "Cy_DIED_STATS.txt",
           std::string(kCy.bytes).replace(kCy.bytes.find("Player Name: Dee"), 16,
                                          "Player Name: Ann")}},
         "seats other players",
         3},
    };
    for (const auto& c : cases) {
        const Story story = MakeStory(c.end, c.died);
        EXPECT_TRUE(Noted(story, c.note))
            << c.note << " in " << ::testing::PrintToString(story.notes);
        EXPECT_EQ(story.snapshots.size(), c.snaps) << c.note;
        for (const Snapshot& snapshot : story.snapshots) {
            if (snapshot.kind == SnapshotKind::Missing) continue;
            EXPECT_EQ(snapshot.holdings.size(), story.players.size()) << c.note;
        }
    }
}

TEST(MakeStory, AnyBytesGiveAStory) {
    const std::vector<std::string> inputs = {
        "",
        "Player Name:",
        "Player Name: A\nTime Of Death: 2147483647\nPlayer Name: B\nTime Of Death: -5\n",
        "Player Name: A_DIED_STATS\nTime Of Death: 10\nTotal Damage to Player 99: 5\n",
        std::string("Player Name: \xff\xfe\nCurrent RU's: 99999999999999\n"),
    };
    for (const std::string& bytes : inputs) {
        const Story alone = MakeStory(std::nullopt, {{1, "A_DIED_STATS.txt", bytes}});
        const Story ended = MakeStory(StoryFile{2, "Game_End_Stats.txt", bytes}, {kCy});
        EXPECT_LE(alone.players.size(), 8U);
        EXPECT_LE(ended.snapshots.size(), 9U);
    }
}

class ReadStoryTest : public HistoryTest {};

TEST_F(ReadStoryTest, TheGameOfAnyOfItsFiles) {
    auto history = OpenHistory();
    ASSERT_TRUE(history);
    // Kept in another order than they were written: the links find the game all the same.
    const BatchOutcome kept = history->StoreBatch({{kEnd.name, 3000, kEnd.bytes},
                                                   {kAnn.name, 2000, kAnn.bytes},
                                                   {kCy.name, 1000, kCy.bytes}});
    ASSERT_EQ(kept.files.size(), 3U);
    const std::int64_t end = kept.files[0].id;
    const std::int64_t ann = kept.files[1].id;
    const std::int64_t cy = kept.files[2].id;
    Story expected = WholeStory();
    expected.game = end;
    expected.snapshots[0].file = cy;
    expected.snapshots[1].file = ann;
    expected.snapshots[2].file = end;
    for (const std::int64_t id : {end, ann, cy}) {
        const Answer<std::optional<Story>> story = ReadStory(*history, id);
        ASSERT_TRUE(story.ok) << story.error;
        ASSERT_TRUE(story.value) << id;
        EXPECT_EQ(*story.value, expected) << id;
    }
    const Answer<std::optional<Story>> none = ReadStory(*history, end + 100);
    EXPECT_TRUE(none.ok);
    EXPECT_FALSE(none.value);
}

TEST_F(ReadStoryTest, ALoneDiedFileAndAMissingOne) {
    auto history = OpenHistory();
    ASSERT_TRUE(history);
    const StoreOutcome ann = history->Store({kAnn.name, 2000, kAnn.bytes});
    ASSERT_EQ(ann.result, StoreResult::Added);
    const Answer<std::optional<Story>> alone = ReadStory(*history, ann.id);
    ASSERT_TRUE(alone.ok && alone.value) << alone.error;
    EXPECT_EQ(alone.value->game, 0);
    ASSERT_EQ(alone.value->snapshots.size(), 2U);
    EXPECT_EQ(alone.value->snapshots[0].kind, SnapshotKind::Missing);
    EXPECT_EQ(alone.value->snapshots[1].file, ann.id);

    // Its end comes: the same file now tells its game's story, Cy's fall still missing.
    const StoreOutcome end = history->Store({kEnd.name, 3000, kEnd.bytes});
    ASSERT_EQ(end.result, StoreResult::Added);
    const Answer<std::optional<Story>> ended = ReadStory(*history, ann.id);
    ASSERT_TRUE(ended.ok && ended.value) << ended.error;
    EXPECT_EQ(ended.value->game, end.id);
    ASSERT_EQ(ended.value->snapshots.size(), 3U);
    EXPECT_EQ(ended.value->snapshots[0].kind, SnapshotKind::Missing);
    EXPECT_EQ(ended.value->snapshots[1].file, ann.id);
    EXPECT_EQ(ended.value->snapshots[2].file, end.id);
}

// The bytes with the player's time of death set to `time`.
std::string WithDeath(std::string bytes, const std::string& player, std::int32_t time) {
    const std::size_t block = bytes.find("Player Name: " + player + "\n");
    const std::string label = "Time Of Death: ";
    const std::size_t at = bytes.find(label, block) + label.size();
    EXPECT_NE(block, std::string::npos) << player;
    return bytes.replace(at, bytes.find_first_of("\r\n", at) - at, std::to_string(time));
}

TEST_F(ReadStoryTest, TheDiedFilesOfAGameInProgressTellItTogether) {
    auto history = OpenHistory();
    ASSERT_TRUE(history);
    const StoreOutcome cy = history->Store({kCy.name, 1000, kCy.bytes});
    const StoreOutcome ann = history->Store({kAnn.name, 2000, kAnn.bytes});
    // The same four, another game: Cy fell at another time; and one whose first fall is the
    // same, but in which Bo fell next at 15:00 and Ann lived on.
    const StoreOutcome otherGame =
        history->Store({kCy.name, 5000, WithDeath(kCy.bytes, "Cy", 760)});
    const StoreOutcome otherNext = history->Store(
        {"Bo_DIED_STATS.txt", 6000, WithDeath(WithDeath(kAnn.bytes, "Ann", 0), "Bo", 900)});
    for (const StoreOutcome& kept : {cy, ann, otherGame, otherNext}) {
        ASSERT_EQ(kept.result, StoreResult::Added) << kept.error;
    }
    Story expected;
    expected.players = kPlayers;
    expected.snapshots = {CyFalls(), AnnFalls()};
    expected.snapshots[0].file = cy.id;
    expected.snapshots[1].file = ann.id;
    const Answer<std::optional<Story>> fromAnn = ReadStory(*history, ann.id);
    ASSERT_TRUE(fromAnn.ok && fromAnn.value) << fromAnn.error;
    EXPECT_EQ(*fromAnn.value, expected);
    // Cy's fall begins both games: its story follows the one that went furthest, and says
    // which file it left out.
    expected.notes = {
        "Bo_DIED_STATS.txt gives Bo a fall at 15:00, which Ann_DIED_STATS.txt "
        "does not: it is left out."};
    const Answer<std::optional<Story>> fromCy = ReadStory(*history, cy.id);
    ASSERT_TRUE(fromCy.ok && fromCy.value) << fromCy.error;
    EXPECT_EQ(*fromCy.value, expected);
    EXPECT_EQ(history->FallsInProgress(ann.id).value,
              (std::vector<GameFall>{{cy.id, 3, 750}, {ann.id, 1, 1245}}));
    EXPECT_EQ(history->FallsInProgress(otherGame.id).value,
              (std::vector<GameFall>{{otherGame.id, 3, 760}}));
    EXPECT_EQ(history->FallsInProgress(otherNext.id).value,
              (std::vector<GameFall>{{cy.id, 3, 750}, {otherNext.id, 2, 900}}));

    // Its end comes: the end file's links take over.
    const StoreOutcome end = history->Store({kEnd.name, 3000, kEnd.bytes});
    ASSERT_EQ(end.result, StoreResult::Added);
    EXPECT_TRUE(history->FallsInProgress(ann.id).value.empty());
    const Answer<std::optional<Story>> ended = ReadStory(*history, cy.id);
    ASSERT_TRUE(ended.ok && ended.value) << ended.error;
    EXPECT_EQ(ended.value->game, end.id);
    EXPECT_EQ(ended.value->snapshots.size(), 3U);
}

}  // namespace
}  // namespace tolvan::history
