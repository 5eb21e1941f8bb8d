// The history's command-line modes, run as the built programs: tolvan-viewer and its twin
// tolvan-stats, which must answer byte for byte alike.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "history/damage_support.h"
#include "history/history.h"
#include "platform/local_file_system.h"
#include "support/environment_variable.h"
#include "support/run_program.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

const std::string kViewer = TOLVAN_VIEWER_PROGRAM;
const std::string kStats = TOLVAN_STATS_PROGRAM;
const fs::path kSamples = TOLVAN_SAMPLES_DIR;
const fs::path kFixtures = fs::path(TOLVAN_TEST_DATA_DIR) / "history";

// Counts line ends, so text after the last LF adds nothing. A result of 1 for an error output
// means one ended line, if nothing follows it.
std::int64_t Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

// A text that a regular expression matches as it is: a folder's name, whose "\" on Windows
// and "." everywhere would be read as parts of the expression.
std::string Literally(const std::string& text) {
    // Puts a backslash in front of each character that has a meaning in an expression, so the dot
    // in "history.sqlite" matches a dot and nothing else.
    std::string out;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// Takes seconds since 1970 in UTC. They go through file_clock::from_sys because the clock of file
// times may count from another start than the system clock.
void SetTime(const fs::path& path, std::int64_t seconds) {
    fs::last_write_time(path, std::chrono::file_clock::from_sys(
                                  std::chrono::sys_seconds{std::chrono::seconds(seconds)}));
}

class HistoryCli : public testing::Test {
  protected:
    [[nodiscard]] test_support::ProgramRun Run(const std::vector<std::string>& args,
                                               const std::string& program = kViewer) const {
        return folder_.Run(program, args);
    }
    // The same arguments through both programs: the same output and status; the viewer's run
    // is returned.
    [[nodiscard]] test_support::ProgramRun RunBoth(const std::vector<std::string>& args) const {
        // The programs run one after the other on the same history, so the second sees what the
        // first one changed. A first import or a repair would therefore answer differently the
        // second time; such steps use Run with one program, or a history for each.
        const test_support::ProgramRun viewer = Run(args, kViewer);
        const test_support::ProgramRun stats = Run(args, kStats);
        EXPECT_EQ(viewer.out, stats.out);
        EXPECT_EQ(viewer.status, stats.status);
        std::string statsErr = stats.err;
        // Only the error output is adjusted, as standard output must be alike without any change.
        // The name put in does not contain the name looked for, so searching on from the same
        // place finds the next one and the loop ends.
        for (std::size_t at = 0; (at = statsErr.find("tolvan-stats", at)) != std::string::npos;) {
            statsErr.replace(at, 12, "tolvan-viewer");
        }
        EXPECT_EQ(viewer.err, statsErr);
        return viewer;
    }

    // The samples in a folder of their own with known times, README.md left out.
    fs::path SampleFolder() const {
        // To be called once in a test: copy_file without options throws when the target is already
        // there.
        const fs::path folder = dir_ / "samples";
        fs::create_directories(folder);
        // The order of the times differs from the order of the names. A list sorted by time thus
        // cannot be mistaken for one in the order of import.
        const std::pair<const char*, std::int64_t> files[] = {
            {"Game_End_Stats.txt", 1700002000},
            {"Ann_DIED_STATS.txt", 1700001000},
            {"Zed_DIED_STATS.txt", 1600000000},
        };
        for (const auto& [name, time] : files) {
            fs::copy_file(kSamples / name, folder / name);
            // Set after the copy, which would otherwise leave the new file with a time of its own.
            SetTime(folder / name, time);
        }
        return folder;
    }

    // `count` games of one player each, g0000.txt on (test_support::GameText), each a second
    // newer than the one before, kept with the ids from 1 in `history`.
    void KeepGames(const fs::path& games, const std::string& history, int count = 1500) const {
        fs::create_directories(games);
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "g%04d.txt", i);
            const fs::path file = games / name;
            std::ofstream(file, std::ios::binary) << test_support::GameText(i);
            SetTime(file, 1700000000 + i);
        }
        ASSERT_EQ(Run({"--import", games.string(), "--history", history}, kStats).out,
                  "added " + std::to_string(count) + ", kept already 0, not statistics files 0\n");
    }

    // Has to stay the first member: dir_ is taken from it and history_ from dir_, and members are
    // initialised in the order of their declaration.
    test_support::ProgramFolder folder_{"tolvan_history_cli"};
    const fs::path dir_ = folder_.Root();
    const std::string history_ = (dir_ / "history.sqlite").string();
};

