// How full names split into folder and file, on the separators of either system.

#include "platform/path_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan::platform {
namespace {

struct SplitCase {
    const char* fullName;
    char separator;
    const char* folder;
    const char* name;
};

TEST(SplitFileName, FolderWithItsSeparatorAndTheFileInIt) {
    const SplitCase cases[] = {
        {"/home/kit/hw/Game_End_Stats.txt", '/', "/home/kit/hw/", "Game_End_Stats.txt"},
        {"/Game_End_Stats.txt", '/', "/", "Game_End_Stats.txt"},
        {"/a b/x&y_DIED_STATS.txt", '/', "/a b/", "x&y_DIED_STATS.txt"},
        {"/home/kit/hw/", '/', "/home/kit/hw/", ""},
        // A backslash is part of a file name where it separates nothing.
        {"/home/kit/a\\b.txt", '/', "/home/kit/", "a\\b.txt"},
        {"C:\\Sierra\\HomeWorld\\Game_End_Stats.txt", '\\', "C:\\Sierra\\HomeWorld\\",
         "Game_End_Stats.txt"},
        {"C:/Games/HW/Ann_DIED_STATS.txt", '\\', "C:/Games/HW\\", "Ann_DIED_STATS.txt"},
        {"C:\\x.txt", '\\', "C:\\", "x.txt"},
        {"x.txt", '/', "", "x.txt"},
        {"", '/', "", ""},
    };
    for (const SplitCase& c : cases) {
        const FileInFolder parts = SplitFileName(c.fullName, c.separator);
        EXPECT_EQ(parts.folder, c.folder) << c.fullName;
        EXPECT_EQ(parts.name, c.name) << c.fullName;
    }
}

struct NameCase {
    const char* path;
    const char* separators;
    const char* base;
    const char* folder;
};

TEST(FileNames, BaseNameAndFolderOf) {
    const NameCase cases[] = {
        {"/home/kit/hw/Game_End_Stats.txt", "/", "Game_End_Stats.txt", "/home/kit/hw"},
        {"/x.txt", "/", "x.txt", "/"},
        {"x.txt", "/", "x.txt", ""},
        {"", "/", "", ""},
        {"/home/kit/", "/", "", "/home/kit"},
        // '\' separates only where the system says so.
        {"/home/kit/a\\b.txt", "/", "a\\b.txt", "/home/kit"},
        {"C:\\Sierra\\HomeWorld\\Ann_DIED_STATS.txt", "/\\", "Ann_DIED_STATS.txt",
         "C:\\Sierra\\HomeWorld"},
        {"C:\\Games/HW\\x.txt", "/\\", "x.txt", "C:\\Games/HW"},
        // A drive's root is a folder, "C:" is not: the current folder of drive C.
        {"C:\\x.txt", "/\\", "x.txt", NamesHaveDrives() ? "C:\\" : "C:"},
        {"C:/x.txt", "/\\", "x.txt", NamesHaveDrives() ? "C:/" : "C:"},
        {"C:\\Sierra\\", "/\\", "", "C:\\Sierra"},
        {"C:\\x.txt", "/", "C:\\x.txt", ""},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(BaseName(c.path, c.separators), c.base) << c.path;
        EXPECT_EQ(FolderOf(c.path, c.separators), c.folder) << c.path;
    }
}

TEST(FileNames, TheSystemsSeparators) {
    EXPECT_EQ(FolderSeparators().find(PathSeparator()) != std::string_view::npos, true);
    EXPECT_NE(FolderSeparators().find('/'), std::string_view::npos);
    EXPECT_EQ(BaseName("/a/b.txt"), "b.txt");
    EXPECT_EQ(FolderOf("/a/b.txt"), "/a");
#ifdef _WIN32
    EXPECT_EQ(BaseName("C:\\a\\b.txt"), "b.txt");
#else
    EXPECT_EQ(BaseName("C:\\a\\b.txt"), "C:\\a\\b.txt");
#endif
}

struct ExistingCase {
    const char* file;
    std::set<std::string> folders;  // the folders that exist
    const char* watched;
};

TEST(FileNames, ExistingFolderOfIsTheNearestFolderThatExists) {
    const ExistingCase cases[] = {
        {"/home/kit/hw/Game_End_Stats.txt",
         {"/", "/home", "/home/kit", "/home/kit/hw"},
         "/home/kit/hw"},
        {"/home/kit/hw/Game_End_Stats.txt", {"/", "/home", "/home/kit"}, "/home/kit"},
        {"/home/kit/hw/Game_End_Stats.txt", {"/"}, "/"},
        {"/home/kit/hw/Game_End_Stats.txt", {}, ""},
        {"/Game_End_Stats.txt", {"/"}, "/"},
        // A folder of the name that is no folder is passed over.
        {"/a/b/c/x.txt", {"/", "/a/b"}, "/a/b"},
    };
    for (const ExistingCase& c : cases) {
        std::vector<std::string> asked;
        const std::string found = ExistingFolderOf(c.file, [&](const std::string& folder) {
            asked.push_back(folder);
            return c.folders.contains(folder);
        });
        EXPECT_EQ(found, c.watched) << c.file;
        EXPECT_LE(asked.size(), 6U) << c.file;
    }
}

TEST(FileNames, ExistingFolderOfStopsAfterAFewHundredFolders) {
    std::string file;
    for (int i = 0; i < 300; ++i) file += "/d";
    file += "/x.txt";
    int asked = 0;
    const std::string found = ExistingFolderOf(file, [&](const std::string& folder) {
        ++asked;
        return folder == "/";
    });
    EXPECT_EQ(found, "");
    EXPECT_EQ(asked, 257);
}

#ifdef _WIN32
TEST(FileNames, ADrivesRootIsItsOwnParent) {
    EXPECT_EQ(ExistingFolderOf("C:/x/y.txt", [](const std::string& f) { return f == "C:/"; }),
              "C:/");
    EXPECT_EQ(ExistingFolderOf("C:/x/y.txt", [](const std::string&) { return false; }), "");
}
#endif

}  // namespace
}  // namespace tolvan::platform
