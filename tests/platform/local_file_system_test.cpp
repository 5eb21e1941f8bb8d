#include "platform/local_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#endif

namespace tolvan::platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class LocalFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tolvan-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    [[nodiscard]] std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << bytes;
    }

    [[nodiscard]] std::string Bytes(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    [[nodiscard]] std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static bool IsRoot() {
#ifdef _WIN32
        return false;
#else
        return ::geteuid() == 0;
#endif
    }

    fs::path dir_;
    LocalFileSystem files_;
};

TEST_F(LocalFileSystemTest, ExistsOnlyForFilesAndLinksToFiles) {
    Write("Game_End_Stats.txt", "x");
    fs::create_directory(dir_ / "folder");
    fs::create_symlink(dir_ / "Game_End_Stats.txt", dir_ / "link.txt");
    fs::create_symlink(dir_ / "folder", dir_ / "folder-link");
    fs::create_symlink(dir_ / "gone.txt", dir_ / "dangling.txt");
    struct Case {
        std::string name;
        bool expected;
    };
    const Case cases[] = {
        {Path("Game_End_Stats.txt"), true},
        {Path("link.txt"), true},
        {Path("folder"), false},
        {Path("folder-link"), false},
        {Path("dangling.txt"), false},
        {Path("missing.txt"), false},
        {Path("game_end_stats.txt"), false},  // names are case-sensitive here
        {"", false},
        {Path("Game_End_Stats.txt") + std::string("\0x", 2), false},  // rejected, not cut
        {Path(std::string(5000, 'a')), false},                        // too long a name
        {Path("folder/") + "../Game_End_Stats.txt", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files_.Exists(c.name), c.expected) << c.name;
    }
}

TEST_F(LocalFileSystemTest, RelativeNamesResolveAgainstTheWorkingDirectory) {
    Write("TolvanV.ini", "PATH: x");
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const bool found = files_.Exists("TolvanV.ini");
    const bool missing = files_.Exists("other.ini");
    const ReadOutcome read = files_.ReadText("TolvanV.ini");
    fs::current_path(before);
    EXPECT_TRUE(found);
    EXPECT_FALSE(missing);
    EXPECT_EQ(read.text, "PATH: x");
}

TEST_F(LocalFileSystemTest, ListTxtGivesTextFilesInAnyCase) {
    for (const char* name : {"a.txt", "B.TXT", "c.Txt", "Game_End_Stats.txt", "Ann_DIED_STATS.txt",
                             "d.txt.bak", "e.text", "ftxt", "TolvanV.ini"}) {
        Write(name, "x");
    }
    fs::create_directory(dir_ / "folder.txt");
    fs::create_symlink(dir_ / "a.txt", dir_ / "link.txt");
    fs::create_symlink(dir_ / "folder.txt", dir_ / "folderlink.txt");

    std::vector<std::string> listed = files_.ListTxt(dir_.string());
    std::sort(listed.begin(), listed.end());
    const std::vector<std::string> expected = {
        "Ann_DIED_STATS.txt", "B.TXT", "Game_End_Stats.txt", "a.txt", "c.Txt", "link.txt"};
    EXPECT_EQ(listed, expected);

    // The folder may be given with its separator, as the program keeps it.
    std::vector<std::string> withSeparator = files_.ListTxt(dir_.string() + "/");
    std::sort(withSeparator.begin(), withSeparator.end());
    EXPECT_EQ(withSeparator, expected);
}

TEST_F(LocalFileSystemTest, ListTxtOfSomethingThatIsNoFolderIsEmpty) {
    Write("a.txt", "x");
    EXPECT_TRUE(files_.ListTxt(Path("missing")).empty());
    EXPECT_TRUE(files_.ListTxt(Path("a.txt")).empty());
    EXPECT_TRUE(files_.ListTxt(dir_.string() + std::string("\0", 1)).empty());
}