TEST_F(HistoryCli, ImportOfTheSamplesThenGamesAndPlayers) {
    const fs::path samples = SampleFolder();
    const auto before = std::chrono::system_clock::now();
    const test_support::ProgramRun import =
        Run({"--import", samples.string(), "--history", history_});
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.err, "");
    EXPECT_EQ(import.out, "added 3, kept already 0, not statistics files 0\n");

    const test_support::ProgramRun games = RunBoth({"--games", "--history", history_});
    EXPECT_EQ(games.status, 0) << games.err;
    // The folder is read in name order (ids 1 to 3); the list is newest first. Ann fell last
    // in the end file, at 2514 s (41:54), and Bo and Mira lived on; her died file is of that
    // game. Zed's is of a game whose end is not kept: in progress, Zed falling at 1744 s.
    const std::regex expected(
        "id,kind,file,modified,stored,players,names,length,out_of_step,game,note\n"
        "2,game,Game_End_Stats.txt,2023-11-14T22:46:40Z,(20[0-9-]{8}T[0-9:]{8}Z),4,"
        "Ann; Bo; R&D; Mira,41:54\\+,,2,\n"
        "1,died,Ann_DIED_STATS.txt,2023-11-14T22:30:00Z,\\1,4,Ann; Bo; R&D; Mira,41:54\\+,,2,\n"
        "3,died,Zed_DIED_STATS.txt,2020-09-13T12:26:40Z,\\1,2,Andr\xc3\xa9; Zed,29:04\\+,,,"
        "in progress: no kept end file matches it yet\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(games.out, match, expected)) << games.out;
    // Stored at the time of the import.
    const auto stored = std::chrono::system_clock::now() - before;
    EXPECT_LT(stored, std::chrono::minutes(1));

    // The died files are listed but never counted: the end file's four players alone, as the
    // samples' README works out their RU totals and list sizes. Ann and R&D have a time of
    // death in it, R&D the earlier; Bo and Mira survived.
    const test_support::ProgramRun players = RunBoth({"--players", "--history", history_});
    EXPECT_EQ(players.status, 0) << players.err;
    EXPECT_EQ(players.out,
              "name,games,survived,ru_collected,ru_total,ships_acquired,ships_killed,ships_lost,"
              "fell_first\n"
              "Ann,1,0,8450,445,59,30,52,0\n"
              "Bo,1,1,14200,6640,94,33,26,0\n"
              "Mira,1,1,11800,2640,58,43,21,0\n"
              "R&D,1,0,4100,600,27,6,27,1\n");

    const test_support::ProgramRun again =
        RunBoth({"--import", samples.string(), "--history", history_});
    EXPECT_EQ(again.out, "added 0, kept already 3, not statistics files 0\n");
}

TEST_F(HistoryCli, ImportOfAFolderTreeTotalsEachNameOverItsGames) {
    const test_support::ProgramRun import =
        Run({"--history", history_, "--import", (kFixtures / "games").string()}, kStats);
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.out, "added 3, kept already 0, not statistics files 1\n");
    // As the fixtures' README works them out; no fixture has a time of death.
    const test_support::ProgramRun players = RunBoth({"--players", "--history", history_});
    EXPECT_EQ(players.out,
              "name,games,survived,ru_collected,ru_total,ships_acquired,ships_killed,ships_lost,"
              "fell_first\n"
              "Ann,2,2,2000,4695,3,1,9,0\n"
              "ann,1,1,50,550,5,0,0,0\n"
              "Bob,1,1,200,1100,1,0,0,0\n"
              "Cy,1,1,70,70,0,4,0,0\n");
}

