// What every FileSystem and HistoryFiles promises, checked on the local file system in a
// scratch folder and on the tests' file system in memory alike, so that the fake the other
// tests lean on answers as the real one does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/history_files.h"
#include "platform/local_file_system.h"
#include "platform/path_rules.h"
#include "support/fake_file_system.h"
#include "support/scratch_folder.h"
#include "support/whole_file.h"

namespace tolvan::platform {
namespace {

namespace fs = std::filesystem;

// The local file system; files are put straight on disk.
class LocalFiles {
  public:
    // Files and History hand out the same object through its two interfaces, so a file written
    // through one can be checked through the other.
    [[nodiscard]] const FileSystem& Files() const { return files_; }
    [[nodiscard]] const HistoryFiles& History() const { return files_; }
    // The folder without and with its separator, as the program keeps it.
    [[nodiscard]] std::string Root() const { return scratch_.Path().string(); }
    [[nodiscard]] std::string Folder() const { return Root() + PathSeparator(); }
    // What joins a folder to a name in the names a walk gives.
    [[nodiscard]] static char Separator() { return PathSeparator(); }
    void Put(const std::string& name, const std::string& bytes) const {
        test_support::WriteWhole(scratch_.Path() / name, bytes);
    }
    // A folder `name` holding `inner`.
    void PutFolder(const std::string& name, const std::string& inner) const {
        // create_directory makes one level only, so a nested name such as "sub/deeper" needs "sub"
        // to be put first.
        fs::create_directory(scratch_.Path() / name);
        Put(name + "/" + inner, "x");
    }

  private:
    test_support::ScratchFolder scratch_{"tolvan-contract"};
    LocalFileSystem files_;
};

// The file system in memory; a folder is there when it was made or holds a file.
class MemoryFiles {
  public:
    [[nodiscard]] const FileSystem& Files() const { return files_; }
    [[nodiscard]] const HistoryFiles& History() const { return files_; }
    [[nodiscard]] std::string Root() const { return "/games/hw"; }
    [[nodiscard]] std::string Folder() const { return Root() + "/"; }
    [[nodiscard]] static char Separator() { return '/'; }
    // Const like its twin in LocalFiles, so that a test can use either world the same way; this
    // relies on the fake's files being changeable through a const object.
    void Put(const std::string& name, const std::string& bytes) const {
        files_.files[Folder() + name] = bytes;
    }
    // No folder is recorded here: it comes into being through the path of the file inside it.
    void PutFolder(const std::string& name, const std::string& inner) const {
        Put(name + "/" + inner, "x");
    }

  private:
    test_support::FakeFileSystem files_;
};

// The pieces StreamLines hands over, joined.
class Joined final : public LineSink {
  public:
    // Pieces are appended in the order they come, so the result does not depend on where the
    // reader cut the file.
    void Lines(std::string_view bytes) override { text.append(bytes); }
    // The conversion function handed over is not called; the flag records only that the reader
    // found bytes that are no UTF-8.
    void NotUtf8(std::string (&)(std::string_view)) override { notUtf8 = true; }
    std::string text;
    bool notUtf8 = false;
};

// The names a walk hands over, in order, up to `stopAfter` of them.
class Walked final : public TreeSink {
  public:
    // The default of 1000 is far above the handful of files put here, so such a walk runs to its
    // end.
    explicit Walked(std::size_t stopAfter = 1000) : stopAfter_(stopAfter) {}
    bool File(const std::string& name) override {
        files.push_back(name);
        // The name is kept before the count is compared: with stopAfter 2 the first call gives 1 <
        // 2 and goes on, the second gives 2 < 2, false, and ends the walk with two names held.
        return files.size() < stopAfter_;
    }
    void Unreadable(std::string what) override { unreadable.push_back(std::move(what)); }
    std::vector<std::string> files;
    std::vector<std::string> unreadable;

