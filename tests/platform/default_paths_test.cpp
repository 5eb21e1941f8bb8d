/*
 * Pins down where the history file lies by default and which folder the program turns to first for
 * the game's statistics. XdgHistoryFile works on its two arguments alone, so its cases run on
 * every platform; DefaultHistoryFile and FirstRunFolder read the environment, which the tests set
 * through Variable before each call. LinuxFirstRunFolder is given its home folder and file system,
 * and here looks at real files in a scratch folder. Where an expected path is built with
 * WineFirstRunFolder or XdgHistoryFile, the test checks which branch was taken, not how that path
 * is spelled.
 */
#include "platform/default_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/local_file_system.h"
#include "support/environment_variable.h"
#include "support/scratch_folder.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace tolvan::platform {
namespace {

using test_support::Variable;

// The name of the game's statistics file, which the callers above the platform pass in.
constexpr std::string_view kStats = "Game_End_Stats.txt";

TEST(XdgHistoryFile, FollowsTheXdgDataFolderWhenItIsAbsolute) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* file;
    };
    // A slash at the end of either folder is not doubled: "/data/" gives the same file as "/data",
    // and the home "/" gives "/.local", not "//.local". An empty or relative first argument falls
    // back to the home folder, and "~/data" counts as relative because the tilde is not expanded.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/tolvan-viewer/history.sqlite"},
        {"/data/", "/home/ann", "/data/tolvan-viewer/history.sqlite"},
        {"", "/home/ann", "/home/ann/.local/share/tolvan-viewer/history.sqlite"},
        {"relative/data", "/home/ann/", "/home/ann/.local/share/tolvan-viewer/history.sqlite"},
        {"~/data", "/home/ann", "/home/ann/.local/share/tolvan-viewer/history.sqlite"},
        {"", "/", "/.local/share/tolvan-viewer/history.sqlite"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XdgHistoryFile(c.xdg, c.home), c.file) << c.xdg << " " << c.home;
    }
}