TEST_F(HistoryCli, FieldsAreQuotedAsTheTablesQuoteTheirCells) {
    const fs::path folder = dir_ / "odd";
    fs::create_directories(folder);
    std::ofstream(folder / "a,b.txt", std::ios::binary)
        << "Player Name: Smith, \"Jo\"\r\nRU's Collected: 5\r\nPlayer Name: Plain\r\n";
    EXPECT_EQ(Run({"--import", folder.string(), "--history", history_}).status, 0);
    const test_support::ProgramRun games = RunBoth({"--games", "--history", history_});
    EXPECT_NE(games.out.find("\n1,game,\"a,b.txt\","), std::string::npos) << games.out;
    EXPECT_NE(games.out.find(",2,\"Smith, \"\"Jo\"\"; Plain\",,,1,\n"), std::string::npos)
        << games.out;
    const test_support::ProgramRun players = RunBoth({"--players", "--history", history_});
    EXPECT_NE(players.out.find("\nPlain,1,1,0,0,0,0,0,0\n\"Smith, \"\"Jo\"\"\",1,1,5,5,0,0,0,0\n"),
              std::string::npos)
        << players.out;
}

TEST_F(HistoryCli, AKeptFileGivesTheTablesOfTheFileItself) {
    const fs::path samples = SampleFolder();
    ASSERT_EQ(Run({"--import", samples.string(), "--history", history_}).status, 0);
    const std::string file = (samples / "Game_End_Stats.txt").string();
    // Goes through each view number that the command line accepts, 0 to 13.
    for (int view = 0; view <= 13; ++view) {
        const std::string code = std::to_string(view);
        // The samples are read in name order, so ID 2 is Game_End_Stats.txt, the file compared
        // with below.
        const test_support::ProgramRun kept =
            RunBoth({"--csv", code, "--game", "2", "--history", history_});
        EXPECT_EQ(kept.status, 0) << kept.err;
        // The history must keep enough of a file to give each table exactly as the file does.
        EXPECT_EQ(kept.out, Run({"--csv", code, file}).out) << "view " << view;
    }
    // The view is given by name this time and the map before the mode. ID 3 is Zed_DIED_STATS.txt,
    // and the map has to be taken off a kept file as it is off a file on disk.
    const test_support::ProgramRun mapped =
        RunBoth({"--map", "Scattered", "--csv", "ru", "--game", "3", "--history", history_});
    EXPECT_EQ(
        mapped.out,
        Run({"--csv", "ru", (samples / "Zed_DIED_STATS.txt").string(), "--map", "Scattered"}).out);
}

// A game deleted from the history (in the window's Games) stays deleted: an import names it
// with the way to keep it again and counts it at the end of its line; --again keeps it.
TEST_F(HistoryCli, ADeletedGameIsNamedAndCountedAndKeptOnlyAgain) {
    const fs::path samples = SampleFolder();
    ASSERT_EQ(Run({"--import", samples.string(), "--history", history_}).status, 0);
    {
        platform::LocalFileSystem files;
        history::Answer<std::unique_ptr<history::History>> opened =
            history::History::Open(history_, files);
        ASSERT_TRUE(opened.ok) << opened.error;
        std::vector<std::int64_t> ids;
        for (const history::GameRow& game : opened.value->Games({}).value) {
            if (game.name == "Game_End_Stats.txt") ids.push_back(game.id);
        }
        ASSERT_EQ(ids.size(), 1u);
        ASSERT_EQ(opened.value->DeleteGames(ids).value, 1);
    }
    const std::string file = (samples / "Game_End_Stats.txt").string();
    for (const std::string& path : {samples.string(), file}) {
        SCOPED_TRACE(path);
        const test_support::ProgramRun import = RunBoth({"--import", path, "--history", history_});
        EXPECT_EQ(import.status, 0);
        EXPECT_EQ(import.err, "tolvan-viewer: " + file +
                                  ": deleted from the history earlier, so not kept; "
                                  "tolvan-viewer --import --again " +
                                  file + " keeps it\n");
        EXPECT_EQ(import.out,
                  path == file
                      ? "added 0, kept already 0, not statistics files 0, deleted earlier and not "
                        "kept 1\n"
                      : "added 0, kept already 2, not statistics files 0, deleted earlier and not "
                        "kept 1\n");
    }
    EXPECT_EQ(Lines(Run({"--games", "--history", history_}).out), 3);

    const test_support::ProgramRun again =
        Run({"--import", "--again", file, "--history", history_}, kStats);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out, "added 1, kept already 0, not statistics files 0\n");
    EXPECT_NE(Run({"--games", "--history", history_}).out.find(",game,Game_End_Stats.txt,"),
              std::string::npos);
    // Kept again, it is an ordinary kept file from then on.
    EXPECT_EQ(RunBoth({"--import", samples.string(), "--history", history_}).out,
              "added 0, kept already 3, not statistics files 0\n");
}