  private:
    std::size_t stopAfter_;
};

template <typename World>
class FileSystemContract : public testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty world and
    // may reuse the same file names.
    World world_;
};

using Worlds = testing::Types<LocalFiles, MemoryFiles>;
class WorldNames {
  public:
    template <typename World>
    static std::string GetName(int) {
        // A further type added to Worlds needs its own branch here, or its tests would also be
        // reported as "Memory".
        return std::is_same_v<World, LocalFiles> ? "Local" : "Memory";
    }
};
TYPED_TEST_SUITE(FileSystemContract, Worlds, WorldNames);

TYPED_TEST(FileSystemContract, ListTxtTakesTheTxtNamesInAnyCaseAndNothingElse) {
    // The base class depends on the template parameter, so its member is found only through
    // this->.
    auto& world = this->world_;
    // ".txt" alone counts as a match, although std::filesystem sees no extension in that name; the
    // rule is about how the name ends. "notes.txt.bak" has the ending in the middle, "txt" lacks
    // the dot and "list.tx" is one letter short.
    for (const char* name : {"Game_End_Stats.txt", "Ann_DIED_STATS.TXT", "mixed.Txt", ".txt",
                             "notes.txt.bak", "readme.md", "txt", "list.tx"}) {
        world.Put(name, "x");
    }
    world.PutFolder("sub.txt", "inner.txt");  // a folder, even one named so, is no file
    std::vector<std::string> names = world.Files().ListTxt(world.Folder());
    // The listing promises no order, so the names are sorted before they are compared; by bytes
    // the dot comes before capitals and capitals before small letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".txt", "Ann_DIED_STATS.TXT", "Game_End_Stats.txt",
                                               "mixed.Txt"}));
}

TYPED_TEST(FileSystemContract, ListTxtOfAFolderWithoutFilesIsEmpty) {
    auto& world = this->world_;
    EXPECT_TRUE(world.Files().ListTxt(world.Folder()).empty());
    world.PutFolder("deeper", "game.txt");
    // The folder now holds a .txt file one level down, and the listing must not descend to it.
    EXPECT_TRUE(world.Files().ListTxt(world.Folder()).empty());
}

TYPED_TEST(FileSystemContract, ExistsOnlyForFiles) {
    auto& world = this->world_;
    world.Put("Game_End_Stats.txt", "x");
    world.PutFolder("sub", "inner.txt");
    const FileSystem& files = world.Files();
    EXPECT_TRUE(files.Exists(world.Folder() + "Game_End_Stats.txt"));
    EXPECT_TRUE(files.Exists(world.Folder() + "sub/inner.txt"));
    EXPECT_FALSE(files.Exists(world.Folder() + "missing.txt"));
    EXPECT_FALSE(files.Exists(world.Folder() + "sub"));
    // An empty path is no file, and must not be taken for the current folder.
    EXPECT_FALSE(files.Exists(""));
}

TYPED_TEST(FileSystemContract, ReadTextGivesTheWholeTextOrSaysWhyNot) {
    auto& world = this->world_;
    // The text holds a two-byte character, CR LF line ends, an empty line and a last line without
    // an end; a reader that tidied any of these would fail the comparison.
    const std::string text = "Player Name: R\xc3\xa9my\r\nRU's Started: 3000\r\n\r\nlast";
    world.Put("game.txt", text);
    const ReadOutcome read = world.Files().ReadText(world.Folder() + "game.txt");
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, text);

    const ReadOutcome missing = world.Files().ReadText(world.Folder() + "missing.txt");
    EXPECT_FALSE(missing.ok);
    // A failed read leaves the text empty, so the reason is found only in error.
    EXPECT_EQ(missing.text, "");
    EXPECT_FALSE(missing.error.empty());
}

TYPED_TEST(FileSystemContract, StreamLinesHandsOverWhatReadTextGives) {
    auto& world = this->world_;
    // CR LF, LF and a lone CR stand in one text: the sink must get the line ends untouched,
    // whichever of them the reader cuts at.
    const std::string text = "Player Name: Ann\r\nRU's Started: 3000\nCR only\rlast";
    world.Put("game.txt", text);
    Joined joined;
    const StreamOutcome streamed = world.Files().StreamLines(world.Folder() + "game.txt", joined);
    EXPECT_TRUE(streamed.ok) << streamed.error;
    EXPECT_EQ(joined.text, text);
    EXPECT_FALSE(joined.notUtf8);

    Joined none;
    const StreamOutcome missing = world.Files().StreamLines(world.Folder() + "missing.txt", none);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_EQ(none.text, "");
}

