/*
 * Turns the kept bytes of one game's files into a Story, and gives the words that show its fates
 * and snapshots. ReadStory fetches the files through History and hands them to MakeStory, which
 * works on those values alone. MakeStory parses each file, picks one as the base that fixes the
 * players and their falls, matches the other files to those falls, then adds the snapshots in
 * order of time with the end last. Seats count from 1: the record's arrays are indexed by the seat
 * itself, while the story's players and a snapshot's holdings are indexed by seat - 1.
 */
#include "history/story.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "history/died_links.h"
#include "history/history.h"
#include "platform/text_decoding.h"
#include "stats/record_figures.h"
#include "stats/stats_reader.h"
#include "stats/stats_record.h"

namespace tolvan::history {

namespace {

// One file of the story as the reader leaves it.
struct ReadFile {
    // Not owned: it points at the StoryFile passed to MakeStory, which must outlive this value.
    const StoryFile* file = nullptr;
    stats::StatsRecord record;
    stats::GameFacts facts;
    bool statistics = false;  // the reader found a player in it
};

// The record is read first because its player count decides whether the facts are read too;
// without a player `facts` stays empty, so later steps test `statistics` before using it.
ReadFile ReadOf(const StoryFile& file) {
    ReadFile read;
    read.file = &file;
    const std::string text = platform::DecodeText(file.bytes);
    stats::ReadStatsText(text, read.record);
    read.statistics = read.record.PlayerCount >= 1;
    if (read.statistics) read.facts = stats::ReadGameFacts(text);
    return read;
}

// Only for values of 0 or more: a negative one would wrap to a huge index, so seats taken from a
// file are range-checked before they get here.
std::size_t At(int seat) {
    return static_cast<std::size_t>(seat);
}

// Each group is a run of ship classes with both ends included, summed class by class. With 12 and
// 5 acquired and 3 and 1 lost, the group holds 9 + 4 = 13.
Holding HoldingOf(const stats::StatsRecord& record, int seat) {
    Holding holding;
    holding.currentRu = stats::Magnitude(record.Resources[stats::Current][At(seat)]);
    for (std::size_t g = 0; g < kFleetGroups.size(); ++g) {
        const stats::ClassRange range = stats::GroupRange(kFleetGroups[g]);
        for (stats::ShipClass i = range.first; i <= range.last; ++i) {
            const auto& lists = record.Ships[static_cast<std::size_t>(i)];
            // The cast comes before the subtraction, so the difference is worked out in 64 bits.
            holding.fleet[g] += static_cast<std::int64_t>(lists[stats::Acquired][At(seat)]) -
                                lists[stats::Lost][At(seat)];
        }
    }
    return holding;
}

// Signed: a player who went from 13 ships to 9 gets -4.
Holding Change(const Holding& now, const Holding& before) {
    Holding change;
    change.currentRu = now.currentRu - before.currentRu;
    for (std::size_t g = 0; g < change.fleet.size(); ++g) {
        change.fleet[g] = now.fleet[g] - before.fleet[g];
    }
    return change;
}

// The seat that dealt `fallen` the most damage between the two records (from the start when
// there is no record before); 0 when no damage line shows one, or two dealt the same most.
int KillerOf(const stats::StatsRecord& now, const stats::StatsRecord* before, int fallen,
             int players) {
    // Victims are numbered from 0, as the game numbers its players; seats from 1.
    const std::size_t victim = At(fallen - 1);
    // Example: seat 2 goes from 200 to 500 and seat 3 from no line to 300. Both dealt 300 since,
    // so `tie` is set and the answer is 0; a seat 4 with 400 would then take the lead and clear
    // the tie.
    int killer = 0;
    std::int64_t most = 0;
    bool tie = false;
    for (int seat = 1; seat <= players; ++seat) {
        // Damage a player did to their own ships names no killer.
        if (seat == fallen) continue;
        const std::int32_t dealt = now.Damage[victim][At(seat)];
        if (dealt < 0) continue;  // no line: the file does not say
        const std::int32_t earlier = before != nullptr ? before->Damage[victim][At(seat)] : 0;
        // A missing earlier line is negative and counts as 0, or it would add to the difference. A
        // result of 0 or less never beats `most`, which starts at 0.
        const std::int64_t since = static_cast<std::int64_t>(dealt) - std::max(earlier, 0);
        if (since > most) {
            most = since;
            killer = seat;
            tie = false;
        } else if (since == most && since > 0) {
            tie = true;
        }
    }
    return tie ? 0 : killer;
}

// Names must match seat by seat, so the same players in another order do not pass. MakeStory
// relies on this to use one file's seat numbers in another.
bool SamePlayers(const stats::StatsRecord& a, const stats::StatsRecord& b) {
    const int shown = stats::ShownPlayers(a);
    if (shown != stats::ShownPlayers(b)) return false;
    for (int seat = 1; seat <= shown; ++seat) {
        if (a.Names[At(seat)] != b.Names[At(seat)]) return false;
    }
    return true;
}

}  // namespace

// NonCombat leaves the switch for the last return, so a value outside the four also gets a name.
// The views are of literals and stay valid.
std::string_view FleetGroupName(stats::ShipGroup group) {
    switch (group) {
        case stats::ShipGroup::CapShips:
            return "Cap Ships";
        case stats::ShipGroup::Corvettes:
            return "Corvettes";
        case stats::ShipGroup::Fighters:
            return "Fighters";
        case stats::ShipGroup::NonCombat:
            break;
    }
    return "Non-Combat";
}

// The end file, when given, takes place 0 of `files` even if it holds no player, so the died files
// start at 1 with it and at 0 without it. The loops below rely on that.
Story MakeStory(const std::optional<StoryFile>& end, const std::vector<StoryFile>& died) {
    Story story;
    std::vector<ReadFile> files;
    files.reserve(died.size() + 1);
    std::optional<std::size_t> ending;  // the end file's place in `files`
    if (end) {
        story.game = end->id;
        files.push_back(ReadOf(*end));
        if (files.back().statistics) {
            ending = 0;
        } else {
            story.notes.push_back(end->name + " holds no player: the story tells what its " +
                                  "died files hold.");
        }
    }
    for (const StoryFile& file : died) {
        files.push_back(ReadOf(file));
        if (!files.back().statistics) {
            story.notes.push_back(file.name + " holds no player: it is left out.");
        }
    }

    // The file the players and their fates come from: the end file, else the died file of the
    // latest fall, which holds every fall before its own.
    std::optional<std::size_t> base = ending;
    std::int32_t latest = 0;
    // Skipped when the end file is usable. The first file with players is taken whatever its last
    // death, and on equal times the later one in the list wins: last deaths of 300, 900 and 900
    // pick the third.
    for (std::size_t i = end ? 1 : 0; !ending && i < files.size(); ++i) {
        if (!files[i].statistics) continue;
        const std::int32_t last = LastDeath(LinkFactsOf(files[i].facts).deaths);
        if (!base || last >= latest) {
            base = i;
            latest = last;
        }
    }
    // No file holds a player: the story carries just its notes and the end file's id, if there was
    // one.
    if (!base) return story;
    const ReadFile& from = files[*base];
    story.outOfStep = from.facts.outOfStep;
    const int shown = stats::ShownPlayers(from.record);
    if (from.facts.players.size() > static_cast<std::size_t>(stats::kMaxPlayers)) {
        story.notes.push_back(from.file->name + " has " +
                              std::to_string(from.facts.players.size()) +
                              " players: the story shows the first eight, as the tables do.");
    }
    for (int seat = 1; seat <= shown; ++seat) {
        StoryPlayer& player = story.players.emplace_back();
        player.seat = seat;
        player.name = from.record.Names[At(seat)];
        // The facts may list fewer players than the record shows; the race then stays Unknown.
        if (At(seat) <= from.facts.players.size()) {
            player.race = from.facts.players[At(seat - 1)].race;
        }
        const std::int32_t time = from.record.TimeOfDeath[At(seat)];
        if (time > 0) {
            player.fell = time;
        } else if (time < 0) {
            story.notes.push_back(from.file->name + " gives " + player.name +
                                  " a time of death below 0: it is read as alive.");
        }
    }

    // The falls, in order of falling; the seat settles equal times.
    std::vector<int> falls;
    for (const StoryPlayer& player : story.players) {
        if (player.fell > 0) falls.push_back(player.seat);
    }
    // `falls` was filled in seat order, and the stable sort keeps that order for equal times.
    // Seats 1, 2 and 3 falling at 900, 300 and 300 give 2, 3, 1.
    std::stable_sort(falls.begin(), falls.end(), [&](int a, int b) {
        return story.players[At(a - 1)].fell < story.players[At(b - 1)].fell;
    });
    for (std::size_t i = 0; i < falls.size(); ++i) {
        story.players[At(falls[i] - 1)].fallOrder = static_cast<int>(i) + 1;
    }

    // Each fall's died file: one that seats the same players and gives the fall its time.
    std::vector<std::optional<std::size_t>> holder(At(shown) + 1);
    // Without a usable end file the base is itself a died file, so it takes the place of its own
    // fall here; the loop below passes over it.
    if (!ending) {
        const int fallen = FallenSeat(from.facts, from.file->name);
        if (fallen >= 1 && fallen <= shown && story.players[At(fallen - 1)].fell > 0) {
            holder[At(fallen)] = *base;
        } else {
            story.notes.push_back(from.file->name + " holds no fall of a player the story " +
                                  "shows: it is no snapshot of the story.");
        }
    }
    for (std::size_t i = end ? 1 : 0; i < files.size(); ++i) {
        const ReadFile& file = files[i];
        if (!file.statistics || i == *base) continue;
        const std::string& name = file.file->name;
        // This comes before the fall is looked at, as a seat number means the same player only
        // where the seating agrees.
        if (!SamePlayers(file.record, from.record)) {
            story.notes.push_back(name + " seats other players than " + from.file->name +
                                  ": it is left out.");
            continue;
        }
        const int fallen = FallenSeat(file.facts, name);
        if (fallen < 1 || fallen > shown) {
            story.notes.push_back(name + " holds no fall of a player the story shows: it is " +
                                  "left out.");
            continue;
        }
        const StoryPlayer& player = story.players[At(fallen - 1)];
        const std::int32_t time = file.record.TimeOfDeath[At(fallen)];
        // The base file's times rule: if it has Ann falling at 754 and this file says 760, the
        // file is left out.
        if (time != player.fell) {
            story.notes.push_back(name + " gives " + player.name + " a fall at " + ClockText(time) +
                                  ", which " + from.file->name + " does not: it is left out.");
            continue;
        }
        // The first file to claim a fall keeps it, the base included.
        if (holder[At(fallen)]) {
            story.notes.push_back(name + " holds the same fall as " +
                                  files[*holder[At(fallen)]].file->name + ": it is left out.");
            continue;
        }
        holder[At(fallen)] = i;
    }

    // The snapshots, with what each player held and the change since the one before.
    std::vector<const stats::StatsRecord*> records;
    // `records` runs beside `story.snapshots`, one entry each, with null for a Missing snapshot.
    // Snapshots must be added in the order of the game, since each looks back at those already
    // there.
    const auto add = [&](Snapshot snapshot, const ReadFile* file) {
        if (file != nullptr) {
            snapshot.file = file->file->id;
            snapshot.fileName = file->file->name;
            for (int seat = 1; seat <= shown; ++seat) {
                snapshot.holdings.push_back(HoldingOf(file->record, seat));
            }
            // Looks back past Missing snapshots to the nearest one with holdings: after a Fall and
            // a Missing, the End gets `before` = 0. The index is signed so that the loop can run
            // down past 0.
            for (int i = static_cast<int>(story.snapshots.size()) - 1; i >= 0; --i) {
                if (records[At(i)] == nullptr) continue;
                snapshot.before = i;
                const Snapshot& before = story.snapshots[At(i)];
                for (int seat = 1; seat <= shown; ++seat) {
                    snapshot.changes.push_back(
                        Change(snapshot.holdings[At(seat - 1)], before.holdings[At(seat - 1)]));
                }
                break;
            }
            // The end has `fallen` 0, which KillerOf could not turn into a victim's index.
            if (snapshot.kind == SnapshotKind::Fall) {
                const stats::StatsRecord* before =
                    snapshot.before < 0 ? nullptr : records[At(snapshot.before)];
                snapshot.killer = KillerOf(file->record, before, snapshot.fallen, shown);
            }
        }
        // These pointers go into `files`, which must not grow from here on.
        records.push_back(file != nullptr ? &file->record : nullptr);
        story.snapshots.push_back(std::move(snapshot));
    };
    // Every fall gets a snapshot, with or without a file, so gaps in the kept files show in the
    // story.
    for (const int seat : falls) {
        Snapshot snapshot;
        snapshot.time = story.players[At(seat - 1)].fell;
        snapshot.fallen = seat;
        const std::optional<std::size_t> file = holder[At(seat)];
        snapshot.kind = file ? SnapshotKind::Fall : SnapshotKind::Missing;
        add(std::move(snapshot), file ? &files[*file] : nullptr);
    }
    // The end takes the time of the last fall, or 0 when nobody fell.
    if (ending) {
        Snapshot snapshot;
        snapshot.kind = SnapshotKind::End;
        for (const StoryPlayer& player : story.players) {
            snapshot.time = std::max(snapshot.time, player.fell);
        }
        add(std::move(snapshot), &files[*ending]);
    }
    return story;
}

namespace {

// Passes a failure on between answers of different types. True means the caller should return `to`
// at once; on success `to` is left untouched.
template <typename T, typename U>
bool Failed(const Answer<T>& from, Answer<U>& to) {
    if (from.ok) return false;
    to.error = from.error;
    to.failure = from.failure;
    return true;
}

// The kept file `id` of the list row `row`, with its bytes.
Answer<StoryFile> FileOf(History& history, const GameRow& row) {
    Answer<StoryFile> answer;
    Answer<std::optional<std::string>> bytes = history.GameBytes(row.id);
    if (Failed(bytes, answer)) return answer;
    // The row was found but its bytes are gone, which counts as a failure here and not as an empty
    // file.
    if (!bytes.value) {
        answer.error = "file " + std::to_string(row.id) + " is no longer kept";
        answer.failure = Failure::Other;
        return answer;
    }
    answer.value = {row.id, row.name, std::move(*bytes.value)};
    answer.ok = true;
    return answer;
}

// Looks up the row first, since the story needs the file's name as well as its bytes.
Answer<StoryFile> FileOf(History& history, std::int64_t id) {
    Answer<StoryFile> answer;
    Answer<std::optional<GameRow>> row = history.Game(id);
    if (Failed(row, answer)) return answer;
    if (!row.value) {
        answer.error = "file " + std::to_string(id) + " is no longer kept";
        answer.failure = Failure::Other;
        return answer;
    }
    return FileOf(history, *row.value);
}

}  // namespace

// An unknown id is a success without a value; a failed read, or a file of the game that is no
// longer kept, is an error for the whole story.
Answer<std::optional<Story>> ReadStory(History& history, std::int64_t id) {
    Answer<std::optional<Story>> answer;
    Answer<std::optional<GameRow>> row = history.Game(id);
    if (Failed(row, answer)) return answer;
    if (!row.value) {
        answer.ok = true;
        return answer;
    }
    // An end file leads to itself and a died file to the end file it is linked to; 0 means there
    // is none. Asking for any linked file of a game thus gives the same story.
    const std::int64_t endId = row.value->kind == FileKind::Game ? id : row.value->game;
    std::optional<StoryFile> end;
    std::vector<StoryFile> died;
    if (endId == 0) {
        // A game in progress: the other died files of it kept so far tell its earlier falls.
        Answer<std::vector<GameFall>> falls = history.FallsInProgress(id);
        if (Failed(falls, answer)) return answer;
        // Only the id is used below, so the zeros do no harm and the asked file still gets its
        // story.
        if (falls.value.empty()) falls.value.push_back({id, 0, 0});  // no facts to go by
        for (const GameFall& fall : falls.value) {
            // The row of the asked file is already at hand, which saves a second lookup.
            Answer<StoryFile> fell =
                fall.id == id ? FileOf(history, *row.value) : FileOf(history, fall.id);
            if (Failed(fell, answer)) return answer;
            died.push_back(std::move(fell.value));
        }
    } else {
        Answer<StoryFile> file = endId == id ? FileOf(history, *row.value) : FileOf(history, endId);
        if (Failed(file, answer)) return answer;
        end = std::move(file.value);
        Answer<std::vector<GameFall>> falls = history.Falls(endId);
        if (Failed(falls, answer)) return answer;
        for (const GameFall& fall : falls.value) {
            Answer<StoryFile> fell = FileOf(history, fall.id);
            if (Failed(fell, answer)) return answer;
            died.push_back(std::move(fell.value));
        }
    }
    answer.value = MakeStory(end, died);
    answer.ok = true;
    return answer;
}

std::string FateText(const StoryPlayer& player) {
    if (player.fell <= 0) return "Survived";
    return "Fell at " + ClockText(player.fell);
}

// The end is answered first because it has no fallen seat. For the others the seat is checked
// against the players before its name is read.
std::string SnapshotTitle(const Story& story, const Snapshot& snapshot) {
    if (snapshot.kind == SnapshotKind::End) return "End";
    std::string title;
    if (snapshot.fallen >= 1 && At(snapshot.fallen) <= story.players.size()) {
        title = story.players[At(snapshot.fallen - 1)].name;
    }
    title += " fell";
    if (snapshot.kind == SnapshotKind::Missing) title += ": no kept file holds this snapshot";
    return title;
}

// The end's time is only that of the last fall, so "+" tells that the game ran on: 754 seconds
// shows as "12:34+" if somebody survived, and as "12:34" if all fell.
std::string SnapshotTime(const Story& story, const Snapshot& snapshot) {
    std::string text = ClockText(snapshot.time);
    if (snapshot.kind == SnapshotKind::End &&
        std::any_of(story.players.begin(), story.players.end(),
                    [](const StoryPlayer& player) { return player.fell <= 0; })) {
        text += "+";
    }
    return text;
}

}  // namespace tolvan::history