TEST_F(HistoryCli, ReadingModesNeverWriteTheHistory) {
    ASSERT_EQ(Run({"--import", SampleFolder().string(), "--history", history_}).status, 0);
    const std::string before = test_support::ReadWhole(history_);
    // Only the IDs 1 to 3 exist, so --game 7 fails; a failing read must leave the history alone
    // just as a good one does.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--games"},
                                                 {"--players"},
                                                 {"--csv", "1", "--game", "1"},
                                                 {"--csv", "1", "--game", "7"}}) {
        // A copy, as the lists in the loop are const.
        std::vector<std::string> withHistory = args;
        withHistory.insert(withHistory.end(), {"--history", history_});
        (void)RunBoth(withHistory);
    }
    // Compares the bytes of the file, so even a change that no mode would show is noticed.
    EXPECT_EQ(test_support::ReadWhole(history_), before);
}

struct FailureCase {
    std::vector<std::string> args;  // "HISTORY" stands for the test's history file
    // 1 when the history cannot be read, 2 when the request itself is wrong.
    int status;
    std::string errPart;
};

TEST_F(HistoryCli, FailuresAreOneLineAndTheirExitStatus) {
    // The three kept files make ID 4 the first one without a file, and let the later rows fail for
    // their own reason and not for want of a history.
    ASSERT_EQ(Run({"--import", SampleFolder().string(), "--history", history_}).status, 0);
    const std::string missing = (dir_ / "none.sqlite").string();
    // Wrong words are refused by the parser, while an unknown ID, map or player is found out only
    // with the history at hand. Both kinds end with 2.
    const FailureCase cases[] = {
        {{"--games", "--history", missing}, 1, "no such file"},
        {{"--players", "--history", missing}, 1, "no such file"},
        {{"--csv", "0", "--game", "1", "--history", missing}, 1, "no such file"},
        {{"--csv", "0", "--game", "4", "--history", "HISTORY"}, 2, "no kept file has the id 4"},
        {{"--csv", "0", "--game", "1", "--map", "Nowhere", "--history", "HISTORY"},
         2,
         "unknown map 'Nowhere'"},
        {{"--csv", "0", "--game", "x"}, 2, "--game needs the ID"},
        {{"--import", "--history", "HISTORY"}, 2, "--import needs at least one PATH"},
        {{"--games", "--players"}, 2, "cannot be used together"},
        {{"--games", "--with", "Ann", "--history", "HISTORY"},
         2,
         "--with works only with --players"},
        {{"--players", "--with"}, 2, "--with needs a player's NAME"},
        {{"--players", "--with", "Nobody", "--history", "HISTORY"},
         2,
         "no kept game has the player 'Nobody'"},
        {{"--history", missing}, 2, "give a mode"},  // tolvan-stats only, see below
    };
    for (const FailureCase& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            if (arg == "HISTORY") arg = history_;
        }
        const bool windowOnly = c.errPart == "give a mode";
        // The viewer would answer a line with --history alone by opening its window, so that row
        // runs through the twin only.
        const test_support::ProgramRun run = windowOnly ? Run(args, kStats) : RunBoth(args);
        EXPECT_EQ(run.status, c.status) << args.front() << ": " << run.err;
        EXPECT_EQ(run.out, "");
        // Besides the text, the count matters: a failure must not print a usage page or a second
        // message.
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(missing)) << "a reading mode created the history";
}

