// Which file the main window shows, watches, keeps and reports, event by event: a table of
// sequences of the window's events over a few files, each with what is on screen at its end.

#include "screen/shown_file.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tolvan::screen {
namespace {

// The game folder, another folder, and the game's statistics file in each.
const std::string kGame = "/hw/";
// Folders carry their closing separator because full names are made by plain joining: kOther +
// "copy.txt" gives "/copies/copy.txt".
const std::string kOther = "/copies/";
const std::string kNewGame = "/new/";
const std::string kEnd = "Game_End_Stats.txt";
const std::string kAnn = "Ann_DIED_STATS.txt";

// Run() turns each of these into calls on ShownFile, in the order the window would make them. An
// entry that names no a or b leaves them empty.
enum class Do {
    Write,      // a: full name; look: how the window finds it from now on (Missing removes it)
    Show,       // the window is shown: its first re-read
    ReRead,     // the window's own re-read (repaint, activation, a queued retry)
    Changed,    // the watched file changed on disk, and the re-read that follows
    Refresh,    // the Refresh button
    Choose,     // a: the name chosen in the file chooser
    ByHand,     // a: folder, b: name (the command line, File > Open, a drop)
    Setup,      // a: the folder typed, with its separator
    View,       // a view button
    ShowKept,   // a: the name of a game kept in the history
    KeepingOn,  // keeping turned on again
};

// `look` matters to Write alone; the other events ignore it and learn a file's state from what was
// last written.
struct Event {
    Do what;
    std::string a;
    std::string b;
    Look look = Look::Read;
};

Event Write(std::string name, Look look = Look::Read) {
    return {Do::Write, std::move(name), {}, look};
}
Event Plain(Do what) {
    return {what, {}, {}};
}
Event With(Do what, std::string a, std::string b = {}) {
    return {what, std::move(a), std::move(b)};
}

// The main window's side: it reads and reports as Form1 does, noting what it hands on.
class Window {
  public:
    // The lambda keeps `this`, so a Window must stay where it was built and not be copied or
    // moved. files_ is declared after shown_ and is built later, so the lookup may be used only
    // once construction is over.
    Window() : shown_([this](const std::string& name) { return Found(name); }) {}

    void Run(const Event& event) {
        switch (event.what) {
            case Do::Write:
                // Missing is stored as absence, so that Found() and the lookup in Open() agree.
                // Refused and Held files stay in the map and count as found.
                if (event.look == Look::Missing) {
                    files_.erase(event.a);
                } else {
                    files_[event.a] = event.look;
                }
                break;
            case Do::Show:
                // A file that is there is read before the first paint; its message, if it
                // needs one, waits until the window is up.
                showing_ = Found(shown_.NextRead());
                // With a file there, showing_ is true and Open() passes WhileShowing, so a message
                // can be put off. With no file there, showing_ is false and a missing file is
                // reported at once.
                ReRead();
                // Must be cleared before the asked re-read, or that one would also count as made
                // before the first paint. For a refused file the first read gives Later, the
                // re-read after this line gives Now, and one report results.
                showing_ = false;
                RunAskedReRead();
                break;
            case Do::ReRead:
                ReRead();
                break;
            case Do::Changed:
                // Told before the re-read, because it changes which file is read: after it a kept
                // game or a file from elsewhere gives way to the game folder's file.
                shown_.WatchedFileChanged();
                ReRead();
                break;
            case Do::Refresh:
                // Opened as the user's own act, so a file still missing is reported again even if
                // an earlier re-read has already reported it.
                Open(shown_.Refresh(), Opener::User);
                break;
            case Do::Choose:
                shown_.UserActed();
                // Comes before Open(), which gets a bare name: after a file from /copies/,
                // choosing Ann_DIED_STATS.txt must read it in /hw/. If the chosen file is missing,
                // the file before stays on screen.
                shown_.BackToGameFolder();
                Open(event.a, Opener::User);
                break;
            case Do::ByHand:
                // Sets folder and name before anything is read, so a missing file still becomes
                // the file to read, unlike a missing name from the chooser. A file opened this way
                // in the game folder itself is not one from elsewhere, and is watched.
                shown_.OpenByHand(event.a, event.b);
                Open(shown_.File(), Opener::User);
                break;
            case Do::Setup:
                shown_.UserActed();
                // SetGameFolder() tells whether to read at once. In the table it does so when a
                // kept game was on screen; otherwise the new folder's file waits for the next
                // re-read.
                if (shown_.SetGameFolder(event.a)) ReRead();
                break;
            case Do::View:
                // Reads nothing, but lets the next re-read report a problem again that had already
                // been reported.
                shown_.UserActed();
                break;
            case Do::ShowKept:
                // The number is the same for all kept games here, since the checks look at the
                // name alone.
                shown_.ShowKept({event.a, 1767225600});
                break;
            case Do::KeepingOn:
                // An empty name means there is nothing to keep, as with a kept game on screen or a
                // file that has since gone.
                if (const std::string name = shown_.FileToKeep(); !name.empty())
                    kept_.push_back(name);
                break;
        }
    }

