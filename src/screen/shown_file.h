#pragma once

// Which statistics file the main window has on screen: the game folder's file, a file opened
// from another folder, or a game kept in the history; which file is watched for changes; and
// which missing file was reported last, so the window's own re-reads do not report it again.
// The window reads the files and shows the messages; the decisions of what to open, show,
// watch, keep and report are made here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tolvan::screen {

// How a look at the file to show ended.
enum class Look {
    Missing,  // no file of that name
    Refused,  // a file, but none that is read as a statistics file (too large, say)
    Held,     // another program holds it for a moment: the table on screen stays
    Read,     // read, and shown
};

// Who opens the file: the user, or the window by itself (a re-read). While the window is being
// shown, before its first paint, a refused file's message waits for the next re-read.
enum class Opener { User, ReRead, WhileShowing };

// What becomes of a file that could not be shown.
enum class Report {
    None,   // nothing to say: shown, held, or reported already
    Now,    // the message of a missing or refused file
    Later,  // a re-read is asked for, which reports it once the window is up
};

// A game kept in the history, on screen instead of a file.
struct KeptGame {
    std::string name;           // its file's name, without folder
    std::int64_t modified = 0;  // seconds since 1970 UTC
};

class ShownFile {
  public:
    // Whether a file of this full name is there to be read.
    using Found = std::function<bool(const std::string& fullName)>;

    explicit ShownFile(Found found);

    // The game folder (FilePath): a plain prefix of its files' names, as Setup and the
    // settings file set it.
    [[nodiscard]] const std::string& GameFolder() const { return gameFolder_; }
    // The file (CurrentFile), within Folder(), last opened with success, or waited for while
    // another program holds it; empty until then.
    [[nodiscard]] const std::string& File() const { return file_; }
    // The game folder, or the folder of a file from elsewhere while that is on screen.
    [[nodiscard]] const std::string& Folder() const {
        return elsewhere_ ? *elsewhere_ : gameFolder_;
    }
    [[nodiscard]] bool FromElsewhere() const { return elsewhere_.has_value(); }
    // The kept game on screen, when one is.
    [[nodiscard]] const std::optional<KeptGame>& Kept() const { return kept_; }

    // The full name of the file to watch: the file on screen in the game folder, else (before
    // any, or with a file from elsewhere on screen) the game's statistics file there.
    [[nodiscard]] std::string Watched() const;
    // The full name that the next re-read reads, unless the watched file changes first.
    [[nodiscard]] std::string NextRead() const;
    // The name of what is on screen, for the name offered when its table is saved: the kept
    // game's, else File().
    [[nodiscard]] const std::string& ShownName() const;
    // The file on screen, when it is a file and still there (its full name), for keeping once
    // keeping is turned on again; empty otherwise.
    [[nodiscard]] std::string FileToKeep() const;

    // Start-up and Setup: the game folder. The game folder's file replaces a file from
    // elsewhere and a kept game; true when a kept game left the screen, so the file is read
    // again at once.
    bool SetGameFolder(std::string folder);
    // The user acted (Refresh, Setup, File, a view button, opened a file by hand): a missing
    // file is reported again.
    void UserActed();
    // Refresh: the user acted, and the file to open again; the game's statistics file before
    // any other.
    [[nodiscard]] std::string Refresh();
    // A file of the game folder is opened (the file chooser): a file from elsewhere leaves.
    void BackToGameFolder();
    // A file opened by hand (the command line, File > Open, a drop), split into its folder
    // (ending with the separator) and its name: the user acted, and it is the file to show.
    // Another folder than the game folder stays "elsewhere"; the game folder itself stays as it
    // was.
    void OpenByHand(std::string folder, std::string name);
    // A kept game is shown.
    void ShowKept(KeptGame game);
    // The watched file changed on disk: the next re-read reads the game folder's file even
    // over a kept game or a file from elsewhere.
    void WatchedFileChanged();

    // The window's own re-read: the file to open (within Folder()), or none when what is on
    // screen stays: a kept game while the watched file has not changed, or a missing file
    // reported already.
    [[nodiscard]] std::optional<std::string> ReRead();

    // Opening `file` within Folder(): the kept game leaves the screen; its full name.
    [[nodiscard]] std::string Opening(const std::string& file);
    // How opening `file` ended, and whether to report it.
    [[nodiscard]] Report Opened(const std::string& file, Look look, Opener opener);

  private:
    Found found_;
    std::string gameFolder_;
    std::string file_;
    // The folder of a file opened from elsewhere, while it is on screen.
    std::optional<std::string> elsewhere_;
    std::optional<KeptGame> kept_;
    // The full name of the missing (or refused) file last reported. Cleared when that file is
    // read and when the user acts.
    std::string reported_;
    // The watched file changed since the last re-read.
    bool changed_ = false;
};

}  // namespace tolvan::screen