TYPED_TEST(FileSystemContract, WriteBytesMakesOrReplacesTheFileWhole) {
    auto& world = this->world_;
    const FileSystem& files = world.Files();
    const std::string name = world.Folder() + "TolvanV.ini";
    // This text is 43 bytes long and the next one 9, so a write that did not cut the old file
    // short would leave a visible tail.
    ASSERT_TRUE(files.WriteBytes(name, "PATH: C:\\a long folder\\\r\nMAP: Talas: 1660\r\n").ok);
    EXPECT_TRUE(files.Exists(name));
    ASSERT_TRUE(WriteLines(files, name, {"PATH: b"}).ok);
    // WriteLines ends the line with CR LF on either file system, whatever the platform's own line
    // end is.
    EXPECT_EQ(files.ReadText(name).text, "PATH: b\r\n");
    ASSERT_TRUE(files.WriteBytes(name, "").ok);
    const ReadOutcome empty = files.ReadText(name);
    // An empty file reads as a success with empty text; only ok tells it from a missing one.
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.text, "");
    // Written files are listed like any other.
    ASSERT_TRUE(files.WriteBytes(world.Folder() + "saved.TXT", "x").ok);
    // TolvanV.ini was written to the same folder but is not listed, as its ending does not match.
    EXPECT_EQ(files.ListTxt(world.Folder()), std::vector<std::string>{"saved.TXT"});
}

TYPED_TEST(FileSystemContract, IsFolderOnlyForFolders) {
    auto& world = this->world_;
    world.Put("Game_End_Stats.txt", "x");
    world.PutFolder("sub", "inner.txt");
    const HistoryFiles& files = world.History();
    EXPECT_TRUE(files.IsFolder(world.Root()));
    EXPECT_TRUE(files.IsFolder(world.Folder() + "sub"));
    EXPECT_FALSE(files.IsFolder(world.Folder() + "Game_End_Stats.txt"));
    EXPECT_FALSE(files.IsFolder(world.Folder() + "missing"));
    EXPECT_FALSE(files.IsFolder(""));
    // HistoryFiles has an Exists of its own to answer for, and it must agree with the one
    // FileSystem is held to above.
    EXPECT_TRUE(files.Exists(world.Folder() + "Game_End_Stats.txt"));
    EXPECT_FALSE(files.Exists(world.Folder() + "sub"));
}