    // The table's source: "kept NAME" for a kept game, else the full name of File().
    [[nodiscard]] std::string OnScreen() const {
        // A kept game is asked for first, because the file beneath it keeps its folder and name
        // and would otherwise be given instead. An empty File() means nothing has been opened yet,
        // so the folder alone is not returned.
        if (shown_.Kept()) return "kept " + shown_.Kept()->name;
        return shown_.File().empty() ? std::string() : shown_.Folder() + shown_.File();
    }

    ShownFile shown_;
    // Gets a name from a successful read and also from keeping being turned on, so one file can
    // stand here twice after a single read.
    std::vector<std::string> kept_;     // handed to the keeper of games
    std::vector<std::string> reports_;  // reported as missing or refused
    std::vector<std::string> table_;    // read into the table, in order

  private:
    [[nodiscard]] bool Found(const std::string& name) const { return files_.contains(name); }

    void ReRead() {
        // No value means there is nothing to read now, as while a kept game stays on screen; then
        // nothing is opened or reported.
        if (const std::optional<std::string> file = shown_.ReRead()) Open(*file, Opener::ReRead);
    }

    void RunAskedReRead() {
        while (reReadAsked_) {
            // Cleared before the re-read, so that a request made during it is kept and served by
            // another turn of the loop.
            reReadAsked_ = false;
            ReRead();
        }
    }

    // The path shared by all reads: Opening() gives the full name, files_ gives the file's state,
    // and Opened() takes that state in and decides on the report.
    void Open(const std::string& file, Opener opener) {
        // Overrides whatever opener the caller gave, since during the first showing a message must
        // wait.
        if (showing_) opener = Opener::WhileShowing;
        const std::string name = shown_.Opening(file);
        const auto it = files_.find(name);
        const Look look = it == files_.end() ? Look::Missing : it->second;
        switch (shown_.Opened(file, look, opener)) {
            case Report::Now:
                // A message box before the first paint would stand over an empty window.
                reports_.push_back(showing_ ? "before the first paint: " + name : name);
                break;
            case Report::Later:
                reReadAsked_ = true;
                break;
            case Report::None:
                break;
        }
        // Refused, Held and Missing files reach neither the table nor the keeper. A held file can
        // therefore be on screen while its table stays empty.
        if (look == Look::Read) {
            table_.push_back(name);
            kept_.push_back(name);
        }
    }

