#include "platform/local_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/default_paths.h"
#include "platform/path_rules.h"
#include "support/scratch_folder.h"
#include "support/whole_file.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#endif

namespace tolvan::platform {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Lets a table row hold an expected value that depends on the platform without an #ifdef around
// the row.
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// Names are UTF-8 inside the program; a path made from a plain string would read it in the
// ANSI code page on Windows.
fs::path ToPath(const std::string& utf8) {
    // The bytes are copied one for one into char8_t, the type that tells fs::path they are UTF-8,
    // so an embedded NUL or a doubled separator gets through unchanged.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The way back from ToPath. u8string() gives char8_t units, which do not convert to std::string by
// themselves, hence the copy through iterators. Separators stay as the path holds them.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

#ifdef _WIN32
// The file kept open the way another program may keep it (the game still writing it, a
// backup tool), sharing it only as `share` allows.
class HeldFile {
  public:
    // A `share` of 0 makes other attempts to open the file fail while this object lives; leaving
    // out FILE_SHARE_DELETE alone still lets others read and write it, but not delete it or rename
    // over it. OPEN_EXISTING creates nothing, so the file must be written first.
    HeldFile(const fs::path& path, DWORD share)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() {
        // Closing ends the hold, so the scope of the object decides how long the file is blocked.
        // A failed open has no handle to close.
        if (IsOpen()) ::CloseHandle(handle_);
    }
    // A copy would close the same handle a second time.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null. Tests assert this
    // first, since without the hold their expected failure would have no cause.
    [[nodiscard]] bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};
#endif

// A fresh folder per test, removed afterwards.
class LocalFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test_support::MakeScratchFolder("tolvan-files"); }
    void TearDown() override {
        std::error_code ec;
        // A test may have left the folder without write permission, and its entries could not be
        // removed then. Errors go into `ec`, so cleaning up neither throws nor fails a test.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // A file of the folder named the way the program names it: the folder as UTF-8, the
    // platform's separator, the file's name.
    [[nodiscard]] std::string Path(const std::string& name) const {
        // The name is appended as raw bytes, not through fs::path, so a NUL, a ".." or a forward
        // slash in it reaches the code under test as written.
        return Utf8(dir_) + PathSeparator() + name;
    }

    // The same file for the test's own file operations.
    [[nodiscard]] fs::path Native(const std::string& name) const { return dir_ / ToPath(name); }

    // Replaces what the file held. Binary mode keeps "\n" from turning into "\r\n" on Windows, and
    // the stream closes on return, so the bytes are in the file before the test goes on.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Native(name), std::ios::binary);
        out << bytes;
    }

    // Reads past the class under test, so a check of a save does not lean on the decoding in
    // ReadText.
    [[nodiscard]] std::string Bytes(const std::string& name) const {
        return test_support::ReadWhole(Native(name));
    }

    // The names directly in the folder, links and subfolders included, without going down into
    // them. A set makes the comparison independent of the order in which the system lists them; a
    // leftover temporary file shows up as an extra name.
    [[nodiscard]] std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(Utf8(entry.path().filename()));
        }
        return names;
    }

    // Permission bits do not hold root back, so tests that take a permission away skip themselves
    // when this is true.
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

// What counts is the thing a name finally leads to: a link to a file passes, while a folder, a
// link to a folder and a link to nothing do not.
TEST_F(LocalFileSystemTest, ExistsOnlyForFilesAndLinksToFiles) {
    Write("Game_End_Stats.txt", "x");
    fs::create_directory(dir_ / "folder");
    struct Case {
        std::string name;
        bool expected;
    };
    // In the row with the NUL the name goes on with "\0x"; cut at the NUL it would be the existing
    // file and give true. The last row walks through "folder", which on POSIX has to exist for the
    // ".." after it to resolve.
    std::vector<Case> cases = {
        {Path("Game_End_Stats.txt"), true},
        {Path("folder"), false},
        {Path("missing.txt"), false},
        {Path("game_end_stats.txt"), kWindows},  // names are case-sensitive, not on Windows
        {"", false},
        {Path("Game_End_Stats.txt") + std::string("\0x", 2), false},  // rejected, not cut
        {Path(std::string(5000, 'a')), false},                        // too long a name
        {Path("folder/") + "../Game_End_Stats.txt", true},
    };
#ifdef _WIN32
    // Either separator, and names that Windows refuses.
    cases.push_back({Utf8(dir_) + "/Game_End_Stats.txt", true});
    cases.push_back({Path("folder\\..\\Game_End_Stats.txt"), true});
    cases.push_back({Path("Game_End_Stats.txt?"), false});
    // Taken as a search pattern this would match the existing file; taken as a name it leads
    // nowhere.
    cases.push_back({Path("Game_End_Stats.*"), false});
    cases.push_back({Path("Game<End>Stats.txt"), false});
#else
    // Links need a privilege on Windows.
    fs::create_symlink(dir_ / "Game_End_Stats.txt", dir_ / "link.txt");
    fs::create_symlink(dir_ / "folder", dir_ / "folder-link");
    // A link can be made without its target, so "gone.txt" need not have existed.
    fs::create_symlink(dir_ / "gone.txt", dir_ / "dangling.txt");
    cases.push_back({Path("link.txt"), true});
    cases.push_back({Path("folder-link"), false});
    cases.push_back({Path("dangling.txt"), false});
#endif
    for (const Case& c : cases) {
        // The name is printed with a mismatch because the rows share this one line.
        EXPECT_EQ(files_.Exists(c.name), c.expected) << c.name;
    }
}