TEST_F(HistoryCli, ImportNamesWhatItCouldNotReadAndKeepsTheRest) {
    const std::string gone = (dir_ / "gone.txt").string();
    const std::string file = (kSamples / "Game_End_Stats.txt").string();
    for (const std::string& program : {kViewer, kStats}) {
        const std::string history = history_ + "." + fs::path(program).filename().string();
        const test_support::ProgramRun run =
            Run({"--import", gone, file, "--history", history}, program);
        EXPECT_EQ(run.status, 1);
        // The program names itself without the ".exe" of Windows.
        EXPECT_EQ(run.err, fs::path(program).stem().string() + ": " + gone +
                               ": cannot be read: No such file or directory\n");
        EXPECT_EQ(run.out, "added 1, kept already 0, not statistics files 0\n");
        EXPECT_EQ(Lines(Run({"--games", "--history", history}).out), 2);
    }
}

// A file name that is no UTF-8, as a Linux folder may hold: --games shows it as the tables show
// a file's text, every byte read as Windows-1252, so its output is UTF-8. Windows gives every
// name as UTF-16, which the program holds as UTF-8.
#ifndef _WIN32
TEST_F(HistoryCli, GamesShowsAFileNameThatIsNoUtf8AsUtf8) {
    const fs::path folder = dir_ / "games";
    fs::create_directories(folder);
    const fs::path died = folder / "Andr\xe9_DIED_STATS.txt";
    std::ofstream(died, std::ios::binary) << "Player Name: Andr\xe9\r\nPlayer Name: Zed\r\n";
    SetTime(died, 1700000000);
    ASSERT_EQ(Run({"--import", folder.string(), "--history", history_}).out,
              "added 1, kept already 0, not statistics files 0\n");
    const test_support::ProgramRun games = RunBoth({"--games", "--history", history_});
    EXPECT_EQ(games.status, 0) << games.err;
    // Its name is its first player's as the file spells it, once both are read as UTF-8.
    const std::regex expected(
        "id,kind,file,modified,stored,players,names,length,out_of_step,game,note\n"
        "1,died,Andr\xc3\xa9_DIED_STATS.txt,2023-11-14T22:13:20Z,20[0-9-]{8}T[0-9:]{8}Z,2,"
        "Andr\xc3\xa9; Zed,,,,\"in progress: no kept end file matches it yet; it sets no time of "
        "death, so it holds no fall to link it by\"\n");
    EXPECT_TRUE(std::regex_match(games.out, expected)) << games.out;
}
#endif

// A device, a pipe without a writer and a file of a gigabyte are each passed over at once with
// their reason; the program stays within a few megabytes. A named pipe and /dev/zero are
// POSIX's, which Windows has not.
#ifndef _WIN32
TEST_F(HistoryCli, ImportPassesOverDevicesPipesAndLargeFilesAtOnce) {
    const fs::path pipe = dir_ / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path large = dir_ / "large.txt";
    std::ofstream(large, std::ios::binary) << "Player Name: Big\r\n";
    fs::resize_file(large, std::uintmax_t{1} << 30);
    const auto started = std::chrono::steady_clock::now();
    const test_support::ProgramRun run =
        RunBoth({"--import", "/dev/zero", pipe.string(), large.string(), "--history", history_});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "tolvan-viewer: /dev/zero: not a statistics file (not a regular file)\n"
              "tolvan-viewer: " +
                  pipe.string() +
                  ": not a statistics file (not a regular file)\n"
                  "tolvan-viewer: " +
                  large.string() + ": not a statistics file (too large)\n");
    EXPECT_EQ(run.out, "added 0, kept already 0, not statistics files 3\n");
}
#endif