TEST_F(LocalFileSystemTest, ReadTextDecodesIntoUtf8) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"utf8.txt", "Player Name: Andr\xc3\xa9 \xe2\x82\xac\r\n",
         "Player Name: Andr\xc3\xa9 \xe2\x82\xac\r\n"},
        {"cp1252.txt", "Player Name: Andr\xe9 \x80\r\n",
         "Player Name: Andr\xc3\xa9 \xe2\x82\xac\r\n"},
        {"binary.txt", std::string("\x00\x01\xff\x81\x9f", 5),
         std::string("\x00\x01\xc3\xbf\xc2\x81\xc5\xb8", 8)},
        {"empty.txt", "", ""},
        {"crlf.txt", "a\r\nb\rc\n", "a\r\nb\rc\n"},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        const ReadOutcome read = files_.ReadText(Path(c.name));
        EXPECT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(read.text, c.text) << c.name;
    }
}

TEST_F(LocalFileSystemTest, ReadTextOfALargeFileIsWhole) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += "SCOUT: " + std::to_string(i) + "\r\n";
    Write("large.txt", bytes);
    const ReadOutcome read = files_.ReadText(Path("large.txt"));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.text.size(), bytes.size());
    EXPECT_TRUE(read.text == bytes);
}

TEST_F(LocalFileSystemTest, ReadTextFailsCleanlyOnWhatCannotBeRead) {
    fs::create_directory(dir_ / "folder");
    Write("a.txt", "x");
    for (const std::string& name : {Path("folder"), Path("missing.txt"), std::string(),
                                    Path("a.txt") + std::string("\0", 1)}) {
        const ReadOutcome read = files_.ReadText(name);
        EXPECT_FALSE(read.ok) << name;
        EXPECT_EQ(read.text, "") << name;
        EXPECT_FALSE(read.error.empty()) << name;
    }
}