TEST_F(LocalFileSystemTest, RelativeNamesResolveAgainstTheWorkingDirectory) {
    Write("TolvanV.ini", "PATH: x");
    // The working directory is shared by the whole process. The calls are made between the two
    // switches and their results kept, so the checks run with the old directory back in place.
    // Windows also refuses to remove a folder that is the working directory, which would get in
    // the way of TearDown.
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
    // The near misses have ".txt" in the middle, a longer extension, no dot, or another extension
    // altogether.
    for (const char* name : {"a.txt", "B.TXT", "c.Txt", "Game_End_Stats.txt", "Ann_DIED_STATS.txt",
                             "d.txt.bak", "e.text", "ftxt", "TolvanV.ini"}) {
        Write(name, "x");
    }
    // A folder with a fitting name must stay out of the list, and so must the link to it made
    // below.
    fs::create_directory(dir_ / "folder.txt");
    // Written in byte order, capitals before small letters, to match the sorted result. "link.txt"
    // sorts after "c.Txt", so appending it below keeps that order.
    std::vector<std::string> expected = {"Ann_DIED_STATS.txt", "B.TXT", "Game_End_Stats.txt",
                                         "a.txt", "c.Txt"};
#ifndef _WIN32
    fs::create_symlink(dir_ / "a.txt", dir_ / "link.txt");
    fs::create_symlink(dir_ / "folder.txt", dir_ / "folderlink.txt");
    expected.push_back("link.txt");
#endif

    std::vector<std::string> listed = files_.ListTxt(Utf8(dir_));
    // The order of a listing is left open, so it is sorted before the comparison.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);

    // The folder may be given with its separator, as the program keeps it.
    std::vector<std::string> withSeparator = files_.ListTxt(Utf8(dir_) + PathSeparator());
    std::sort(withSeparator.begin(), withSeparator.end());
    EXPECT_EQ(withSeparator, expected);
}

TEST_F(LocalFileSystemTest, ListTxtOfSomethingThatIsNoFolderIsEmpty) {
    // Gives a wrong answer something to show: a listing of the scratch folder itself would hold
    // this file.
    Write("a.txt", "x");
    EXPECT_TRUE(files_.ListTxt(Path("missing")).empty());
    EXPECT_TRUE(files_.ListTxt(Path("a.txt")).empty());
    // Cut at the NUL, this name would be the scratch folder and the list would hold "a.txt".
    EXPECT_TRUE(files_.ListTxt(Utf8(dir_) + std::string("\0", 1)).empty());
}

// Bytes that are valid UTF-8 come through unchanged; otherwise the whole file is read as
// Windows-1252. Line breaks are left alone in both cases.
TEST_F(LocalFileSystemTest, ReadTextDecodesIntoUtf8) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
    };
    // In "cp1252.txt" the byte E9 becomes C3 A9 and 80 becomes the three bytes of the euro sign.
    // In "binary.txt" 00 and 01 stay single, FF becomes C3 BF, 81, which has no character in
    // Windows-1252, becomes U+0081 as C2 81, and 9F becomes C5 B8: five bytes in, eight out. The
    // lengths are given because the literals start with a NUL.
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

TEST_F(LocalFileSystemTest, AFileAtARootHasItsRootAsAFolderThatExists) {
    // A history named at a drive's root asks for its folder; the root needs no making.
#ifdef _WIN32
    const std::string roots[] = {"C:\\", "C:/"};
#else
    const std::string roots[] = {"/"};
#endif
    for (const std::string& root : roots) {
        const std::string folder = FolderOf(root + "history.sqlite");
        EXPECT_EQ(folder, root);
        EXPECT_TRUE(files_.IsFolder(folder)) << folder;
        const WriteOutcome made = files_.CreateFolders(folder);
        EXPECT_TRUE(made.ok) << folder << ": " << made.error;
    }
}

