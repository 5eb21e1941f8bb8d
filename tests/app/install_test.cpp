// Installs the built program into a temporary prefix and checks that the program, its desktop
// entry, its icons, its metainfo, its manual pages and its bash completion land where the
// freedesktop conventions, man and bash-completion look for them, and work there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

const std::string kCmake = TOLVAN_CMAKE_COMMAND;
const std::string kBuildDir = TOLVAN_BUILD_DIR;
const std::string kDesktopFileValidate = TOLVAN_DESKTOP_FILE_VALIDATE;
const std::string kAppstreamCli = TOLVAN_APPSTREAMCLI;
const std::string kBash = TOLVAN_BASH;
const std::string kBashCompletion = TOLVAN_BASH_COMPLETION;
const std::string kCompletionDir = TOLVAN_BASH_COMPLETION_DIR;
constexpr bool kManPages = TOLVAN_MAN_PAGES_BUILT;

// The desktop entry's file name, which is the metainfo's id.
const std::string kAppId = "io.github.tolvan_viewer.TolvanViewer";
const std::string kDesktopEntry = "share/applications/" + kAppId + ".desktop";
const std::string kMetainfo = "share/metainfo/" + kAppId + ".metainfo.xml";

bool Found(const std::string& program) {
    return !program.empty() && !program.ends_with("-NOTFOUND");
}