TEST_F(LocalFileSystemTest, ReadTextFailsOnAFileWithoutReadPermission) {
    if (IsRoot()) GTEST_SKIP() << "root can read any file";
    Write("locked.txt", "secret");
    fs::permissions(dir_ / "locked.txt", fs::perms::none);
    const ReadOutcome read = files_.ReadText(Path("locked.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.text, "");
    EXPECT_FALSE(read.error.empty());
}

// Keeps what a streamed read hands over.
class RecordingSink final : public LineSink {
  public:
    void Lines(std::string_view bytes) override { pieces.emplace_back(bytes); }
    void NotUtf8(std::string (&toUtf8)(std::string_view)) override {
        ++notUtf8Calls;
        decodedSample = toUtf8("\xe9");
    }

    std::vector<std::string> pieces;
    int notUtf8Calls = 0;
    std::string decodedSample;
};

TEST_F(LocalFileSystemTest, StreamLinesHandsOverWholeLinesInOrder) {
    // The read buffer holds 2^18 bytes; the cases put line breaks on both sides of its edge
    // and a line longer than the buffer.
    constexpr std::size_t kEdge = std::size_t{1} << 18;
    auto filled = [](std::size_t size, const std::string& tail) {
        std::string bytes;
        while (bytes.size() + 10 <= size) bytes += "SCOUT: 1\r\n";
        bytes.resize(size, 'x');
        return bytes + tail;
    };
    struct Case {
        std::string name;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"short.txt", "Player Name: Andr\xc3\xa9\r\nSCOUT: 2", true},
        {"cp1252.txt", "Player Name: Andr\xe9\nSCOUT: 2\r\n", false},
        {"empty.txt", "", true},
        {"crlf_at_edge.txt", filled(kEdge - 1, "\r\nSCOUT: 3\r\n"), true},
        {"cr_at_edge.txt", filled(kEdge - 1, "\rSCOUT: 3\r"), true},
        {"lf_after_edge.txt", filled(kEdge, "\nSCOUT: 3"), true},
        {"long_line.txt", "A\r\n" + std::string(3 * kEdge, 'y') + "\xff\r\nB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        RecordingSink sink;
        const StreamOutcome out = files_.StreamLines(Path(c.name), sink);
        EXPECT_TRUE(out.ok) << out.error;
        std::string joined;
        for (std::size_t i = 0; i < sink.pieces.size(); ++i) {
            joined += sink.pieces[i];
            const std::string& piece = sink.pieces[i];
            ASSERT_FALSE(piece.empty());
            if (i + 1 == sink.pieces.size()) continue;
            // A piece ends at a break, and a CR is never parted from the LF after it.
            const char last = piece.back();
            EXPECT_TRUE(last == '\n' || last == '\r') << i;
            if (last == '\r') {
                EXPECT_NE(sink.pieces[i + 1].front(), '\n') << i;
            }
        }
        EXPECT_TRUE(joined == c.bytes);
        EXPECT_EQ(sink.notUtf8Calls, c.utf8 ? 0 : 1);
        if (!c.utf8) {
            EXPECT_EQ(sink.decodedSample, "\xc3\xa9");
        }
    }
}

TEST_F(LocalFileSystemTest, StreamLinesFailsCleanlyOnWhatCannotBeRead) {
    fs::create_directory(dir_ / "folder");
    Write("a.txt", "x");
    for (const std::string& name : {Path("folder"), Path("missing.txt"), std::string(),
                                    Path("a.txt") + std::string("\0", 1)}) {
        RecordingSink sink;
        const StreamOutcome out = files_.StreamLines(name, sink);
        EXPECT_FALSE(out.ok) << name;
        EXPECT_TRUE(sink.pieces.empty()) << name;
        EXPECT_FALSE(out.error.empty()) << name;
    }
}

TEST_F(LocalFileSystemTest, WriteLinesEndsEveryLineWithCrLf) {
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    };
    const Case cases[] = {
        {{"PATH: C:\\Sierra\\HomeWorld\\", "MAP: Talas", "MAP:  1660"},
         "PATH: C:\\Sierra\\HomeWorld\\\r\nMAP: Talas\r\nMAP:  1660\r\n"},
        {{}, ""},
        {{""}, "\r\n"},
        {{"MAP: Andr\xc3\xa9"}, "MAP: Andr\xc3\xa9\r\n"},  // UTF-8 as it is
    };
    for (const Case& c : cases) {
        const WriteOutcome write = files_.WriteLines(Path("TolvanV.ini"), c.lines);
        EXPECT_TRUE(write.ok) << write.error;
        EXPECT_EQ(Bytes("TolvanV.ini"), c.bytes);
        EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"}) << "a temporary file is left";
    }
}

TEST_F(LocalFileSystemTest, WriteLinesReplacesALongerFileWhole) {
    Write("TolvanV.ini", std::string(10000, 'x'));
    ASSERT_TRUE(files_.WriteLines(Path("TolvanV.ini"), {"PATH: a"}).ok);
    EXPECT_EQ(Bytes("TolvanV.ini"), "PATH: a\r\n");
}

TEST_F(LocalFileSystemTest, WriteBytesWritesTheBytesAsTheyAreAndReplacesAnOldFile) {
    const std::string name =
        "t\xc3\xa4"
        "ble.csv";
    const std::string bytes("a,\"b\nc\"\r\n\0\xff\n", 12);
    const WriteOutcome first = files_.WriteBytes(Path(name), bytes);
    EXPECT_TRUE(first.ok) << first.error;
    EXPECT_EQ(Bytes(name), bytes);
    const WriteOutcome second = files_.WriteBytes(Path(name), "short\n");
    EXPECT_TRUE(second.ok) << second.error;
    EXPECT_EQ(Bytes(name), "short\n");
    const WriteOutcome empty = files_.WriteBytes(Path(name), "");
    EXPECT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(Bytes(name), "");
    EXPECT_EQ(Entries(), std::set<std::string>{name}) << "a temporary file is left";
}

#ifndef _WIN32
TEST_F(LocalFileSystemTest, WriteBytesKeepsALinkAndThePermissionsOfTheFileItReplaces) {
    fs::create_directory(dir_ / "real");
    Write("real/TolvanV.ini", "PATH: old\r\n");
    fs::permissions(dir_ / "real/TolvanV.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(dir_ / "real/TolvanV.ini", dir_ / "TolvanV.ini");
    const WriteOutcome write = files_.WriteBytes(Path("TolvanV.ini"), "PATH: new\r\n");
    EXPECT_TRUE(write.ok) << write.error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "TolvanV.ini"));
    EXPECT_EQ(Bytes("real/TolvanV.ini"), "PATH: new\r\n");
    EXPECT_EQ(fs::status(dir_ / "real/TolvanV.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Entries(), (std::set<std::string>{"TolvanV.ini", "real"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);
}
#endif

// Both ways of writing, for the failures: each must leave an old file as it was and nothing
// beside it.
struct Writer {
    const char* what;
    WriteOutcome (*write)(const LocalFileSystem& files, const std::string& name,
                          const std::string& content);
};

const Writer kWriters[] = {
    {"WriteLines",
     [](const LocalFileSystem& files, const std::string& name, const std::string& content) {
         return files.WriteLines(name, {"PATH: new", content});
     }},
    {"WriteBytes",
     [](const LocalFileSystem& files, const std::string& name, const std::string& content) {
         return files.WriteBytes(name, "PATH: new\r\n" + content);
     }},
};

TEST_F(LocalFileSystemTest, WriteIntoAMissingFolderFails) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        const WriteOutcome write = writer.write(files_, Path("no-folder/TolvanV.ini"), "");
        EXPECT_FALSE(write.ok);
        EXPECT_FALSE(write.error.empty());
        EXPECT_EQ(Entries(), std::set<std::string>{});
    }
}

