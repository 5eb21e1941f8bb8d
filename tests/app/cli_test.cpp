/*
 * Runs the command-line programs and checks their exit status, both output streams and what they
 * leave in the working directory. Each test gets its own folder from the fixture, writes any input
 * it needs there and starts the program in it. Exports are compared whole with golden files or
 * searched for expected rows. The statuses checked are 0 for success, 1 for a file that cannot be
 * used and 2 for bad usage, an unknown view or map included; an error is expected as a single line
 * on standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tolvan {
namespace {

namespace fs = std::filesystem;

// The build supplies these paths as macros. They are used from another working directory, so
// relative ones would not lead to the same places.
const std::string kProgram = TOLVAN_VIEWER_PROGRAM;
const fs::path kSamples = TOLVAN_SAMPLES_DIR;
const fs::path kGolden = fs::path(TOLVAN_TEST_DATA_DIR) / "app";

// A fresh, empty working directory per test, so no settings file of the machine is read.
class CommandLine : public testing::Test {
  protected:
    [[nodiscard]] test_support::ProgramRun Run(const std::vector<std::string>& args) const {
        return folder_.Run(kProgram, args);
    }
    // Lists the top level of the working directory by name, without descending into folders.
    // Directory order is unspecified, so compare the result as a whole only when at most one entry
    // is expected.
    [[nodiscard]] std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Must stay declared before dir_, which is initialised from it; members are built in the order
    // of their declaration.
    test_support::ProgramFolder folder_{"tolvan_cli"};
    const fs::path dir_ = folder_.Work();
};

struct GoldenCase {
    std::vector<std::string> args;  // a sample file name is made absolute
    const char* golden;
};

// GoogleTest finds this overload by argument lookup and prints the golden file's name for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.golden;
}

class CommandLineGolden : public CommandLine, public testing::WithParamInterface<GoldenCase> {};

TEST_P(CommandLineGolden, PrintsTheTableOfTheSample) {
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        // The program runs in the test's own folder, where a bare sample name would not be found.
        // "Game_End_Stats.txt" therefore becomes a path under kSamples, while "--csv" or
        // "Scattered" passes unchanged.
        args.push_back(arg.ends_with(".txt") ? (kSamples / arg).string() : arg);
    }
    const test_support::ProgramRun run = Run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, test_support::ReadWhole(kGolden / GetParam().golden));
    EXPECT_TRUE(Leftovers().empty()) << "the export wrote into its working directory";
}

// Views are asked for by number in some cases and by name in others, so both spellings are
// covered. The map option stands before the view in one case and after the file in another, which
// keeps the order of options free.
INSTANTIATE_TEST_SUITE_P(
    Samples, CommandLineGolden,
    testing::Values(
        GoldenCase{{"--csv", "0", "Game_End_Stats.txt"}, "game_end_ru.csv"},
        GoldenCase{{"--csv", "ru", "Game_End_Stats.txt", "--map", "Scattered"},
                   "game_end_ru_scattered.csv"},
        GoldenCase{{"--csv", "1", "Game_End_Stats.txt"}, "game_end_damage.csv"},
        GoldenCase{{"--map", "Talas", "--csv", "ru", "Zed_DIED_STATS.txt"}, "zed_ru_talas.csv"},
        GoldenCase{{"--csv", "2", "Game_End_Stats.txt"}, "game_end_acquired-cap.csv"},
        GoldenCase{{"--csv", "acquired-corvettes", "Game_End_Stats.txt"},
                   "game_end_acquired-corvettes.csv"},
        GoldenCase{{"--csv", "4", "Game_End_Stats.txt"}, "game_end_acquired-fighters.csv"},
        GoldenCase{{"--csv", "acquired-noncombat", "Game_End_Stats.txt"},
                   "game_end_acquired-noncombat.csv"},
        GoldenCase{{"--csv", "killed-cap", "Game_End_Stats.txt"}, "game_end_killed-cap.csv"},
        GoldenCase{{"--csv", "7", "Game_End_Stats.txt"}, "game_end_killed-corvettes.csv"},
        GoldenCase{{"--csv", "killed-fighters", "Game_End_Stats.txt"},
                   "game_end_killed-fighters.csv"},
        GoldenCase{{"--csv", "9", "Game_End_Stats.txt"}, "game_end_killed-noncombat.csv"},
        GoldenCase{{"--csv", "10", "Game_End_Stats.txt"}, "game_end_lost-cap.csv"},
        GoldenCase{{"--csv", "lost-corvettes", "Game_End_Stats.txt"},
                   "game_end_lost-corvettes.csv"},
        GoldenCase{{"--csv", "12", "Game_End_Stats.txt"}, "game_end_lost-fighters.csv"},
        GoldenCase{{"--csv", "lost-noncombat", "Game_End_Stats.txt"},
                   "game_end_lost-noncombat.csv"}),
    [](const testing::TestParamInfo<GoldenCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique. Dropping the four characters of ".csv" and replacing hyphens turns
        // "game_end_lost-cap.csv" into "game_end_lost_cap"; a golden file used twice would clash.
        std::string name = param.param.golden;
        name = name.substr(0, name.size() - 4);
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(CommandLine, UnknownViewIsBadUsage) {
    const test_support::ProgramRun run =
        Run({"--csv", "15", (kSamples / "Game_End_Stats.txt").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the line and leaves the rest of its wording free.
    EXPECT_EQ(run.err.rfind("tolvan-viewer: unknown view '15'", 0), 0u) << run.err;
}

TEST_F(CommandLine, MissingFileIsOneErrorLineAndStatusOne) {
    // The bare name is meant: the sample exists in kSamples but not in the empty working
    // directory, where the program looks for it.
    const test_support::ProgramRun run = Run({"--csv", "ru", "Game_End_Stats.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tolvan-viewer: Game_End_Stats.txt: file not found\n");
}

TEST_F(CommandLine, FolderIsNoFile) {
    const test_support::ProgramRun run = Run({"--csv", "ru", kSamples.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tolvan-viewer: " + kSamples.string() + ": file not found\n");
}

// A file in which the reader finds no player is no game to a script; a device, a pipe or a
// file larger than any statistics file is passed over unread, at once.
TEST_F(CommandLine, WhatIsNoStatisticsFileIsOneErrorLineAndStatusOne) {
    std::ofstream(dir_ / "empty.txt", std::ios::binary).flush();
    // The length is given because the bytes include a zero, at which a plain C string would end.
    std::ofstream(dir_ / "random.bin", std::ios::binary)
        << std::string("\x8f\x03\xff\0\x91Qz\r\x07\xee\x10\xc3", 12);
    // Begins with a player line, so the expected message must come from the size and not from a
    // lack of players. The temporary stream is closed at the end of this statement, before the
    // file is stretched to 1 GiB.
    std::ofstream(dir_ / "large.txt", std::ios::binary) << "Player Name: Big\r\n";
    fs::resize_file(dir_ / "large.txt", std::uintmax_t{1} << 30);
    const std::string noPlayer = ": holds no player, so it is not a statistics file\n";
    struct Case {
        std::string file;
        std::string err;
    };
    std::vector<Case> cases = {
        {(kSamples / "README.md").string(), (kSamples / "README.md").string() + noPlayer},
        {(dir_ / "empty.txt").string(), (dir_ / "empty.txt").string() + noPlayer},
        {(dir_ / "random.bin").string(), (dir_ / "random.bin").string() + noPlayer},
        {(dir_ / "large.txt").string(),
         (dir_ / "large.txt").string() + ": not a statistics file (too large)\n"},
    };
#ifndef _WIN32
    // Nothing ever writes to this pipe, so a program that opened it for an ordinary read would
    // hang the test; its type has to be checked first.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.txt").c_str(), 0600), 0);
    cases.push_back(
        {(dir_ / "pipe.txt").string(),
         (dir_ / "pipe.txt").string() + ": not a statistics file (not a regular file)\n"});
    // This device never ends, so reading it to the end would never finish.
    cases.push_back({"/dev/zero", "/dev/zero: not a statistics file (not a regular file)\n"});
#endif
    for (const Case& c : cases) {
        const test_support::ProgramRun run = Run({"--csv", "ru", c.file});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, "tolvan-viewer: " + c.err);
    }
}

TEST_F(CommandLine, UnknownMapIsStatusTwoAndWritesNothing) {
    const test_support::ProgramRun run =
        Run({"--csv", "ru", (kSamples / "Game_End_Stats.txt").string(), "--map", "Nowhere"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tolvan-viewer: unknown map 'Nowhere'; known maps: Scattered, Talas\n");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(CommandLine, MapsComeFromTheSettingsFileOfTheWorkingDirectory) {
    // The file's maps take the place of those known without it: Home becomes known and Talas,
    // accepted in the golden cases, is refused below.
    const std::string settings = "PATH: C:\\Sierra\\HomeWorld\\\r\nMAP: Home: 25\r\n";
    {
        // The inner block closes the stream, so the settings are on disk before the program
        // starts. Binary mode keeps the line ends as written for the byte comparison at the end.
        std::ofstream out(dir_ / "TolvanV.ini", std::ios::binary);
        out << settings;
    }
    const std::string file = (kSamples / "Zed_DIED_STATS.txt").string();
    const test_support::ProgramRun home = Run({"--csv", "0", file, "--map", "Home"});
    EXPECT_EQ(home.status, 0) << home.err;
    // Ship cost less 25: 5735 - 25 and 3535 - 25.
    EXPECT_NE(home.out.find("\nAndr\xc3\xa9,1500,5200,4850,0,0,0,210,0,2060,2060,5710\n"),
              std::string::npos)
        << home.out;
    EXPECT_NE(home.out.find("\nZed,1500,3100,4600,0,0,0,0,0,0,0,3510\n"), std::string::npos);

    const test_support::ProgramRun talas = Run({"--csv", "0", file, "--map", "Talas"});
    EXPECT_EQ(talas.status, 2);
    EXPECT_EQ(talas.err, "tolvan-viewer: unknown map 'Talas'; known maps: Home\n");
    // The settings file is read, never rewritten.
    EXPECT_EQ(test_support::ReadWhole(dir_ / "TolvanV.ini"), settings);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"TolvanV.ini"});
}

// Names beyond ASCII reach the program whole. On Windows main() gets its arguments in the
// ANSI code page, where "\xc5\x81" turns into "L" and Cyrillic into question marks.
TEST_F(CommandLine, FileNamesBeyondAsciiAreOpened) {
    const std::string sample = test_support::ReadWhole(kSamples / "Zed_DIED_STATS.txt");
    // One golden file serves each run below: the copies hold the same bytes as the sample, and the
    // export does not depend on the file's name.
    const std::string golden = test_support::ReadWhole(kGolden / "zed_ru_talas.csv");
    const std::string folder = "\xd0\x98\xd0\xb3\xd1\x80\xd1\x8b";
    fs::create_directory(dir_ / test_support::Utf8Path(folder));
    const std::string names[] = {
        "Andr\xc3\xa9_DIED_STATS.txt",
        "\xc5\x81ukasz_DIED_STATS.txt",
        folder + "/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9_DIED_STATS.txt",
    };
    for (const std::string& name : names) {
        std::ofstream(dir_ / test_support::Utf8Path(name), std::ios::binary) << sample;
    }
    // Both programs read their arguments the same way.
    for (const std::string& program : {kProgram, std::string(TOLVAN_STATS_PROGRAM)}) {
        SCOPED_TRACE(program);
        // The last entry repeats the nested name as a full path, so relative and absolute
        // arguments are both tried.
        for (const std::string& name :
             {names[0], names[1], names[2], dir_.string() + "/" + names[2]}) {
            SCOPED_TRACE(name);
            // Called directly because the fixture's Run always starts kProgram.
            const test_support::ProgramRun run =
                test_support::RunProgram(program, {"--csv", "ru", name, "--map", "Talas"}, dir_);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out, golden);
        }
        // The error line names a missing file as it was given.
        const test_support::ProgramRun missing =
            test_support::RunProgram(program, {"--csv", "ru", "\xc5\x81ukasz.txt"}, dir_);
        EXPECT_EQ(missing.status, 1);
        // The stem drops an extension such as ".exe", leaving the name that the error line starts
        // with.
        EXPECT_EQ(missing.err,
                  fs::path(program).stem().string() + ": \xc5\x81ukasz.txt: file not found\n");
    }
}

TEST_F(CommandLine, HelpAndVersion) {
    const test_support::ProgramRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("--csv VIEW FILE [--map NAME]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("killed-fighters"), std::string::npos);

    const test_support::ProgramRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version macro is a string literal, joined to its neighbours at compile time.
    EXPECT_EQ(version.out, "Tolvan Viewer " TOLVAN_VERSION "\n");
}

TEST_F(CommandLine, BadUsageIsStatusTwo) {
    // In turn: a missing view, a missing file, an unknown option, a map without an export, two
    // files and an empty argument. Each list needs at least one entry, since the failure message
    // reads its first.
    const std::vector<std::vector<std::string>> cases = {
        {"--csv"}, {"--csv", "0"}, {"--bogus"}, {"--map", "Talas"}, {"a.txt", "b.txt"}, {""}};
    for (const auto& args : cases) {
        const test_support::ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args.front();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
}  // namespace tolvan