    std::map<std::string, Look> files_;
    // True just during the first re-read of Show, and then only if the file to read is there.
    bool showing_ = false;
    bool reReadAsked_ = false;
};

// What one sequence must leave behind. onScreen is in the form OnScreen() returns, watched is a
// full name, and the three lists hold full names in order, repeats included.
struct Case {
    const char* name;
    std::vector<Event> events;
    std::string onScreen;
    std::string watched;
    std::vector<std::string> table;
    std::vector<std::string> kept;
    std::vector<std::string> reports;
};

// Worked through for the Refresh and view button row, with the file missing throughout: Show
// reports it, Refresh reports it again, the next re-read stays silent, the view button lifts that
// silence and the last re-read reports it, which makes three.
TEST(ShownFile, EachSequenceOfEventsEndsWithItsFileOnScreenWatchedKeptAndReported) {
    const std::string end = kGame + kEnd;
    const std::string ann = kGame + kAnn;
    const std::string copy = kOther + "copy.txt";
    const Case cases[] = {
        {"before any file, the game's statistics file is watched", {}, "", end, {}, {}, {}},
        {"the first showing reads the game's statistics file",
         {Write(end), Plain(Do::Show)},
         end,
         end,
         {end},
         {end},
         {}},
        {"a missing file is reported once until the user acts",
         {Plain(Do::Show), Plain(Do::ReRead), Plain(Do::ReRead)},
         end,
         end,
         {},
         {},
         {end}},
        {"Refresh reports it again, and so does a view button before the next re-read",
         {Plain(Do::Show), Plain(Do::Refresh), Plain(Do::ReRead), Plain(Do::View),
          Plain(Do::ReRead)},
         end,
         end,
         {},
         {},
         {end, end, end}},
        {"a file found in between is reported again when it goes",
         {Plain(Do::Show), Write(end), Plain(Do::ReRead), Write(end, Look::Missing),
          Plain(Do::ReRead), Plain(Do::ReRead)},
         end,
         end,
         {end},
         {end},
         {end, end}},
        {"every re-read reads the file again and hands it on",
         {Write(end), Plain(Do::Show), Plain(Do::ReRead), Plain(Do::Changed)},
         end,
         end,
         {end, end, end},
         {end, end, end},
         {}},
        {"a refused file is reported once until the user acts",
         {Write(end, Look::Refused), Plain(Do::ReRead), Plain(Do::ReRead), Plain(Do::Refresh)},
         end,
         end,
         {},
         {},
         {end, end}},
        {"a refused file met while the window is shown is reported once it is up",
         {Write(end, Look::Refused), Plain(Do::Show), Plain(Do::ReRead)},
         end,
         end,
         {},
         {},
         {end}},
        {"a held file becomes the file on screen while its table waits",
         {Write(ann, Look::Held), With(Do::Choose, kAnn)},
         ann,
         ann,
         {},
         {},
         {}},
        {"a held file is read once it is let go",
         {Write(end, Look::Held), Plain(Do::Show), Write(end), Plain(Do::ReRead)},
         end,
         end,
         {end},
         {end},
         {}},
        {"the file chooser's file is shown and watched",
         {Write(end), Write(ann), Plain(Do::Show), With(Do::Choose, kAnn), Plain(Do::ReRead)},
         ann,
         ann,
         {end, ann, ann},
         {end, ann, ann},
         {}},
        {"a missing chosen file is reported and the file before stays",
         {Write(end), Plain(Do::Show), With(Do::Choose, kAnn), Plain(Do::ReRead)},
         end,
         end,
         {end, end},
         {end, end},
         {ann}},
        {"a file from elsewhere is shown and kept while the game folder stays watched",
         {Write(end), Write(copy), Plain(Do::Show), With(Do::ByHand, kOther, "copy.txt"),
          Plain(Do::ReRead), Plain(Do::Refresh)},
         copy,
         end,
         {end, copy, copy, copy},
         {end, copy, copy, copy},
         {}},
        {"a change of the game's file brings the game folder back",
         {Write(end), Write(copy), Plain(Do::Show), With(Do::ByHand, kOther, "copy.txt"),
          Plain(Do::Changed)},
         end,
         end,
         {end, copy, end},
         {end, copy, end},
         {}},
        {"a file opened by hand in the game folder is no file from elsewhere",
         {Write(end), Write(ann), Plain(Do::Show), With(Do::ByHand, kGame, kAnn),
          Plain(Do::Changed)},
         ann,
         ann,
         {end, ann, ann},
         {end, ann, ann},
         {}},
        {"a missing file from elsewhere is reported once, and stays the file to read",
         {Write(end), Plain(Do::Show), With(Do::ByHand, kOther, "copy.txt"), Plain(Do::ReRead)},
         kOther + "copy.txt",
         end,
         {end},
         {end},
         {copy}},
        {"the file chooser after a file from elsewhere opens in the game folder",
         {Write(end), Write(copy), Write(ann), Plain(Do::Show),
          With(Do::ByHand, kOther, "copy.txt"), With(Do::Choose, kAnn)},
         ann,
         ann,
         {end, copy, ann},
         {end, copy, ann},
         {}},
        {"Setup moves the game folder; the next re-read reads the same name there",
         {Write(end), Write(copy), Write(kNewGame + "copy.txt"), Plain(Do::Show),
          With(Do::ByHand, kOther, "copy.txt"), With(Do::Setup, kNewGame), Plain(Do::ReRead)},
         kNewGame + "copy.txt",
         kNewGame + "copy.txt",
         {end, copy, kNewGame + "copy.txt"},
         {end, copy, kNewGame + "copy.txt"},
         {}},
        {"Setup reads nothing by itself",
         {Write(end), Plain(Do::Show), With(Do::Setup, kNewGame)},
         kNewGame + kEnd,
         kNewGame + kEnd,
         {end},
         {end},
         {}},
        {"a kept game stays over re-reads",
         {Write(end), Plain(Do::Show), With(Do::ShowKept, "Old.txt"), Plain(Do::ReRead),
          Plain(Do::ReRead)},
         "kept Old.txt",
         end,
         {end},
         {end},
         {}},
        {"Refresh leaves a kept game",
         {Write(end), Plain(Do::Show), With(Do::ShowKept, "Old.txt"), Plain(Do::Refresh)},
         end,
         end,
         {end, end},
         {end, end},
         {}},
        {"a change of the watched file leaves a kept game",
         {Write(end), Plain(Do::Show), With(Do::ShowKept, "Old.txt"), Plain(Do::Changed),
          Plain(Do::ReRead)},
         end,
         end,
         {end, end, end},
         {end, end, end},
         {}},
        {"Setup leaves a kept game at once for the new folder's file",
         {Write(end), Write(kNewGame + kEnd), Plain(Do::Show), With(Do::ShowKept, "Old.txt"),
          With(Do::Setup, kNewGame)},
         kNewGame + kEnd,
         kNewGame + kEnd,
         {end, kNewGame + kEnd},
         {end, kNewGame + kEnd},
         {}},
        {"a file opened by hand leaves a kept game",
         {Write(end), Write(copy), Plain(Do::Show), With(Do::ShowKept, "Old.txt"),
          With(Do::ByHand, kOther, "copy.txt")},
         copy,
         end,
         {end, copy},
         {end, copy},
         {}},
        {"keeping turned on keeps the file on screen",
         {Write(end), Plain(Do::Show), Plain(Do::KeepingOn)},
         end,
         end,
         {end},
         {end, end},
         {}},
        {"keeping turned on keeps no kept game, and no file that is gone",
         {Write(end), Write(copy), Plain(Do::Show), With(Do::ShowKept, "Old.txt"),
          Plain(Do::KeepingOn), With(Do::ByHand, kOther, "copy.txt"), Write(copy, Look::Missing),
          Plain(Do::KeepingOn)},
         copy,
         end,
         {end, copy},
         {end, copy},
         {}},
    };
    for (const Case& c : cases) {
        Window window;
        // Sets the game folder before the sequence starts. It must read and report nothing, or the
        // first row, which has no events, would not end with empty lists.
        window.Run(With(Do::Setup, kGame));
        for (const Event& event : c.events) window.Run(event);
        EXPECT_EQ(window.OnScreen(), c.onScreen) << c.name;
        // Checked apart from the screen because the two can differ: with /copies/copy.txt shown,
        // the game's file in /hw/ is still the one watched.
        EXPECT_EQ(window.shown_.Watched(), c.watched) << c.name;
        EXPECT_EQ(window.table_, c.table) << c.name;
        EXPECT_EQ(window.kept_, c.kept) << c.name;
        EXPECT_EQ(window.reports_, c.reports) << c.name;
    }
}

// The name shown, its folder and the next file to read are separate answers. Before any file the
// shown name is empty while the next read is already the game's file; with a kept game, the name
// is the game's while folder and next read belong to the file beneath.
TEST(ShownFile, TheNameOfWhatIsOnScreenAndTheFolderItIsIn) {
    struct NameCase {
        const char* name;
        std::vector<Event> events;
        std::string folder;
        std::string shownName;
        std::string nextRead;
    };
    const std::string copy = kOther + "copy.txt";
    const NameCase cases[] = {
        {"before any file", {}, kGame, "", kGame + kEnd},
        {"the game's file", {Write(kGame + kEnd), Plain(Do::Show)}, kGame, kEnd, kGame + kEnd},
        {"a file from elsewhere",
         {Write(copy), With(Do::ByHand, kOther, "copy.txt")},
         kOther,
         "copy.txt",
         copy},
        {"a kept game over a file from elsewhere",
         {Write(copy), With(Do::ByHand, kOther, "copy.txt"), With(Do::ShowKept, "Old.txt")},
         kOther,
         "Old.txt",
         copy},
    };
    for (const NameCase& c : cases) {
        Window window;
        window.Run(With(Do::Setup, kGame));
        for (const Event& event : c.events) window.Run(event);
        EXPECT_EQ(window.shown_.Folder(), c.folder) << c.name;
        EXPECT_EQ(window.shown_.ShownName(), c.shownName) << c.name;
        EXPECT_EQ(window.shown_.NextRead(), c.nextRead) << c.name;
        // The expected value comes from the folder column, so a kept game over a file from
        // /copies/ must still count as from elsewhere.
        EXPECT_EQ(window.shown_.FromElsewhere(), c.folder == kOther) << c.name;
    }
}

}  // namespace
}  // namespace tolvan::screen