TEST_F(LocalFileSystemTest, FailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    // A folder of that name cannot be replaced by a file: the rename fails at the last step.
    fs::create_directory(dir_ / "TolvanV.ini");
    Write("TolvanV.ini/keep", "old");
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        const WriteOutcome write = writer.write(files_, Path("TolvanV.ini"), "");
        EXPECT_FALSE(write.ok);
        EXPECT_FALSE(write.error.empty());
        EXPECT_TRUE(fs::is_directory(dir_ / "TolvanV.ini"));
        EXPECT_EQ(Bytes("TolvanV.ini/keep"), "old");
        EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"});
    }
}

TEST_F(LocalFileSystemTest, RejectedNameWritesNothing) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        for (const std::string& name : {Path("TolvanV.ini") + std::string("\0.bak", 5),
                                        std::string("x\0.csv", 6), std::string()}) {
            const WriteOutcome write = writer.write(files_, name, "");
            EXPECT_FALSE(write.ok);
            EXPECT_FALSE(write.error.empty());
            EXPECT_EQ(Entries(), std::set<std::string>{});
        }
        // The folder itself is no file name.
        const WriteOutcome write = writer.write(files_, dir_.string() + "/", "");
        EXPECT_FALSE(write.ok);
        EXPECT_FALSE(write.error.empty());
        EXPECT_EQ(Entries(), std::set<std::string>{});
    }
}

#ifndef _WIN32
// A save that runs out of room (here: a file size limit, which binds root too) keeps the old
// file as it was.
TEST_F(LocalFileSystemTest, SaveThatRunsOutOfRoomKeepsTheOldFile) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        Write("TolvanV.ini", "PATH: old\r\n");
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 4096;
        auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const WriteOutcome write =
            writer.write(files_, Path("TolvanV.ini"), std::string(100000, 'm'));
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(write.ok);
        EXPECT_FALSE(write.error.empty());
        EXPECT_EQ(Bytes("TolvanV.ini"), "PATH: old\r\n");
        EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"});
    }
}

TEST_F(LocalFileSystemTest, SaveIntoAReadOnlyFolderKeepsTheOldFile) {
    if (IsRoot()) GTEST_SKIP() << "root may write into any folder";
    Write("TolvanV.ini", "PATH: old\r\n");
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        const WriteOutcome write = writer.write(files_, Path("TolvanV.ini"), "");
        fs::permissions(dir_, fs::perms::owner_all);
        EXPECT_FALSE(write.ok);
        EXPECT_EQ(Bytes("TolvanV.ini"), "PATH: old\r\n");
        EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"});
    }
}
#endif

}  // namespace
}  // namespace tolvan::platform