TEST_F(LocalFileSystemTest, ReadTextOfALargeFileIsWhole) {
    std::string bytes;
    // The number makes each line different, so a block lost, doubled or swapped changes the text.
    // The total is 2,888,890 bytes: 9 fixed ones in each of 200,000 lines and 1,088,890 digits.
    for (int i = 0; i < 200000; ++i) bytes += "SCOUT: " + std::to_string(i) + "\r\n";
    Write("large.txt", bytes);
    const ReadOutcome read = files_.ReadText(Path("large.txt"));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.text.size(), bytes.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both texts of nearly 3 MB.
    EXPECT_TRUE(read.text == bytes);
}

TEST_F(LocalFileSystemTest, ReadTextFailsCleanlyOnWhatCannotBeRead) {
    fs::create_directory(dir_ / "folder");
    Write("a.txt", "x");
    // The last name would be the readable "a.txt" if it were cut at the NUL. The empty name is
    // spelled std::string() because the elements of the braced list must share one type.
    for (const std::string& name : {Path("folder"), Path("missing.txt"), std::string(),
                                    Path("a.txt") + std::string("\0", 1)}) {
        const ReadOutcome read = files_.ReadText(name);
        EXPECT_FALSE(read.ok) << name;
        EXPECT_EQ(read.text, "") << name;
        EXPECT_FALSE(read.error.empty()) << name;
    }
}

