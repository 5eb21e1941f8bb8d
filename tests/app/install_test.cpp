// Installs the built program into a temporary prefix and checks that the program, its desktop
// entry and its icons land where the freedesktop conventions look for them.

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
        "share/applications/tolvan-viewer.desktop",
        "share/icons/hicolor/scalable/apps/tolvan-viewer.svg",
    };
    for (const IconCase& icon : kPngIcons) expected.emplace_back(icon.path);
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
    const std::string entry =
        test_support::ReadWhole(prefix_ / "share/applications/tolvan-viewer.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    // The program takes one statistics file, so the desktop may hand it one.
    for (const char* line :
         {"\nType=Application\n", "\nName=Tolvan Viewer\n", "\nExec=tolvan-viewer %f\n",
          "\nIcon=tolvan-viewer\n", "\nTerminal=false\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
}

TEST_F(Install, DesktopEntryPassesTheValidator) {
    if (kDesktopFileValidate.empty() || kDesktopFileValidate.ends_with("-NOTFOUND")) {
        GTEST_SKIP() << "desktop-file-validate (package desktop-file-utils) is not installed";
    }
    const test_support::ProgramRun check = folder_->Run(
        kDesktopFileValidate, {(prefix_ / "share/applications/tolvan-viewer.desktop").string()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    // Hints and warnings come on standard output; a clean entry gets none.
    EXPECT_EQ(check.out, "");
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
