// The file operations the history needs: whole bytes, modification times, folder trees and
// new folders, on real files in a temporary folder.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/local_file_system.h"

namespace tolvan::platform {
namespace {

namespace fs = std::filesystem;

class FileTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tolvan-tree-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(const fs::path& relative, const std::string& bytes) const {
        fs::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative, std::ios::binary) << bytes;
    }
    [[nodiscard]] std::string Path(const std::string& relative) const {
        return (dir_ / relative).string();
    }

    fs::path dir_;
    LocalFileSystem files_;
};

TEST_F(FileTreeTest, ReadBytesGivesTheFileAsItIs) {
    const std::string bytes("Player Name: Andr\xe9\r\n\0\x80 end\r", 26);
    Write("a.txt", bytes);
    const BytesOutcome read = files_.ReadBytes(Path("a.txt"));
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.bytes, bytes);

    const std::string large(3u << 20, 'x');
    Write("large.txt", large);
    EXPECT_EQ(files_.ReadBytes(Path("large.txt")).bytes, large);

    struct Case {
        std::string name;
        const char* error;
    };
    fs::create_directory(dir_ / "folder");
    const Case failing[] = {
        {Path("missing.txt"), "No such file or directory"},
        {Path("folder"), "is a folder"},
        {"", "invalid file name"},
        {Path("a.txt") + std::string(1, '\0'), "invalid file name"},
    };
    for (const Case& c : failing) {
        const BytesOutcome outcome = files_.ReadBytes(c.name);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.error, c.error) << c.name;
    }
}

TEST_F(FileTreeTest, ModifiedTimeIsInUtcSeconds) {
    Write("a.txt", "x");
    const std::chrono::sys_seconds when{std::chrono::seconds(1700000000)};
    fs::last_write_time(dir_ / "a.txt", std::chrono::file_clock::from_sys(when));
    EXPECT_EQ(files_.ModifiedTime(Path("a.txt")), 1700000000);
    // Reading the file tells the same time.
    EXPECT_EQ(files_.ReadBytes(Path("a.txt")).modified, 1700000000);
    EXPECT_EQ(files_.ModifiedTime(Path("missing.txt")), std::nullopt);
    EXPECT_EQ(files_.ModifiedTime(""), std::nullopt);
}

TEST_F(FileTreeTest, ListTxtTreeGivesEveryTextFileBelowTheFolder) {
    for (const char* name :
         {"x.txt", "b/Y.TXT", "b/c/z.Txt", "b/c/d/deep.txt", "b/notes.md", "b/txt", "e/.txt"}) {
        Write(name, "x");
    }
    fs::create_directory(dir_ / "empty");
    fs::create_symlink(dir_ / "x.txt", dir_ / "b/link.txt");
    // A link back up the tree is not followed, so the walk ends.
    fs::create_symlink(dir_, dir_ / "b/loop");
    fs::create_symlink(dir_ / "gone.txt", dir_ / "b/dangling.txt");

    const TreeListing listing = files_.ListTxtTree(dir_.string());
    EXPECT_TRUE(listing.unreadable.empty());
    const std::vector<std::string> expected = {Path("b/Y.TXT"),   Path("b/c/d/deep.txt"),
                                               Path("b/c/z.Txt"), Path("b/link.txt"),
                                               Path("e/.txt"),    Path("x.txt")};
    EXPECT_EQ(listing.files, expected);
}

TEST_F(FileTreeTest, ListTxtTreeNamesWhatItCannotList) {
    const TreeListing missing = files_.ListTxtTree(Path("missing"));
    EXPECT_TRUE(missing.files.empty());
    ASSERT_EQ(missing.unreadable.size(), 1u);
    EXPECT_EQ(missing.unreadable[0].rfind(Path("missing") + ": cannot be listed: ", 0), 0u)
        << missing.unreadable[0];
    EXPECT_EQ(files_.ListTxtTree(std::string("a\0b", 3)).unreadable.size(), 1u);
}

TEST_F(FileTreeTest, FoldersAreToldFromFilesAndMadeWithTheirParents) {
    Write("a.txt", "x");
    EXPECT_TRUE(files_.IsFolder(dir_.string()));
    EXPECT_FALSE(files_.IsFolder(Path("a.txt")));
    EXPECT_FALSE(files_.IsFolder(Path("missing")));

    const WriteOutcome made = files_.CreateFolders(Path("n/e/w"));
    EXPECT_TRUE(made.ok) << made.error;
    EXPECT_TRUE(fs::is_directory(dir_ / "n/e/w"));
    EXPECT_TRUE(files_.CreateFolders(Path("n/e/w")).ok);
    EXPECT_FALSE(files_.CreateFolders(Path("a.txt/sub")).ok);
    EXPECT_FALSE(files_.CreateFolders(Path("a.txt")).ok);
}

}  // namespace
}  // namespace tolvan::platform