#ifndef _WIN32
TEST_F(LocalFileSystemTest, ReadTextFailsOnAFileWithoutReadPermission) {
    if (IsRoot()) GTEST_SKIP() << "root can read any file";
    Write("locked.txt", "secret");
    // Removing the file later depends on the rights of the folder, not on those of the file, so
    // TearDown still works.
    fs::permissions(dir_ / "locked.txt", fs::perms::none);
    const ReadOutcome read = files_.ReadText(Path("locked.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.text, "");
    EXPECT_FALSE(read.error.empty());
}
#else
// Windows has no read permission to take away; a file that another program holds open for
// itself alone cannot be read either.
TEST_F(LocalFileSystemTest, ReadTextFailsOnAFileAnotherProgramHoldsForItself) {
    Write("locked.txt", "secret");
    // Declared after Write has closed the file, since Write could not open it during the hold. The
    // hold ends with the test body, before TearDown deletes the folder.
    const HeldFile held(Native("locked.txt"), 0);
    ASSERT_TRUE(held.IsOpen());
    const ReadOutcome read = files_.ReadText(Path("locked.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.text, "");
    EXPECT_FALSE(read.error.empty());
}
#endif

// A file that is there but cannot be opened for a moment is told apart from one that will not
// open however often it is tried: the window tries the first again shortly.
TEST_F(LocalFileSystemTest, ReadBytesTellsAFailureThatMayPassFromOneThatStays) {
    fs::create_directory(dir_ / "folder");
    Write("a.txt", "game");
    struct Case {
        const char* what;
        std::string name;
    };
    const Case staying[] = {
        {"a folder", Path("folder")},
        {"a missing file", Path("missing.txt")},
        {"a name with a NUL", Path("a.txt") + std::string("\0", 1)},
    };
    for (const Case& c : staying) {
        const BytesOutcome read = files_.ReadBytes(c.name);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_FALSE(read.forNow) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
#ifdef _WIN32
    {
        // Held without sharing, as a program that writes it may hold it.
        const HeldFile held(Native("a.txt"), 0);
        ASSERT_TRUE(held.IsOpen());
        const BytesOutcome read = files_.ReadBytes(Path("a.txt"));
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.forNow);
        EXPECT_EQ(read.error, "in use by another program");
        EXPECT_EQ(read.bytes, "");
    }
#else
    {
        // No more files may be opened: that passes once the process closes some.
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
        rlimit none = before;
        none.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        const BytesOutcome read = files_.ReadBytes(Path("a.txt"));
        ::setrlimit(RLIMIT_NOFILE, &before);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.forNow);
        EXPECT_EQ(read.error, std::strerror(EMFILE));
    }
    if (!IsRoot()) {
        fs::permissions(Native("a.txt"), fs::perms::none);
        const BytesOutcome read = files_.ReadBytes(Path("a.txt"));
        fs::permissions(Native("a.txt"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(read.ok);
        EXPECT_FALSE(read.forNow) << "a refused permission stays until someone changes it";
    }
#endif
    // Free again: read whole.
    const BytesOutcome read = files_.ReadBytes(Path("a.txt"));
    EXPECT_TRUE(read.ok);
    EXPECT_FALSE(read.forNow);
    EXPECT_EQ(read.bytes, "game");
}

// Keeps what a streamed read hands over.
class RecordingSink final : public LineSink {
  public:
    // Copies the bytes, so the pieces stay usable after the call, and keeps the calls apart so
    // that the places where the text was split can be checked.
    void Lines(std::string_view bytes) override { pieces.emplace_back(bytes); }
    // Tries the converter it is handed on the single byte E9, which must come back as the two
    // bytes of the same letter in UTF-8. The sample stays empty if the call never comes.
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
    // Gives exactly `size` bytes and then the tail: as many 10-byte lines as fit, then a rest of
    // 'x'. For 262143 that is 26214 lines, or 262140 bytes, and three 'x', so a tail of "\r\n"
    // puts the CR last within the first 2^18 bytes and the LF just beyond.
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
    // "cr_at_edge.txt" has a lone CR as the last byte before the edge, which can be told from half
    // a CR LF only by the byte after it. "lf_after_edge.txt" fills the 2^18 bytes with no break at
    // their end. In "long_line.txt" the byte that is not UTF-8 comes after 786,435 others, so it
    // turns up far behind the start of its line.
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
            // Stops the test here because back() below needs at least one byte.
            ASSERT_FALSE(piece.empty());
            // The last piece is exempt, since a file may end without a line break.
            if (i + 1 == sink.pieces.size()) continue;
            // A piece ends at a break, and a CR is never parted from the LF after it.
            const char last = piece.back();
            EXPECT_TRUE(last == '\n' || last == '\r') << i;
            // A split inside CR LF would look like two line breaks to a sink that treats its
            // pieces one by one.
            if (last == '\r') {
                EXPECT_NE(sink.pieces[i + 1].front(), '\n') << i;
            }
        }
        // The pieces put together must be the raw bytes of the file, also where it is not UTF-8:
        // decoding is left to the sink, with the converter from NotUtf8.
        EXPECT_TRUE(joined == c.bytes);
        // One call for the file, however many pieces it comes in, and none for valid UTF-8.
        EXPECT_EQ(sink.notUtf8Calls, c.utf8 ? 0 : 1);
        if (!c.utf8) {
            EXPECT_EQ(sink.decodedSample, "\xc3\xa9");
        }
    }
}

// While the program reads a statistics file, the game may write it again or remove it: the
// read never stands in the way, and goes on with what it had opened. (Windows renames nothing
// over a file that is open, whoever holds it, so there the game writes in place.)
TEST_F(LocalFileSystemTest, AFileBeingReadCanBeWrittenAgainOrRemovedMeanwhile) {
    class Meddling final : public LineSink {
      public:
        explicit Meddling(std::function<void()> act) : act_(std::move(act)) {}
        void Lines(std::string_view bytes) override {
            // The act runs on the first piece, while the stream still has the file open. An empty
            // `read` can stand for "first call" because pieces are not empty.
            if (read.empty()) act_();
            read += bytes;
        }
        // Both texts are ASCII, so there is nothing to convert.
        void NotUtf8(std::string (&)(std::string_view)) override {}
        std::string read;

      private:
        std::function<void()> act_;
    };
    const std::string first = "Player Name: Ann\r\nSCOUT: 1\r\n";
    const std::string second = "Player Name: Bo\r\nSCOUT: 2\r\n";
    const fs::path file = dir_ / "Game_End_Stats.txt";
    struct Case {
        const char* what;
        std::function<void(std::error_code&)> meddle;
        bool left;  // a file is there afterwards, with the second bytes
    };
    std::vector<Case> cases = {
        {"written again in place",
         [&](std::error_code& ec) {
             // Truncating changes the very file that is being read, where the renaming case below
             // puts another file under its name. The flush brings a failed write to light before
             // the stream is destroyed.
             std::ofstream out(file, std::ios::binary | std::ios::trunc);
             out << second;
             if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
         },
         true},
        {"removed", [&](std::error_code& ec) { fs::remove(file, ec); }, false},
    };
#ifndef _WIN32
    // On POSIX the open file lives on without its name after the rename, so the reader keeps the
    // old bytes while new opens find the second ones.
    cases.push_back({"replaced by a new file renamed over it",
                     [&](std::error_code& ec) {
                         Write("Game_End_Stats.new", second);
                         fs::rename(dir_ / "Game_End_Stats.new", file, ec);
                     },
                     true});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since the case before may have removed the file or changed
        // its bytes.
        Write("Game_End_Stats.txt", first);
        // Starts as an error and is cleared only when the act runs, so a sink that gets no piece
        // at all fails the check below instead of passing unnoticed.
        std::error_code meddled = std::make_error_code(std::errc::interrupted);
        Meddling sink([&] {
            meddled.clear();
            c.meddle(meddled);
        });
        const StreamOutcome out = files_.StreamLines(Path("Game_End_Stats.txt"), sink);
        EXPECT_FALSE(meddled) << meddled.message();
        EXPECT_TRUE(out.ok) << out.error;
        // After a rewrite in place, what is read later may come from either text. The check
        // therefore stops after 12 bytes, "Player Name:", with which both begin.
        EXPECT_EQ(sink.read.substr(0, 12), first.substr(0, 12));
        EXPECT_EQ(fs::exists(file), c.left);
        if (c.left) {
            EXPECT_EQ(files_.ReadText(Path("Game_End_Stats.txt")).text, second);
        }
    }
}

TEST_F(LocalFileSystemTest, StreamLinesFailsCleanlyOnWhatCannotBeRead) {
    fs::create_directory(dir_ / "folder");
    Write("a.txt", "x");
    for (const std::string& name : {Path("folder"), Path("missing.txt"), std::string(),
                                    Path("a.txt") + std::string("\0", 1)}) {
        // A fresh sink for each name: a failed open must hand over no piece, not even an empty
        // one.
        RecordingSink sink;
        const StreamOutcome out = files_.StreamLines(name, sink);
        EXPECT_FALSE(out.ok) << name;
        EXPECT_TRUE(sink.pieces.empty()) << name;
        EXPECT_FALSE(out.error.empty()) << name;
    }
}

// Names beyond ASCII: one that Windows-1252 holds, one that it turns into another name
// ("Lukasz"), one it cannot hold at all, and one beyond the first plane of UTF-16.
struct ForeignName {
    std::string utf8;
    // Used on Windows, where the file is made under this name. The last one takes a surrogate pair
    // there, one character in two units.
    std::wstring wide;  // the same name as Windows keeps it
};

TEST_F(LocalFileSystemTest, NamesBeyondAsciiAreFoundListedReadAndSaved) {
    const ForeignName names[] = {
        {"Andr\xc3\xa9_DIED_STATS.txt", L"Andr\u00e9_DIED_STATS.txt"},
        {"\xc5\x81ukasz_DIED_STATS.txt", L"\u0141ukasz_DIED_STATS.txt"},
        {"\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9_DIED_STATS.txt",
         L"\u0414\u043c\u0438\u0442\u0440\u0438\u0439_DIED_STATS.txt"},
        {"\xf0\x9f\x9a\x80_DIED_STATS.txt", L"\U0001F680_DIED_STATS.txt"},
    };
    for (const ForeignName& n : names) {
        SCOPED_TRACE(n.utf8);
        // The file is made under the system's own name for it, not through a conversion of the
        // program's.
#ifdef _WIN32
        const fs::path own = dir_ / n.wide;
#else
        // On POSIX a path takes a narrow string byte for byte, so no conversion is involved.
        const fs::path own = dir_ / n.utf8;
#endif
        const std::string bytes = "Player Name: " + n.utf8 + "\r\n";
        // The unnamed stream is closed at the end of this statement, so the line is in the file
        // before the calls below.
        std::ofstream(own, std::ios::binary) << bytes;

        EXPECT_TRUE(files_.Exists(Path(n.utf8)));
        // The list has one entry because each round removes its file at the end.
        EXPECT_EQ(files_.ListTxt(Utf8(dir_)), std::vector<std::string>{n.utf8});
        const ReadOutcome read = files_.ReadText(Path(n.utf8));
        EXPECT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.text, bytes);
        RecordingSink sink;
        const StreamOutcome streamed = files_.StreamLines(Path(n.utf8), sink);
        EXPECT_TRUE(streamed.ok) << streamed.error;
        EXPECT_EQ(sink.pieces, std::vector<std::string>{bytes});

        // A save replaces that same file.
        const WriteOutcome write = WriteLines(files_, Path(n.utf8), {"PATH: x"});
        EXPECT_TRUE(write.ok) << write.error;
        // Read back under the system's own name. A save under a garbled name would leave the old
        // line here and a second entry in the folder.
        std::ifstream in(own, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PATH: x\r\n");
        EXPECT_EQ(Entries(), std::set<std::string>{n.utf8});
        // Windows does not delete a file that this stream still holds open.
        in.close();
        fs::remove(own);
    }
}

TEST_F(LocalFileSystemTest, WriteLinesEndsEveryLineWithCrLf) {
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    };
    // No lines give an empty file, while one empty line gives a lone "\r\n". The rows overwrite
    // the same file, so the second also shows that an empty save clears what the first one wrote.
    const Case cases[] = {
        {{"PATH: C:\\Sierra\\HomeWorld\\", "MAP: Talas", "MAP:  1660"},
         "PATH: C:\\Sierra\\HomeWorld\\\r\nMAP: Talas\r\nMAP:  1660\r\n"},
        {{}, ""},
        {{""}, "\r\n"},
        {{"MAP: Andr\xc3\xa9"}, "MAP: Andr\xc3\xa9\r\n"},  // UTF-8 as it is
    };
    for (const Case& c : cases) {
        const WriteOutcome write = WriteLines(files_, Path("TolvanV.ini"), c.lines);
        EXPECT_TRUE(write.ok) << write.error;
        EXPECT_EQ(Bytes("TolvanV.ini"), c.bytes);
        EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"}) << "a temporary file is left";
    }
}

TEST_F(LocalFileSystemTest, WriteLinesReplacesALongerFileWhole) {
    // The new content is 9 bytes long; written over the old file without cutting it, it would
    // leave 9991 'x' behind.
    Write("TolvanV.ini", std::string(10000, 'x'));
    ASSERT_TRUE(WriteLines(files_, Path("TolvanV.ini"), {"PATH: a"}).ok);
    EXPECT_EQ(Bytes("TolvanV.ini"), "PATH: a\r\n");
}

TEST_F(LocalFileSystemTest, WriteBytesWritesTheBytesAsTheyAreAndReplacesAnOldFile) {
    // The literal is split because 'b' is a hex digit and would be read as part of the escape
    // before it.
    const std::string name =
        "t\xc3\xa4"
        "ble.csv";
    // Holds a lone LF, a CR LF, a NUL and a byte that is not UTF-8, none of which may be changed.
    // The length of 12 is given because the literal would otherwise end at the NUL, after 9 bytes.
    const std::string bytes("a,\"b\nc\"\r\n\0\xff\n", 12);
    const WriteOutcome first = files_.WriteBytes(Path(name), bytes);
    EXPECT_TRUE(first.ok) << first.error;
    EXPECT_EQ(Bytes(name), bytes);
    const WriteOutcome second = files_.WriteBytes(Path(name), "short\n");
    EXPECT_TRUE(second.ok) << second.error;
    EXPECT_EQ(Bytes(name), "short\n");
    // An empty content must leave an empty file, not the old one and not a missing one.
    const WriteOutcome empty = files_.WriteBytes(Path(name), "");
    EXPECT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(Bytes(name), "");
    EXPECT_EQ(Entries(), std::set<std::string>{name}) << "a temporary file is left";
}

#ifndef _WIN32
TEST_F(LocalFileSystemTest, WriteBytesKeepsALinkAndThePermissionsOfTheFileItReplaces) {
    fs::create_directory(dir_ / "real");
    Write("real/TolvanV.ini", "PATH: old\r\n");
    // Readable and writable by the owner alone, so the rights of a newly made file, usually wider,
    // would show up in the comparison below.
    fs::permissions(dir_ / "real/TolvanV.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(dir_ / "real/TolvanV.ini", dir_ / "TolvanV.ini");
    const WriteOutcome write = files_.WriteBytes(Path("TolvanV.ini"), "PATH: new\r\n");
    EXPECT_TRUE(write.ok) << write.error;
    // A rename onto the link's own name would put a plain file in its place and leave the real
    // file old, so the save has to go to the link's target.
    EXPECT_TRUE(fs::is_symlink(dir_ / "TolvanV.ini"));
    EXPECT_EQ(Bytes("real/TolvanV.ini"), "PATH: new\r\n");
    EXPECT_EQ(fs::status(dir_ / "real/TolvanV.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Entries(), (std::set<std::string>{"TolvanV.ini", "real"}));
    // Entries() does not look into "real", where a temporary file beside the link's target would
    // be left, so that folder is counted by itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);
}
#endif

// Both ways of writing, for the failures: each must leave an old file as it was and nothing
// beside it.
struct Writer {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    WriteOutcome (*write)(const LocalFileSystem& files, const std::string& name,
                          const std::string& content);
};

// Both results begin with "PATH: new\r\n", but WriteLines ends `content` with a further line
// break. With an empty `content` it writes 13 bytes, WriteBytes 11.
const Writer kWriters[] = {
    {"WriteLines",
     [](const LocalFileSystem& files, const std::string& name, const std::string& content) {
         return WriteLines(files, name, {"PATH: new", content});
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
        // An empty folder also shows that the missing one was not created on the way.
        EXPECT_EQ(Entries(), std::set<std::string>{});
    }
}

TEST_F(LocalFileSystemTest, FailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    // A folder of that name cannot be replaced by a file: the rename fails at the last step.
    fs::create_directory(dir_ / "TolvanV.ini");
    // A file inside shows whether a failed save emptied or replaced the folder.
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

// Two moves onto one free name at the same moment, again and again: one of them goes through
// and the other fails, leaving its file as it was. A look at the name before the rename would
// now and then let both through, the second replacing the first one's file.
TEST_F(LocalFileSystemTest, OfTwoMovesOntoOneFreeNameOneGoesThrough) {
    const std::string target = Path("history.sqlite");
    const std::string sources[] = {"first", "second"};
    for (int round = 0; round < 200; ++round) {
        for (const std::string& source : sources) Write(source, source);
        std::atomic<int> ready{0};
        WriteOutcome moved[2];
        const auto move = [&](int i) {
            // Both start together, as near as the two threads can.
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            moved[i] = files_.MoveFile(Path(sources[i]), target);
        };
        std::thread first(move, 0);
        std::thread second(move, 1);
        first.join();
        second.join();
        ASSERT_NE(moved[0].ok, moved[1].ok)
            << "round " << round << ": " << moved[0].error << " / " << moved[1].error;
        const int winner = moved[0].ok ? 0 : 1;
        const std::string& loser = sources[1 - winner];
        ASSERT_EQ(moved[1 - winner].error, target + " is there already");
        ASSERT_EQ(Bytes("history.sqlite"), sources[winner]);
        ASSERT_EQ(Bytes(loser), loser);
        ASSERT_EQ(Entries(), (std::set<std::string>{"history.sqlite", loser}));
        fs::remove(Native("history.sqlite"));
        fs::remove(Native(loser));
    }
}

TEST_F(LocalFileSystemTest, RejectedNameWritesNothing) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        // Cut at the NUL, the first two would be the usable names "TolvanV.ini" and "x", and the
        // save would go through.
        for (const std::string& name : {Path("TolvanV.ini") + std::string("\0.bak", 5),
                                        std::string("x\0.csv", 6), std::string()}) {
            const WriteOutcome write = writer.write(files_, name, "");
            EXPECT_FALSE(write.ok);
            EXPECT_FALSE(write.error.empty());
            EXPECT_EQ(Entries(), std::set<std::string>{});
        }
        // The folder itself is no file name.
        const WriteOutcome write = writer.write(files_, Utf8(dir_) + PathSeparator(), "");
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
        // Lowers the soft limit alone; the hard limit stays, so the old value can be set again
        // without privileges. The 100,000 bytes written below go well past 4096, so the write
        // fails partway.
        small.rlim_cur = 4096;
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error instead, so this has to come before the limit is lowered.
        auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const WriteOutcome write =
            writer.write(files_, Path("TolvanV.ini"), std::string(100000, 'm'));
        ::setrlimit(RLIMIT_FSIZE, &before);
        // Put back after the limit, so that the signal is not live while the small limit still
        // holds. The checks follow both, as the limit would bind anything else the process writes.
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
        // Reading and searching stay allowed, but no entry can be added or renamed. The old file
        // itself remains writable, so the test also rules out a save that falls back to writing
        // into it.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        const WriteOutcome write = writer.write(files_, Path("TolvanV.ini"), "");
        // Given back before the checks, so that the next round and TearDown find a usable folder.
        fs::permissions(dir_, fs::perms::owner_all);
        EXPECT_FALSE(write.ok);
        EXPECT_EQ(Bytes("TolvanV.ini"), "PATH: old\r\n");
        EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"});
    }
}
#else
// On Windows a file that another program holds open, without letting it be deleted, cannot
// be replaced: the save fails and the old file stays, read-only or not, with nothing beside
// it. Once it is let go, the save goes through over it.
TEST_F(LocalFileSystemTest, SaveOverAFileAnotherProgramHoldsKeepsTheOldFile) {
    // A Windows file is read-only as a whole, so the three write bits are taken away and given
    // back together.
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const Writer& writer : kWriters) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(writer.what) + (readOnly ? ", read-only" : ""));
            Write("TolvanV.ini", "PATH: old\r\n");
            // Done after Write, which could not open a read-only file.
            if (readOnly) fs::permissions(Native("TolvanV.ini"), kWrite, fs::perm_options::remove);
            {
                // Reading stays shared so that Bytes() works during the hold. Deleting is not
                // shared, and that is what blocks the replacement.
                const HeldFile held(Native("TolvanV.ini"), FILE_SHARE_READ | FILE_SHARE_WRITE);
                ASSERT_TRUE(held.IsOpen());
                const WriteOutcome write = writer.write(files_, Path("TolvanV.ini"), "");
                EXPECT_FALSE(write.ok);
                EXPECT_FALSE(write.error.empty());
                EXPECT_EQ(Bytes("TolvanV.ini"), "PATH: old\r\n");
                EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"});
            }
            // The hold ended with the block above. Taking the mark off as well means that the
            // second save meets an ordinary file.
            fs::permissions(Native("TolvanV.ini"), kWrite, fs::perm_options::add);
            const WriteOutcome write = writer.write(files_, Path("TolvanV.ini"), "");
            EXPECT_TRUE(write.ok) << write.error;
            // Compares the beginning alone because the two writers end an empty `content`
            // differently.
            EXPECT_TRUE(Bytes("TolvanV.ini").starts_with("PATH: new\r\n"));
            EXPECT_EQ(Entries(), std::set<std::string>{"TolvanV.ini"});
        }
    }
}
#endif