#ifdef _WIN32
TEST(DefaultHistoryFile, IsInTheLocalApplicationDataFolder) {
    struct Case {
        const char* localAppData;  // none: unset
        const char* userProfile;
        const char* file;
    };
    // The second case unsets USERPROFILE, so LOCALAPPDATA has to be enough by itself. The third
    // unsets LOCALAPPDATA, and AppData\Local is then added to the profile.
    const Case cases[] = {
        {"C:\\Users\\ann\\AppData\\Local", "C:\\Users\\ann",
         "C:\\Users\\ann\\AppData\\Local\\Tolvan Viewer\\history.sqlite"},
        // A name beyond ASCII and beyond the ANSI code page comes through whole.
        {"D:\\\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9\\Local", nullptr,
         "D:\\\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9\\Local\\Tolvan "
         "Viewer\\history.sqlite"},
        // Without the folder, the profile's own.
        {nullptr, "C:\\Users\\\xc5\x81ukasz",
         "C:\\Users\\\xc5\x81ukasz\\AppData\\Local\\Tolvan Viewer\\history.sqlite"},
    };
    for (const Case& c : cases) {
        // Both variables are set or unset in each round, so the values of the machine running the
        // test cannot decide the result.
        Variable local("LOCALAPPDATA", c.localAppData);
        Variable profile("USERPROFILE", c.userProfile);
        EXPECT_EQ(DefaultHistoryFile(), c.file) << (c.localAppData ? c.localAppData : "(unset)");
    }
}
#else
// The Linux port of the game writes into ~/.homeworld/; under Wine the game keeps its folder
// in the Wine prefix, which wins whenever it is there.
TEST(LinuxFirstRunFolder, TheLinuxPortsFolderWhenOnlyItHoldsTheStatisticsFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool wineFolder;
        // With nullptr the folder ~/.homeworld/ is not made at all; with "" it is made and left
        // empty.
        const char* homeworld;  // what stands at ~/.homeworld/Game_End_Stats.txt
        bool native;            // ~/.homeworld/ is the answer
    };
    // In "both" the Wine folder is made empty and still wins, so its presence decides, not a
    // statistics file in it.
    const Case cases[] = {
        {"neither", false, nullptr, false},
        {"the Linux port's file alone", false, "file", true},
        {"both", true, "file", false},
        {"the Wine folder alone", true, nullptr, false},
        {"~/.homeworld/ without the file", false, "", false},
        {"a folder named like the file", false, "folder", false},
        {"a link to the file", false, "link", true},
    };
    const LocalFileSystem files;
    for (const Case& c : cases) {
        // A new home for each case, so folders made for one case cannot sway the next.
        const test_support::ScratchFolder home("tolvan-home");
        const fs::path root = home.Path();
        if (c.wineFolder) fs::create_directories(root / ".wine/drive_c/Sierra/HomeWorld");
        if (c.homeworld != nullptr) {
            fs::create_directories(root / ".homeworld");
            const fs::path file = root / ".homeworld/Game_End_Stats.txt";
            const std::string kind = c.homeworld;
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the folder is asked for.
            if (kind == "file") std::ofstream(file) << "Player Name: Ann\n";
            if (kind == "folder") fs::create_directories(file);
            if (kind == "link") {
                std::ofstream(root / "stats.txt") << "Player Name: Ann\n";
                // The target lies outside ~/.homeworld/, so this case passes only if the lookup
                // follows the link to a regular file.
                fs::create_symlink(root / "stats.txt", file);
            }
        }
        // The Wine folder is also the answer when neither folder exists, which makes it the
        // fallback and not a sign that the game is there.
        const std::string expected =
            c.native ? root.string() + "/.homeworld/" : WineFirstRunFolder(root.string());
        EXPECT_EQ(LinuxFirstRunFolder(root.string(), files, kStats), expected) << c.what;
        EXPECT_EQ(LinuxFirstRunFolder(root.string() + "/", files, kStats), expected) << c.what;
        // The file looked for is the one named by the caller.
        EXPECT_EQ(LinuxFirstRunFolder(root.string(), files, "Other.txt"),
                  WineFirstRunFolder(root.string()))
            << c.what;
    }
}

TEST(FirstRunFolder, FollowsTheHomeFolder) {
    namespace fs = std::filesystem;
    const test_support::ScratchFolder home("tolvan-home");
    const Variable variable("HOME", home.Path().c_str());
    // The scratch home has no .wine folder yet, so this answer names a folder that does not exist.
    EXPECT_EQ(FirstRunFolder(kStats), home.Path().string() + "/.wine/drive_c/Sierra/HomeWorld/");
    fs::create_directories(home.Path() / ".homeworld");
    std::ofstream(home.Path() / ".homeworld/Game_End_Stats.txt") << "Player Name: Ann\n";
    // The same call under the same HOME now answers differently, so the choice may not be
    // remembered between calls.
    EXPECT_EQ(FirstRunFolder(kStats), home.Path().string() + "/.homeworld/");
}

TEST(DefaultHistoryFile, ComesFromTheEnvironmentOrTheAccount) {
    {
        // HOME is left as it is, since an absolute XDG folder makes it irrelevant.
        Variable xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DefaultHistoryFile(), "/srv/data/tolvan-viewer/history.sqlite");
    }
    {
        Variable xdg("XDG_DATA_HOME", nullptr);
        Variable home("HOME", "/home/bo");
        EXPECT_EQ(DefaultHistoryFile(), "/home/bo/.local/share/tolvan-viewer/history.sqlite");
    }
    {
        // An empty XDG_DATA_HOME counts as unset; with HOME gone too, the home folder comes from
        // the account's passwd entry.
        Variable xdg("XDG_DATA_HOME", "");
        Variable home("HOME", nullptr);
        const passwd* entry = ::getpwuid(::getuid());
        // getpwuid gives null for a user without an entry, so the test stops here before pw_dir is
        // read.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(DefaultHistoryFile(), XdgHistoryFile("", entry->pw_dir));
    }
}
#endif

}  // namespace
}  // namespace tolvan::platform
