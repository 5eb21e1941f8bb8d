// The file operations the history needs: whole bytes, modification times, folder trees and
// new folders, on real files in a temporary folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/local_file_system.h"
#include "support/scratch_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tolvan::platform {
namespace {

namespace fs = std::filesystem;

// Names are UTF-8 inside the program; a path made from a plain string would read it in the
// ANSI code page on Windows.
fs::path ToPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// What a walk of a tree hands over, in order.
class Walked final : public TreeSink {
  public:
    bool File(const std::string& name) override {
        files.push_back(name);
        if (onFile) onFile(name);
        return files.size() < stopAfter;
    }
    void Unreadable(std::string what) override { unreadable.push_back(std::move(what)); }

    std::vector<std::string> files;
    std::vector<std::string> unreadable;
    std::size_t stopAfter = std::numeric_limits<std::size_t>::max();
    std::function<void(const std::string&)> onFile;
};

Walked Walk(const std::string& folder, std::size_t slice = kFolderSlice) {
    Walked walked;
    WalkTxtTree(folder, walked, slice);
    return walked;
}

class FileTreeTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test_support::MakeScratchFolder("tolvan-tree"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        fs::create_directories(Native(relative).parent_path());
        std::ofstream(Native(relative), std::ios::binary) << bytes;
    }
    // A file below the folder for the test's own file operations.
    [[nodiscard]] fs::path Native(const std::string& relative) const {
        return (dir_ / ToPath(relative)).make_preferred();
    }
    // The same file named as the program names it: UTF-8, with the platform's separators,
    // as a listing gives it.
    [[nodiscard]] std::string Path(const std::string& relative) const {
        return Utf8(Native(relative));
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
    fs::create_directory(Native("folder"));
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

// What is no regular file is never opened, so a pipe without a writer does not hold the read
// up; a file above the limit is refused from its size, before a byte of it is read.
TEST_F(FileTreeTest, ReadBytesRefusesWhatIsNoRegularFileAndWhatIsTooLarge) {
    Write("limit.txt", "x");
    fs::resize_file(Native("limit.txt"), static_cast<std::uintmax_t>(kLargestBytesRead));
    Write("over.txt", "x");
    fs::resize_file(Native("over.txt"), static_cast<std::uintmax_t>(kLargestBytesRead) + 1);
    Write("huge.txt", "x");
    fs::resize_file(Native("huge.txt"), std::uintmax_t{1} << 30);
    struct Case {
        std::string name;
        Refusal refused;
        const char* error;
    };
    std::vector<Case> cases = {
        {Path("over.txt"), Refusal::TooLarge, "too large"},
        {Path("huge.txt"), Refusal::TooLarge, "too large"},
    };
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(Native("pipe.txt").c_str(), 0600), 0);
    fs::create_symlink(Native("pipe.txt"), Native("link.txt"));
    cases.push_back({Path("pipe.txt"), Refusal::NotRegular, "is not a regular file"});
    cases.push_back({Path("link.txt"), Refusal::NotRegular, "is not a regular file"});
    cases.push_back({"/dev/zero", Refusal::NotRegular, "is not a regular file"});
    cases.push_back({"/dev/null", Refusal::NotRegular, "is not a regular file"});
#endif
    for (const Case& c : cases) {
        const BytesOutcome read = files_.ReadBytes(c.name);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.refused, c.refused) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_TRUE(read.bytes.empty()) << c.name;
    }
    const BytesOutcome limit = files_.ReadBytes(Path("limit.txt"));
    EXPECT_TRUE(limit.ok) << limit.error;
    EXPECT_EQ(limit.refused, Refusal::None);
    EXPECT_EQ(limit.bytes.size(), static_cast<std::size_t>(kLargestBytesRead));
    EXPECT_EQ(files_.ReadBytes(Path("missing.txt")).refused, Refusal::None);
}