TEST(AbsoluteFileName, JoinsARelativeNameToTheWorkingDirectory) {
    const std::string working = Utf8(fs::current_path());
    const std::string sep(1, PathSeparator());
    struct Case {
        std::string name;
        std::string absolute;
    };
    // None of these files has to exist. Dots are resolved, so "./hw/../x.txt" loses its detour,
    // and forward slashes become the platform's separator. An empty name and one with a NUL come
    // back unchanged instead of being joined to the working directory.
    std::vector<Case> cases = {
        {"x.txt", working + sep + "x.txt"},
        {"hw/Game_End_Stats.txt", working + sep + "hw" + sep + "Game_End_Stats.txt"},
        {"R\xc3\xa9my.txt", working + sep + "R\xc3\xa9my.txt"},
        {"./hw/../x.txt", working + sep + "x.txt"},
        {"", ""},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
#ifdef _WIN32
    // The root of the working directory's drive, a drive of its own, and either separator.
    const std::string drive = working.substr(0, 2);
    // The one result expected for three spellings below: itself, with forward slashes, and with
    // "." and ".." steps.
    const std::string game = "C:\\Sierra\\HomeWorld\\Game_End_Stats.txt";
    // Rooted but without a drive, so just the drive comes from the working directory: from
    // D:\build the name becomes D:\hw\Game_End_Stats.txt.
    cases.push_back({"\\hw\\Game_End_Stats.txt", drive + "\\hw\\Game_End_Stats.txt"});
    cases.push_back({"/hw/Game_End_Stats.txt", drive + "\\hw\\Game_End_Stats.txt"});
    cases.push_back({game, game});
    cases.push_back({"C:/Sierra/HomeWorld/Game_End_Stats.txt", game});
    cases.push_back({"C:\\Sierra\\.\\Old\\..\\HomeWorld\\Game_End_Stats.txt", game});
#else
    cases.push_back({"/srv/hw/Game_End_Stats.txt", "/srv/hw/Game_End_Stats.txt"});
#endif
    for (const Case& c : cases) EXPECT_EQ(AbsoluteFileName(c.name), c.absolute) << c.name;
}

#ifndef _WIN32
TEST(AbsoluteFileName, ALinkedFileKeepsItsOwnNameAndFolder) {
    // The scratch folder may itself be reached through a link. Links in the folder part get
    // resolved, so the expected names have to start from a root free of them.
    const fs::path root = fs::canonical(test_support::MakeScratchFolder("tolvan-absolute"));
    fs::create_directories(root / "real");
    std::ofstream(root / "real" / "Game_End_Stats.txt") << "Player Name: Kit\r\n";
    fs::create_directory_symlink(root / "real", root / "folder-link");
    fs::create_symlink(root / "real" / "Game_End_Stats.txt", root / "Kit_DIED_STATS.txt");
    // The last part of the name is not followed, so the link keeps its own name instead of taking
    // that of "Game_End_Stats.txt". In the second call the link is in the folder part and does
    // become "real".
    const std::string linkedFile = AbsoluteFileName((root / "Kit_DIED_STATS.txt").string());
    const std::string inLinkedFolder =
        AbsoluteFileName((root / "folder-link" / "Game_End_Stats.txt").string());
    // The names are worked out before this, while the links are there to resolve; the checks below
    // need nothing but the strings.
    fs::remove_all(root);
    EXPECT_EQ(linkedFile, (root / "Kit_DIED_STATS.txt").string());
    EXPECT_EQ(inLinkedFolder, (root / "real" / "Game_End_Stats.txt").string());
}
#endif

}  // namespace
}  // namespace tolvan::platform