// A history damaged in its middle: the import, --games (which reads the damaged list) and
// --check stop before a write or a row, and --repair gives a sound history of every file still
// readable.
TEST_F(HistoryCli, ADamagedHistoryIsRefusedCheckedAndRepaired) {
    const fs::path games = dir_ / "games";
    constexpr int kGames = 1500;
    KeepGames(games, history_);
    ASSERT_EQ(RunBoth({"--check", "--history", history_}).out, "history " + history_ + ": sound\n");
    ASSERT_EQ(RunBoth({"--repair", "--history", history_}).out,
              "history " + history_ + ": sound; nothing to repair\n");
    const std::vector<std::vector<std::string>> unread = {
        {"--players"},
        {"--csv", "0", "--game", "1"},
    };
    std::vector<std::string> soundAnswers;
    for (std::vector<std::string> args : unread) {
        args.insert(args.end(), {"--history", history_});
        soundAnswers.push_back(RunBoth(args).out);
    }
    test_support::DamageTheFilesTable(history_);
    const std::string damaged = test_support::ReadWhole(history_);

    std::ofstream(dir_ / "new.txt", std::ios::binary) << "Player Name: New\r\n";
    const std::vector<std::vector<std::string>> refused = {
        {"--import", (dir_ / "new.txt").string()},
        {"--games"},
        {"--check"},
    };
    for (std::vector<std::string> args : refused) {
        args.insert(args.end(), {"--history", history_});
        const test_support::ProgramRun run = RunBoth(args);
        EXPECT_EQ(run.status, 1) << args.front();
        EXPECT_EQ(run.out, "") << args.front();
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tolvan-viewer: history " + history_ + ": is damaged (", 0), 0u)
            << run.err;
    }
    // The players' totals and a game's bytes lie on no page of the files' list, and a reading
    // mode checks only what it reads (the whole file would take as long as every game's
    // bytes): they answer as before the damage.
    for (std::size_t i = 0; i < unread.size(); ++i) {
        std::vector<std::string> args = unread[i];
        args.insert(args.end(), {"--history", history_});
        const test_support::ProgramRun run = RunBoth(args);
        EXPECT_EQ(run.status, 0) << args.front() << ": " << run.err;
        EXPECT_EQ(run.out, soundAnswers[i]) << args.front();
    }
    EXPECT_EQ(test_support::ReadWhole(history_), damaged) << "a damaged history was written";

    const test_support::ProgramRun repair = Run({"--repair", "--history", history_}, kStats);
    EXPECT_EQ(repair.status, 0) << repair.err;
    EXPECT_EQ(repair.err, "");
    const std::regex said("history " + Literally(history_) +
                          ": repaired, keeping 1500 files and 0 joined names \\([0-9]+ files "
                          "under a name of their own, as theirs could not be read\\); the "
                          "damaged file is kept as (" +
                          Literally(history_) + "\\.damaged-[0-9]{8}-[0-9]{6})\n");
    std::smatch kept;
    ASSERT_TRUE(std::regex_match(repair.out, kept, said)) << repair.out;
    EXPECT_EQ(test_support::ReadWhole(kept[1].str()), damaged);
    EXPECT_EQ(RunBoth({"--check", "--history", history_}).status, 0);
    EXPECT_EQ(Lines(RunBoth({"--games", "--history", history_}).out), kGames + 1);
    EXPECT_EQ(Run({"--import", games.string(), "--history", history_}).out,
              "added 0, kept already 1500, not statistics files 0\n");
}

// Damage on a page that a reading mode reads: it prints no row, not even its headings, and
// says that the history is damaged; the file is left as it is.
TEST_F(HistoryCli, AReadingModeThatMeetsDamagePrintsNoRow) {
    const std::string sound = (dir_ / "sound.sqlite").string();
    // Enough for the rows before the damaged page to fill more than a write's worth.
    KeepGames(dir_ / "games", sound, 3000);
    struct Case {
        std::vector<std::string> args;
        std::string table;  // the middle page of this table is damaged,
        std::string bytes;  // or else the page that holds these
    };
    const Case cases[] = {
        // The oldest games' rows, listed last.
        {{"--games"}, "", "g0000.txt"},
        {{"--games"}, "seats", ""},  // the games' player names
        {{"--players"}, "name_totals", ""},
        {{"--players", "--with", "P3"}, "seats", ""},  // the seats of P3's games
        {{"--csv", "0", "--game", "750"}, "", test_support::GameText(749)},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string history = (dir_ / ("damaged" + std::to_string(++n) + ".sqlite")).string();
        fs::copy_file(sound, history);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--history", history});
        SCOPED_TRACE(args.front() + " " + args[1]);
        const test_support::ProgramRun before = RunBoth(args);
        ASSERT_EQ(before.status, 0) << before.err;
        ASSERT_NE(before.out, "");
        if (c.table.empty()) {
            test_support::DamageThePageHolding(history, c.bytes);
        } else {
            test_support::DamageTable(history, c.table);
        }
        const std::string damaged = test_support::ReadWhole(history);
        const test_support::ProgramRun run = RunBoth(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty()) << "printed " << Lines(run.out) << " lines";
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tolvan-viewer: history " + history + ": is damaged (", 0), 0u)
            << run.err;
        EXPECT_EQ(test_support::ReadWhole(history), damaged);
    }
}

// A kept file's figure overwritten where every page stays in its place: --check names the
// file, and --repair keeps it under a name that says so rather than as the game it was.
TEST_F(HistoryCli, AKeptFileWhoseBytesWereOverwrittenIsNamedAndKeptAsDamaged) {
    ASSERT_EQ(Run({"--import", SampleFolder().string(), "--history", history_}).status, 0);
    // Game_End_Stats.txt is kept file 2 (the folder is read in name order).
    test_support::AlterKeptBytes(history_, 2, "RU's Collected: 8450", "RU's Collected: 9999");

    const test_support::ProgramRun check = RunBoth({"--check", "--history", history_});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(Lines(check.err), 1) << check.err;
    EXPECT_EQ(check.err.rfind("tolvan-viewer: history " + history_ +
                                  ": is damaged (the bytes of kept file 2 (Game_End_Stats.txt) "
                                  "differ from its digest), ",
                              0),
              0u)
        << check.err;

    const test_support::ProgramRun repair = Run({"--repair", "--history", history_}, kStats);
    EXPECT_EQ(repair.status, 0) << repair.err;
    EXPECT_EQ(repair.err, "");
    const std::regex said("history " + Literally(history_) +
                          ": repaired, keeping 3 files and 0 joined names \\(1 file kept as "
                          "damaged-ID-NAME, as its bytes differ from its digest: 2 "
                          "\\(Game_End_Stats\\.txt\\)\\); the damaged file is kept as " +
                          Literally(history_) + "\\.damaged-[0-9]{8}-[0-9]{6}\n");
    EXPECT_TRUE(std::regex_match(repair.out, said)) << repair.out;
    EXPECT_EQ(RunBoth({"--check", "--history", history_}).status, 0);
    const std::string games = RunBoth({"--games", "--history", history_}).out;
    EXPECT_NE(games.find("\n2,game,damaged-2-Game_End_Stats.txt,2023-11-14T22:46:40Z,"),
              std::string::npos)
        << games;
    EXPECT_EQ(games.find(",Game_End_Stats.txt,"), std::string::npos) << games;
}

TEST_F(HistoryCli, AHistoryThatCannotBeUsedIsLeftAsItIs) {
    struct Case {
        const char* bytes;
        // Given beside the bytes because the second case has zero bytes inside, at which a plain C
        // string would end.
        std::size_t size;
        const char* errPart;
    };
    // The second case begins like an SQLite database but stops after 28 bytes, while the format's
    // header takes 100. For it only the word "history" is expected in the message, so the reason
    // may vary.
    const Case cases[] = {
        {"not a database at all, just some text\n", 38, "is not a database"},
        {"SQLite format 3\0\x10\0\x01\x01\0@  \0\0\0\x02", 28, "history "},
    };
    for (const Case& c : cases) {
        const std::string bytes(c.bytes, c.size);
        // Opening the file for writing empties it, so the second case replaces the first
        // completely.
        std::ofstream(history_, std::ios::binary) << bytes;
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--import", (kSamples / "Game_End_Stats.txt").string()},
              {"--games"},
              {"--players"}}) {
            std::vector<std::string> withHistory = args;
            withHistory.insert(withHistory.end(), {"--history", history_});
            const test_support::ProgramRun run = RunBoth(withHistory);
            EXPECT_EQ(run.status, 1) << args.front();
            EXPECT_EQ(Lines(run.err), 1) << run.err;
            EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        }
        // Checked after an import too, which must not overwrite a file that it cannot take for a
        // history.
        EXPECT_EQ(test_support::ReadWhole(history_), bytes);
    }
}