#ifndef _WIN32
// A pipe or a device named like a text file is handed to the sink, for the reader to pass over
// with its reason, instead of being left out without a word.
TEST_F(FileTreeTest, AWalkHandsOnPipesNamedLikeTextFiles) {
    Write("a.txt", "x");
    ASSERT_EQ(::mkfifo(Native("b.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Native("c.md").c_str(), 0600), 0);
    const Walked walked = Walk(Utf8(dir_));
    EXPECT_TRUE(walked.unreadable.empty());
    EXPECT_EQ(walked.files, (std::vector<std::string>{Path("a.txt"), Path("b.txt")}));
}
#endif

TEST_F(FileTreeTest, ModifiedTimeIsInUtcSeconds) {
    Write("a.txt", "x");
    const std::chrono::sys_seconds when{std::chrono::seconds(1700000000)};
    fs::last_write_time(Native("a.txt"), std::chrono::file_clock::from_sys(when));
    EXPECT_EQ(files_.ModifiedTime(Path("a.txt")), 1700000000);
    // Reading the file tells the same time.
    EXPECT_EQ(files_.ReadBytes(Path("a.txt")).modified, 1700000000);
    EXPECT_EQ(files_.ModifiedTime(Path("missing.txt")), std::nullopt);
    EXPECT_EQ(files_.ModifiedTime(""), std::nullopt);
}

TEST_F(FileTreeTest, AWalkGivesEveryTextFileBelowTheFolderInNameOrder) {
    for (const char* name :
         {"x.txt", "b/Y.TXT", "b/c/z.Txt", "b/c/d/deep.txt", "b/notes.md", "b/txt", "e/.txt"}) {
        Write(name, "x");
    }
    fs::create_directory(dir_ / "empty");
    std::vector<std::string> expected = {Path("b/Y.TXT"), Path("b/c/d/deep.txt"),
                                         Path("b/c/z.Txt")};
#ifndef _WIN32
    // Links need a privilege on Windows.
    fs::create_symlink(dir_ / "x.txt", dir_ / "b/link.txt");
    // A link back up the tree is not followed, so the walk ends.
    fs::create_symlink(dir_, dir_ / "b/loop");
    fs::create_symlink(dir_ / "gone.txt", dir_ / "b/dangling.txt");
    expected.push_back(Path("b/link.txt"));
#endif
    expected.push_back(Path("e/.txt"));
    expected.push_back(Path("x.txt"));

    Walked walked;
    files_.WalkTxtTree(Utf8(dir_), walked);
    EXPECT_TRUE(walked.unreadable.empty());
    EXPECT_EQ(walked.files, expected);
    // However few names a slice of a folder holds.
    for (const std::size_t slice : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        const Walked sliced = Walk(Utf8(dir_), slice);
        EXPECT_TRUE(sliced.unreadable.empty()) << slice;
        EXPECT_EQ(sliced.files, expected) << slice;
    }
}

// A folder of many more names than a slice is read slice by slice, each name once and in
// order, a subfolder's files where its name comes; other names take no room in a slice.
TEST_F(FileTreeTest, AFolderLargerThanASliceIsWalkedInOrder) {
    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d", i);
        Write(std::string(name) + ".txt", "x");
        Write(std::string(name) + ".md", "x");
        if (i == 50) {
            Write("f050/inner.txt", "x");
            expected.push_back(Path("f050/inner.txt"));
        }
        expected.push_back(Path(std::string(name) + ".txt"));
    }
    for (const std::size_t slice :
         {std::size_t{1}, std::size_t{7}, std::size_t{10}, std::size_t{101}, kFolderSlice}) {
        const Walked walked = Walk(Utf8(dir_), slice);
        EXPECT_TRUE(walked.unreadable.empty()) << slice;
        EXPECT_EQ(walked.files, expected) << slice;
    }
}

TEST_F(FileTreeTest, AWalkEndsWhenTheSinkSaysSo) {
    for (const char* name : {"a.txt", "b/c.txt", "b/d.txt", "e.txt"}) Write(name, "x");
    for (const std::size_t slice : {std::size_t{1}, kFolderSlice}) {
        Walked walked;
        walked.stopAfter = 2;
        WalkTxtTree(Utf8(dir_), walked, slice);
        EXPECT_EQ(walked.files, (std::vector<std::string>{Path("a.txt"), Path("b/c.txt")}))
            << slice;
    }
}

// A folder that cannot be read is named, and the walk goes on with the others.
TEST_F(FileTreeTest, AFolderGoneDuringTheWalkIsNamedAndTheRestWalked) {
    for (const char* name : {"a/1.txt", "b/2.txt", "c/3.txt"}) Write(name, "x");
    Walked walked;
    walked.onFile = [&](const std::string& name) {
        if (name == Path("a/1.txt")) fs::remove_all(Native("b"));
    };
    WalkTxtTree(Utf8(dir_), walked, kFolderSlice);
    EXPECT_EQ(walked.files, (std::vector<std::string>{Path("a/1.txt"), Path("c/3.txt")}));
    ASSERT_EQ(walked.unreadable.size(), 1u);
    EXPECT_EQ(walked.unreadable[0].rfind(Path("b") + ": cannot be listed: ", 0), 0u)
        << walked.unreadable[0];
}

// Every operation takes and gives names as UTF-8, also names that Windows' ANSI code page
// cannot hold (Cyrillic, a Polish letter).
TEST_F(FileTreeTest, NamesBeyondAsciiAreFilesLikeAnyOther) {
    const std::string folder = "\xd0\x98\xd0\xb3\xd1\x80\xd1\x8b";
    const std::string file = folder + "/\xc5\x81ukasz_DIED_STATS.txt";
    const std::string bytes = "Player Name: \xc5\x81ukasz\r\n";
    Write(file, bytes);
    const std::chrono::sys_seconds when{std::chrono::seconds(1600000000)};
    fs::last_write_time(Native(file), std::chrono::file_clock::from_sys(when));

    const BytesOutcome read = files_.ReadBytes(Path(file));
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(read.modified, 1600000000);
    EXPECT_EQ(files_.ModifiedTime(Path(file)), 1600000000);
    EXPECT_TRUE(files_.IsFolder(Path(folder)));
    EXPECT_EQ(Walk(Utf8(dir_)).files, std::vector<std::string>{Path(file)});

    const std::string made = folder + "/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9";
    EXPECT_TRUE(files_.CreateFolders(Path(made)).ok);
    EXPECT_TRUE(fs::is_directory(Native(made)));
}

TEST_F(FileTreeTest, AWalkNamesWhatItCannotList) {
    Write("a.txt", "x");
    for (const std::string& folder : {Path("missing"), Path("a.txt")}) {
        const Walked walked = Walk(folder);
        EXPECT_TRUE(walked.files.empty());
        ASSERT_EQ(walked.unreadable.size(), 1u);
        EXPECT_EQ(walked.unreadable[0].rfind(folder + ": cannot be listed: ", 0), 0u)
            << walked.unreadable[0];
    }
    EXPECT_EQ(Walk(std::string("a\0b", 3)).unreadable,
              std::vector<std::string>{std::string("a\0b", 3) + ": invalid folder name"});
}

TEST_F(FileTreeTest, FoldersAreToldFromFilesAndMadeWithTheirParents) {
    Write("a.txt", "x");
    EXPECT_TRUE(files_.IsFolder(Utf8(dir_)));
    EXPECT_FALSE(files_.IsFolder(Path("a.txt")));
    EXPECT_FALSE(files_.IsFolder(Path("missing")));

    const WriteOutcome made = files_.CreateFolders(Path("n/e/w"));
    EXPECT_TRUE(made.ok) << made.error;
    EXPECT_TRUE(fs::is_directory(Native("n/e/w")));
    EXPECT_TRUE(files_.CreateFolders(Path("n/e/w")).ok);
    EXPECT_FALSE(files_.CreateFolders(Path("a.txt/sub")).ok);
    EXPECT_FALSE(files_.CreateFolders(Path("a.txt")).ok);
}

}  // namespace
}  // namespace tolvan::platform
