// The settings file through the machine's own file system, in a scratch working directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/default_paths.h"
#include "platform/local_file_system.h"
#include "platform/path_rules.h"
#include "settings/map_lookup.h"
#include "settings/settings_file.h"
#include "stats/game_files.h"
#include "support/environment_variable.h"
#include "support/scratch_folder.h"
#include "support/whole_file.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

namespace tolvan::settings {
namespace {

namespace fs = std::filesystem;

using test_support::ReadWhole;
using test_support::WriteWhole;

// LoadSettings and SaveInI are given no folder and work in the current directory, so each test
// runs in a scratch folder that is made current. The directory belongs to the whole process and
// must be put back afterwards.
class SettingsOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the fixture's address keep the folders of different tests apart. A
        // leftover folder of the same name is removed first, so that counts of directory entries
        // start from nothing.
        folder_ =
            fs::temp_directory_path() / (std::string("tolvan_settings_") + info->name() + "_" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Must be read before the switch below, or TearDown would have no way back.
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    // Leaves the folder before deleting it, because Windows does not remove a current directory.
    // The error_code form keeps a failed clean-up from throwing.
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The full path, so the test's own access to the file does not depend on the current
    // directory.
    fs::path Ini() const { return folder_ / std::string(stats::kSettingsFileName); }

    platform::LocalFileSystem files_;
    fs::path folder_;
    fs::path previous_;
};

// The expected folder comes from the platform's own function, since it differs between Windows and
// the Wine prefix under a home folder.
TEST_F(SettingsOnDisk, FirstRunCreatesTheFileWithCrLf) {
    MapList maps;
    maps.AddFixedEntries();
    const PathDefaults defaults{platform::FirstRunFolder(stats::kStatsFileName),
                                platform::PathSeparator()};
    const LoadResult result = LoadSettings(files_, maps, defaults);
    ASSERT_TRUE(result.save);
    EXPECT_TRUE(result.save->ok) << result.save->error;
    EXPECT_TRUE(result.firstRun);
    EXPECT_EQ(result.filePath, platform::FirstRunFolder(stats::kStatsFileName));
    EXPECT_EQ(ReadWhole(Ini()), "PATH: " + platform::FirstRunFolder(stats::kStatsFileName) +
                                    "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");
    // Nothing but the settings file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// The file has LF line ends on purpose: a rewrite would turn them into CR LF, so the byte
// comparison would reveal it. The default folder "unused" must not show up, since the file has a
// path.
TEST_F(SettingsOnDisk, AFileInUseIsReadAndLeftAlone) {
    const std::string bytes = "PATH: D:\\Games\\HW\nMAP: Scattered: 1575\n";
    WriteWhole(Ini(), bytes);
    MapList maps;
    maps.AddFixedEntries();
    const LoadResult result = LoadSettings(files_, maps, {"unused", '\\'});
    EXPECT_EQ(result.filePath, "D:\\Games\\HW\\");
    // Two fixed entries and Scattered; the default maps are not mixed in.
    EXPECT_EQ(maps.Count(), 3);
    EXPECT_FALSE(result.save);
    EXPECT_EQ(ReadWhole(Ini()), bytes);

    // The lookup for a map named on the command line reads the same file and must leave it alone
    // too.
    const MapLookup lookup = LookupCommandLineMap(files_, "Scattered");
    EXPECT_EQ(lookup.value, 1575);
    EXPECT_EQ(ReadWhole(Ini()), bytes);
}

// The byte E2 followed by "r" is not valid UTF-8, so it is taken as the Windows-1252 letter and
// becomes C3 A2. The statistics file's name in the path forces a rewrite, which makes the encoding
// of the output visible.
TEST_F(SettingsOnDisk, AWindows1252NameIsReadAsUtf8AndWrittenAsUtf8) {
    WriteWhole(Ini(), "PATH: C:\\HW\\Game_End_Stats.txt\r\nMAP: Kh\xE2r: 2000\r\n");
    MapList maps;
    maps.AddFixedEntries();
    const LoadResult result = LoadSettings(files_, maps, {"unused", '\\'});
    ASSERT_TRUE(result.save);
    EXPECT_TRUE(result.save->ok);
    // Position 2 is the first user map, after the two fixed entries.
    EXPECT_EQ(maps.At(2).name, "Kh\xC3\xA2r");
    EXPECT_EQ(ReadWhole(Ini()), "PATH: C:\\HW\\\r\nMAP: Kh\xC3\xA2r: 2000\r\n");
}

#ifndef _WIN32
TEST_F(SettingsOnDisk, ASaveIntoAMissingFolderFailsWithAReason) {
    MapList maps;
    maps.AddFixedEntries();
    // The working directory itself goes away, so nothing can be created in it.
    fs::remove_all(folder_);
    const platform::WriteOutcome saved = SaveInI(files_, "C:\\HW\\", maps);
    EXPECT_FALSE(saved.ok);
    // The wording comes from the system and varies, so only its presence is checked, and then that
    // the message carries it.
    EXPECT_FALSE(saved.error.empty());
    EXPECT_NE(SaveFailureMessage(saved.error, "TolvanV.ini").find(saved.error), std::string::npos);
}
#else
// Windows keeps the working directory from going away; there a settings file that another
// program holds open, without letting it be deleted, cannot be replaced.
TEST_F(SettingsOnDisk, ASaveOverAFileAnotherProgramHoldsFailsWithAReasonAndKeepsIt) {
    const std::string old = "PATH: D:\\Games\\HW\\\r\n";
    WriteWhole(Ini(), old);
    MapList maps;
    maps.AddFixedEntries();
    // FILE_SHARE_READ lets others read the file but not write or delete it while this handle is
    // open.
    const HANDLE held = ::CreateFileW(Ini().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const platform::WriteOutcome saved = SaveInI(files_, "C:\\HW\\", maps);
    ::CloseHandle(held);
    // The handle is closed before the checks, so that a failing one cannot keep TearDown from
    // deleting the file.
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_NE(SaveFailureMessage(saved.error, "TolvanV.ini").find(saved.error), std::string::npos);
    EXPECT_EQ(ReadWhole(Ini()), old);
    // One entry means that the failed save left no additional file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}
#endif

// A folder under that name counts as a missing settings file, so start-up tries to write the
// defaults and fails. They stay in use in memory.
TEST_F(SettingsOnDisk, AFolderNamedLikeTheSettingsFileIsNotReplaced) {
    fs::create_directory(Ini());
    // Gives the folder contents, so that the test also notices if they are lost while the folder
    // itself remains.
    WriteWhole(Ini() / "keep.txt", "x");
    MapList maps;
    maps.AddFixedEntries();
    const LoadResult result = LoadSettings(files_, maps, {"C:\\Sierra\\HomeWorld\\", '\\'});
    EXPECT_TRUE(result.firstRun);
    EXPECT_TRUE(result.SaveFailed());
    EXPECT_EQ(result.filePath, "C:\\Sierra\\HomeWorld\\");
    EXPECT_EQ(maps.Count(), 4);
    EXPECT_TRUE(fs::is_directory(Ini()));
    EXPECT_EQ(ReadWhole(Ini() / "keep.txt"), "x");
}

// A settings file that exists but cannot be read: start-up runs on what it could get, and the
// saves of Setup and Add Map afterwards are refused, so the file is never replaced.
void ExpectNeverReplaced(const platform::FileSystem& files) {
    // The caller must first put an entry in place that exists but yields no text when read, and
    // must keep it that way during the call. Whether the entry itself survived is for the caller
    // to check afterwards.
    MapList maps;
    maps.AddFixedEntries();
    const LoadResult loaded = LoadSettings(files, maps, {"C:\\Sierra\\HomeWorld\\", '\\'});
    EXPECT_TRUE(loaded.readFailed);
    EXPECT_FALSE(loaded.readError.empty());
    EXPECT_FALSE(loaded.save);
    EXPECT_EQ(loaded.filePath, "C:\\Sierra\\HomeWorld\\");  // nothing came through
    (void)maps.Add("Gauntlet", 900);
    const SettingsSaver saver(files, loaded);
    // Two saves, as the refusal must hold for each and give the same reason.
    for (int save = 0; save < 2; ++save) {
        const platform::WriteOutcome saved = saver.Save("D:\\New\\", maps);
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.error, kNotReadReason);
    }
}

#ifndef _WIN32
TEST_F(SettingsOnDisk, AFileWithoutReadPermissionIsNeverReplaced) {
    // Permission bits do not stop root from reading, so the load would succeed and the test would
    // prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string bytes = "PATH: D:\\Games\\HW\r\nMAP: Mine: 5\r\n";
    WriteWhole(Ini(), bytes);
    fs::permissions(Ini(), fs::perms::none);
    ExpectNeverReplaced(files_);
    // A newly created file would have other permissions, so this notices a replacement before the
    // bits are changed back.
    EXPECT_EQ(fs::status(Ini()).permissions(), fs::perms::none);
    // Reading has to be allowed again before the test can compare the bytes.
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWhole(Ini()), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}
#else
// Windows has no read permission to take away; a file that another program holds open for
// itself alone cannot be read either.
TEST_F(SettingsOnDisk, AFileAnotherProgramHoldsForItselfIsNeverReplaced) {
    const std::string bytes = "PATH: D:\\Games\\HW\r\nMAP: Mine: 5\r\n";
    WriteWhole(Ini(), bytes);
    // A share mode of 0 refuses every other open, including those made by this same process.
    const HANDLE held = ::CreateFileW(Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ExpectNeverReplaced(files_);
    ::CloseHandle(held);
    // Possible only after the handle is closed, since it would shut out this read as well.
    EXPECT_EQ(ReadWhole(Ini()), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}
#endif

#ifdef __linux__
// The link can be found and opened, but address 0 is not mapped, so the first read fails without
// yielding any text.
TEST_F(SettingsOnDisk, AFileThatFailsToReadIsNeverReplaced) {
    // Reading this process's memory from its start fails for root too.
    fs::create_symlink("/proc/self/mem", Ini());
    ExpectNeverReplaced(files_);
    // Had a save put a new file in place, the name would now be a regular file and no longer a
    // link.
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(fs::read_symlink(Ini()), "/proc/self/mem");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}
#endif

// Trailing slashes of the home folder are dropped before the rest is appended, so "/home/ann//"
// and "/home/ann" give the same result. The root gives "/.wine/...", and an empty home gives a
// relative path without a leading slash.
TEST(DefaultPaths, TheGameFolderInsideTheWinePrefix) {
    struct Case {
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/ann", "/home/ann/.wine/drive_c/Sierra/HomeWorld/"},
        {"/home/ann/", "/home/ann/.wine/drive_c/Sierra/HomeWorld/"},
        {"/home/ann//", "/home/ann/.wine/drive_c/Sierra/HomeWorld/"},
        {"/", "/.wine/drive_c/Sierra/HomeWorld/"},
        {"", ".wine/drive_c/Sierra/HomeWorld/"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::WineFirstRunFolder(c.home), c.folder) << c.home;
}

TEST(DefaultPaths, FirstRunFolderEndsWithTheSeparator) {
#ifndef _WIN32
    // A home of the test's own: the machine's may hold the Linux port's folder.
    const test_support::ScratchFolder home("tolvan-home");
    const test_support::Variable homeVariable("HOME", home.Path().c_str());
#endif
    const std::string folder = platform::FirstRunFolder(stats::kStatsFileName);
    // Calling back() on an empty string is undefined, so the test has to stop here if there is no
    // folder.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), platform::PathSeparator());
#ifdef _WIN32
    EXPECT_EQ(folder, "C:\\Sierra\\HomeWorld\\");
    EXPECT_EQ(platform::PathSeparator(), '\\');
#else
    EXPECT_EQ(platform::PathSeparator(), '/');
    // Only the end is compared, because the part before it is the path of the scratch home.
    EXPECT_TRUE(folder.ends_with("/.wine/drive_c/Sierra/HomeWorld/")) << folder;
#endif
}

}  // namespace
}  // namespace tolvan::settings