// The default history is in the platform's folder for a user's data: under XDG_DATA_HOME, and
// on Windows under LOCALAPPDATA.
TEST_F(HistoryCli, TheDefaultHistoryFollowsThePlatformsDataFolder) {
    const fs::path data = dir_ / "data";
    // The path as UTF-8 bytes, copied into a plain string below because the variable takes char
    // and not char8_t.
    const std::u8string folder = data.u8string();
#ifdef _WIN32
    const test_support::Variable variable("LOCALAPPDATA",
                                          std::string(folder.begin(), folder.end()).c_str());
    const fs::path expected = data / "Tolvan Viewer" / "history.sqlite";
#else
    const test_support::Variable variable("XDG_DATA_HOME",
                                          std::string(folder.begin(), folder.end()).c_str());
    const fs::path expected = data / "tolvan-viewer" / "history.sqlite";
#endif
    // Runs without --history, and the data folder does not exist yet, so the import has to create
    // the folders above the file as well.
    const test_support::ProgramRun import =
        Run({"--import", (kSamples / "Game_End_Stats.txt").string()});
    // Read through the twin, which has to find the history that the viewer made: both use the same
    // default place.
    const test_support::ProgramRun players = Run({"--players"}, kStats);
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_TRUE(fs::is_regular_file(expected));
    // The heading and the four players of Game_End_Stats.txt.
    EXPECT_EQ(Lines(players.out), 5) << players.out << players.err;
}