TYPED_TEST(FileSystemContract, ReadBytesGivesTheFileAsItIs) {
    auto& world = this->world_;
    const std::string bytes = "Player Name: R\xc3\xa9my\r\nRU's Started: 3000\n";
    world.Put("game.txt", bytes);
    const BytesOutcome read = world.History().ReadBytes(world.Folder() + "game.txt");
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(read.refused, Refusal::None);

    const BytesOutcome missing = world.History().ReadBytes(world.Folder() + "missing.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    // A missing file is a failure but not a refusal, so a caller that looked at refused alone
    // would take it for a success.
    EXPECT_EQ(missing.refused, Refusal::None);
}

TYPED_TEST(FileSystemContract, WalkTxtTreeGivesEachFolderInNameOrder) {
    auto& world = this->world_;
    world.Put("b.TXT", "x");
    world.Put("Ann.txt", "x");  // capitals come first, by their bytes
    world.Put("notes.md", "x");
    world.PutFolder("sub", "c.txt");
    world.PutFolder("sub/deeper", "d.txt");
    // This name tells order within a folder from order of whole paths. Within the folder "sub"
    // comes before "sub.txt", so the folder's files are given first; compared as whole paths,
    // "sub.txt" would come before "sub/c.txt", because the dot sorts before the separator.
    world.Put("sub.txt", "x");
    world.PutFolder("z", "e.Txt");
    const std::string sep(1, world.Separator());
    const std::string root = world.Root() + sep;
    Walked walked;
    // The root is passed without a trailing separator, and the walk has to put one between it and
    // each name.
    world.History().WalkTxtTree(world.Root(), walked);
    EXPECT_EQ(walked.files, (std::vector<std::string>{
                                root + "Ann.txt",
                                root + "b.TXT",
                                root + "sub" + sep + "c.txt",
                                root + "sub" + sep + "deeper" + sep + "d.txt",
                                root + "sub.txt",
                                root + "z" + sep + "e.Txt",
                            }));
    EXPECT_TRUE(walked.unreadable.empty());

    // The sink's false ends the walk there.
    Walked two(2);
    world.History().WalkTxtTree(world.Root(), two);
    // The second name is still delivered, since the sink answers false only after taking it.
    EXPECT_EQ(two.files.size(), 2U);

    Walked none;
    world.History().WalkTxtTree(world.Folder() + "missing", none);
    EXPECT_TRUE(none.files.empty());
    // A root that cannot be walked is reported once through Unreadable, which is how the caller
    // tells it from a folder without .txt files.
    EXPECT_EQ(none.unreadable.size(), 1U);
}

TYPED_TEST(FileSystemContract, CreateFoldersMakesTheMissingFoldersAbove) {
    auto& world = this->world_;
    const HistoryFiles& files = world.History();
    const std::string sep(1, world.Separator());
    // None of the three levels exists yet, so making the last one has to make the two above it.
    const std::string deep = world.Root() + sep + "a" + sep + "b" + sep + "c";
    const WriteOutcome made = files.CreateFolders(deep);
    EXPECT_TRUE(made.ok) << made.error;
    EXPECT_TRUE(files.IsFolder(deep));
    EXPECT_TRUE(files.IsFolder(world.Root() + sep + "a"));
    // Asking for a folder that exists is a success, so callers need not check for it first.
    EXPECT_TRUE(files.CreateFolders(deep).ok);  // already there
}

TYPED_TEST(FileSystemContract, MoveFileRenamesButNeverReplaces) {
    auto& world = this->world_;
    const HistoryFiles& files = world.History();
    world.Put("history.sqlite", "kept");
    world.Put("other.sqlite", "other");
    const std::string from = world.Folder() + "history.sqlite";
    const std::string to = world.Folder() + "history.sqlite.damaged";
    const WriteOutcome moved = files.MoveFile(from, to);
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_FALSE(files.Exists(from));
    // The content is read back under the new name, so the move must carry the bytes and not merely
    // make a file there.
    EXPECT_EQ(files.ReadBytes(to).bytes, "kept");

    // Both files stay as they were.
    const WriteOutcome onto = files.MoveFile(to, world.Folder() + "other.sqlite");
    // A plain POSIX rename would silently replace the file at the target, so an implementation
    // built on one has to refuse this itself.
    EXPECT_FALSE(onto.ok);
    // The wording is part of the contract: both file systems give the full target path followed by
    // the same words, so a change to one must be made in the other.
    EXPECT_EQ(onto.error, world.Folder() + "other.sqlite is there already");
    EXPECT_EQ(files.ReadBytes(world.Folder() + "other.sqlite").bytes, "other");
    EXPECT_EQ(files.ReadBytes(to).bytes, "kept");

    // A missing source is a failure even though the target name is free.
    EXPECT_FALSE(files.MoveFile(world.Folder() + "missing", world.Folder() + "new").ok);
}

TYPED_TEST(FileSystemContract, RemoveFileTakesAFileButNeverAFolder) {
    auto& world = this->world_;
    const HistoryFiles& files = world.History();
    world.Put("history.sqlite.repair-1", "half");
    world.Put("history.sqlite", "kept");
    world.PutFolder("sub", "inner.txt");
    const std::string half = world.Folder() + "history.sqlite.repair-1";
    const WriteOutcome removed = files.RemoveFile(half);
    EXPECT_TRUE(removed.ok) << removed.error;
    EXPECT_FALSE(files.Exists(half));
    EXPECT_EQ(files.ReadBytes(world.Folder() + "history.sqlite").bytes, "kept");

    struct Case {
        std::string name;
        bool folderStays;
    };
    // The first name was removed a moment ago, so removing a file that is not there counts as a
    // failure, where std::filesystem::remove would report no error. The second is a folder and
    // must be refused.
    const Case refused[] = {{half, false}, {world.Folder() + "sub", true}};
    for (const Case& c : refused) {
        const WriteOutcome again = files.RemoveFile(c.name);
        EXPECT_FALSE(again.ok) << c.name;
        EXPECT_FALSE(again.error.empty()) << c.name;
        // The removed file was never a folder, so false is expected for it; for "sub" true shows
        // that the refusal left it standing.
        EXPECT_EQ(files.IsFolder(c.name), c.folderStays) << c.name;
    }
    // The file inside is checked too, as a removal that emptied the folder before failing would
    // have lost it.
    EXPECT_TRUE(files.Exists(world.Folder() + "sub" + world.Separator() + "inner.txt"));
}

}  // namespace
}  // namespace tolvan::platform