class Install : public testing::Test {
  protected:
    // One installation for the whole suite; each test program gets a prefix of its own.
    static void SetUpTestSuite() {
        folder_.emplace("tolvan_install");
        prefix_ = folder_->Root() / "prefix";
        // The tests of this program run as processes side by side, and each installation
        // rewrites the build folder's install manifest: one at a time.
        const int lock = open((kBuildDir + "/install_tests.lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock >= 0) flock(lock, LOCK_EX);
        run_ = folder_->Run(kCmake, {"--install", kBuildDir, "--prefix", prefix_.string()});
        if (lock >= 0) close(lock);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override { ASSERT_EQ(run_.status, 0) << run_.out << run_.err; }

    static std::optional<test_support::ProgramFolder> folder_;
    static fs::path prefix_;
    static test_support::ProgramRun run_;
};

std::optional<test_support::ProgramFolder> Install::folder_;
fs::path Install::prefix_;
test_support::ProgramRun Install::run_;

struct IconCase {
    const char* path;
    std::uint32_t size;
};

constexpr std::array<IconCase, 6> kPngIcons{{
    {"share/icons/hicolor/16x16/apps/tolvan-viewer.png", 16},
    {"share/icons/hicolor/32x32/apps/tolvan-viewer.png", 32},
    {"share/icons/hicolor/48x48/apps/tolvan-viewer.png", 48},
    {"share/icons/hicolor/64x64/apps/tolvan-viewer.png", 64},
    {"share/icons/hicolor/128x128/apps/tolvan-viewer.png", 128},
    {"share/icons/hicolor/256x256/apps/tolvan-viewer.png", 256},
}};

// Width and height from a PNG's header chunk, which follows the 8-byte signature; 0 and 0
// for anything that is not a PNG.
std::array<std::uint32_t, 2> PngSize(const fs::path& path) {
    const std::string bytes = test_support::ReadWhole(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

TEST_F(Install, EveryFileIsInItsFreedesktopPlace) {
    std::vector<std::string> expected = {
        "bin/tolvan-viewer",
        "bin/tolvan-stats",
        kDesktopEntry,
        kMetainfo,
        "share/icons/hicolor/scalable/apps/tolvan-viewer.svg",
        kCompletionDir + "/tolvan-viewer",
        kCompletionDir + "/tolvan-stats",
    };
    for (const IconCase& icon : kPngIcons) expected.emplace_back(icon.path);
    if (kManPages) {
        expected.emplace_back("share/man/man1/tolvan-viewer.1");
        expected.emplace_back("share/man/man1/tolvan-stats.1");
    }
    for (const std::string& path : expected) {
        EXPECT_TRUE(fs::is_regular_file(prefix_ / path)) << path;
    }
    for (const char* program : {"bin/tolvan-viewer", "bin/tolvan-stats"}) {
        const fs::perms perms = fs::status(prefix_ / program).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << program;
    }
}

TEST_F(Install, EachIconHasTheSizeOfItsFolder) {
    for (const IconCase& icon : kPngIcons) {
        EXPECT_EQ(PngSize(prefix_ / icon.path), (std::array{icon.size, icon.size})) << icon.path;
    }
    const std::string svg =
        test_support::ReadWhole(prefix_ / "share/icons/hicolor/scalable/apps/tolvan-viewer.svg");
    EXPECT_NE(svg.find("<svg "), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
}

TEST_F(Install, DesktopEntryStartsTheProgramWithItsIcon) {
    const std::string entry = test_support::ReadWhole(prefix_ / kDesktopEntry);
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    // The program takes one statistics file, so the desktop may hand it one.
    for (const char* line :
         {"\nType=Application\n", "\nName=Tolvan Viewer\n", "\nExec=tolvan-viewer %f\n",
          "\nIcon=tolvan-viewer\n", "\nTerminal=false\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
}

TEST_F(Install, DesktopEntryPassesTheValidator) {
    if (!Found(kDesktopFileValidate)) {
        GTEST_SKIP() << "desktop-file-validate (package desktop-file-utils) is not installed";
    }
    const test_support::ProgramRun check =
        folder_->Run(kDesktopFileValidate, {(prefix_ / kDesktopEntry).string()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    // Hints and warnings come on standard output; a clean entry gets none.
    EXPECT_EQ(check.out, "");
}

TEST_F(Install, MetainfoNamesTheDesktopEntryAndBothPrograms) {
    const std::string metainfo = test_support::ReadWhole(prefix_ / kMetainfo);
    for (const std::string& line :
         {"<id>" + kAppId + "</id>",
          "<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>",
          std::string("<binary>tolvan-viewer</binary>"),
          std::string("<binary>tolvan-stats</binary>")}) {
        EXPECT_NE(metainfo.find(line), std::string::npos) << line;
    }
}

TEST_F(Install, MetainfoPassesTheValidator) {
    if (!Found(kAppstreamCli)) GTEST_SKIP() << "appstreamcli (package appstream) is not installed";
    const test_support::ProgramRun check =
        folder_->Run(kAppstreamCli, {"validate", "--no-net", (prefix_ / kMetainfo).string()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    // Errors and warnings are lines of "E:" and "W:"; the pedantic hints are not shown.
    EXPECT_EQ(check.out.find("E:"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("W:"), std::string::npos) << check.out;
}

TEST_F(Install, EachManualPageHasItsSections) {
    if (!kManPages) GTEST_SKIP() << "this build makes no manual pages (TOLVAN_MAN_PAGES=OFF)";
    for (const char* program : {"tolvan-viewer", "tolvan-stats"}) {
        const std::string page =
            test_support::ReadWhole(prefix_ / "share/man/man1" / (std::string(program) + ".1"));
        for (const char* section :
             {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH \"EXIT STATUS\"\n",
              ".SH ENVIRONMENT\n", ".SH FILES\n", ".SH EXAMPLES\n", ".SH \"SEE ALSO\"\n"}) {
            EXPECT_NE(page.find(section), std::string::npos) << program << ": " << section;
        }
    }
}

// What bash offers after the typed line, through the installed completion, with the words
// in the order bash-completion gives them.
struct CompletionCase {
    const char* line;  // the first word is an installed program
    std::vector<std::string> offered;
};

TEST_F(Install, BashCompletesOptionsViewsAndFiles) {
    if (!Found(kBash) || !fs::is_regular_file(kBashCompletion)) {
        GTEST_SKIP() << "bash or bash-completion (package bash-completion) is not installed";
    }
    // A statistics file and a history among the files of the working directory.
    test_support::WriteWhole(folder_->Work() / "Game_End_Stats.txt", "");
    test_support::WriteWhole(folder_->Work() / "history.sqlite", "");
    fs::create_directory(folder_->Work() / "games");
    const std::vector<std::string> files = {"Game_End_Stats.txt", "games", "history.sqlite"};
    const std::vector<CompletionCase> cases = {
        {"tolvan-viewer --g", {"--game", "--games"}},
        {"tolvan-stats --hi", {"--history"}},
        {"tolvan-stats --im", {"--import"}},
        {"tolvan-viewer --st", {"--story"}},
        {"tolvan-stats --story --game ", {}},
        {"tolvan-viewer --csv kil",
         {"killed-cap", "killed-corvettes", "killed-fighters", "killed-noncombat"}},
        {"tolvan-stats --csv d", {"damage"}},
        {"tolvan-viewer --csv ru ", files},
        {"tolvan-stats --csv ru G", {"Game_End_Stats.txt"}},
        {"tolvan-viewer ", files},
        {"tolvan-stats --import games ", files},
        {"tolvan-stats --history h", {"history.sqlite"}},
        {"tolvan-stats --csv ru --game ", {}},
        {"tolvan-stats --players --with ", {}},
        {"tolvan-stats --csv ru --game 3 --m", {"--map"}},
    };
    const std::string completion = (prefix_ / kCompletionDir / "tolvan-viewer").string();
    for (const CompletionCase& c : cases) {
        // The line's words as bash hands them to a completion, the last one being completed.
        const std::string script =
            "source '" + kBashCompletion + "' && source '" + completion + "' && line='" +
            (prefix_ / "bin").string() +
            "/'\"$1\" && read -r -a COMP_WORDS <<<\"$line\" && "
            "{ [[ $line != *' ' ]] || COMP_WORDS+=(''); } && "
            "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && COMP_LINE=$line && COMP_POINT=${#line} && "
            "_tolvan_viewer \"${COMP_WORDS[0]}\" \"${COMP_WORDS[COMP_CWORD]}\" "
            "\"${COMP_WORDS[COMP_CWORD-1]}\" && "
            "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort";
        const test_support::ProgramRun run = folder_->Run(kBash, {"-c", script, "bash", c.line});
        EXPECT_EQ(run.status, 0) << c.line << ": " << run.err;
        std::string expected;
        for (const std::string& word : c.offered) expected += word + "\n";
        if (c.offered.empty()) expected = "\n";  // printf prints one empty line for no word
        EXPECT_EQ(run.out, expected) << c.line;
    }
}

TEST_F(Install, InstalledProgramsRun) {
    for (const char* program : {"bin/tolvan-viewer", "bin/tolvan-stats"}) {
        const test_support::ProgramRun version =
            folder_->Run((prefix_ / program).string(), {"--version"});
        EXPECT_EQ(version.status, 0) << program << ": " << version.err;
        EXPECT_EQ(version.out, "Tolvan Viewer " TOLVAN_VERSION "\n") << program;
    }
}

}  // namespace
}  // namespace tolvan