// On a terminal, --import shows how far it has come on standard error and wipes the line
// before its closing line; through a pipe or a file (every other test) it shows nothing.
// The terminal is script's (util-linux), which Windows has not.
#ifndef _WIN32
TEST_F(HistoryCli, ImportShowsItsProgressOnATerminal) {
    if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "script (util-linux) is not installed";
    for (const std::string& program : {kViewer, kStats}) {
        // A history for each program, so that both report three files as added.
        const std::string history = history_ + "." + fs::path(program).filename().string();
        // script runs the command on a terminal of its own: -q leaves out its own messages, -e
        // passes on the command's exit status, -c gives the command, and the record of the session
        // goes to /dev/null.
        const test_support::ProgramRun run = test_support::RunProgram(
            "/usr/bin/script",
            {"-qec",
             program + " --import " + (kFixtures / "games").string() + " --history " + history,
             "/dev/null"},
            folder_.Work());
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        // A terminal mixes standard error and standard output, so the progress is found in
        // run.out. The first report comes before any file is seen.
        const std::size_t shown = run.out.find("\rseen 0 files, added 0");
        EXPECT_NE(shown, std::string::npos) << run.out;
        // A return to the start of the line and the sequence that erases to its end. Without the
        // erasing, the rest of a longer progress line would stay visible behind the closing line.
        const std::size_t wiped = run.out.find("\r\x1b[K", shown);
        EXPECT_NE(wiped, std::string::npos) << run.out;
        // The wiping sequence is 4 characters long: CR, ESC, "[" and "K". Only the closing line
        // may follow it, and the terminal turns its LF into CR LF.
        EXPECT_EQ(run.out.substr(wiped + 4), "added 3, kept already 0, not statistics files 1\r\n");
    }
}
#endif

// tolvan-stats must start where no window toolkit is installed. Through ldd, which Windows
// has not; the Windows check looks at the programs there (scripts/test-windows.sh).
#ifndef _WIN32
TEST(TolvanStats, LinksNoQtLibrary) {
    const test_support::ProgramFolder folder("tolvan_ldd");
    const test_support::ProgramRun stats = folder.Run("/usr/bin/ldd", {kStats});
    ASSERT_EQ(stats.status, 0) << stats.err;
    // Shows that ldd really listed libraries; without this, an empty answer would pass the check
    // for Qt.
    EXPECT_NE(stats.out.find("libc.so"), std::string::npos) << stats.out;
    EXPECT_EQ(stats.out.find("libQt"), std::string::npos) << stats.out;
#ifdef TOLVAN_VIEWER_HAS_WINDOW
    // The same look at the viewer finds Qt, so the check can fail.
    const test_support::ProgramRun viewer = folder.Run("/usr/bin/ldd", {kViewer});
    EXPECT_NE(viewer.out.find("libQt6Widgets"), std::string::npos) << viewer.out;
#endif
}
#endif

}  // namespace
}  // namespace tolvan
