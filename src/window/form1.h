#pragma once

// Form1, the main window: the view buttons, the map selector, the command buttons, the table
// and the file chooser, with the window's state and the order in which its events reach the
// statistics reader, the tables and the settings file.
//
// Its controls, each a member and an object of the same name (Command1_0 for Command1[0]):
//   Command1[0..13]  the view buttons; the index is the view code of the table each shows:
//                    0 "RU", 1 "Damage", then Cap Ships, Corvettes, Fighters and Non-Combat
//                    of the acquired (2-5), killed (6-9) and lost (10-13) ships
//   Label1[0..2]     "Acquired", "Killed", "Lost", at the left of the three button rows
//   Label1[3]        "Select Map for inital ships", over the map selector
//   Combo1           the map selector, holding the map list
//   CmdSetup         Setup: asks for the statistics folder
//   CmdRefresh       Refresh: reads the statistics file again
//   CmdFile          File: shows the file chooser
//   List1            the file chooser, in the table's place while it is shown
//   Grid1            the table
// They stand in the client area, under the menu bar (File, History, Help), which counts as
// part of the window's frame.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_watcher.h"
#include "platform/history_files.h"
#include "platform/toolkit.h"
#include "screen/shown_file.h"
#include "settings/map_list.h"
#include "settings/settings_file.h"
#include "stats/stats_record.h"
#include "tables/table_grid.h"
#include "tables/text_measure.h"
#include "tables/view_code.h"
#include "window/game_history.h"
#include "window/keeper_link.h"
#include "window/re_read_scheduler.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tolvan::window {

class TableChart;
class GameHistory;
class GridView;
struct MainMenu;

// What the window is told of its surroundings at its start.
struct WindowOptions {
    // The history of games; without a file, games are not kept.
    HistoryOptions history;
};

class Form1 final : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window and runs its start-up: the map list, the settings file (created on a
    // first run) and an empty resource table. The file is read once the window is shown.
    Form1(platform::Toolkit& toolkit, const platform::AllFiles& files, WindowOptions options = {},
          QWidget* parent = nullptr);
    ~Form1() override;

    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The window's state, FilePath, CurrentFile and CView, for reading only.
    [[nodiscard]] const std::string& GetFilePath() const { return shown_.GameFolder(); }
    [[nodiscard]] const std::string& GetCurrentFile() const { return shown_.File(); }
    [[nodiscard]] tables::ViewCode GetCView() const { return CView; }

    // Shows the statistics file `mFil` of FilePath, or reports it missing.
    void OpenFile(const std::string& mFil);

    // Opens a statistics file named on the command line, chosen with File > Open or dropped
    // on the window, at once when the window is on screen, else when it is first shown. A
    // file from another folder is shown and kept, and Refresh re-reads it; the game folder
    // (FilePath), the file chooser and the watch stay where they were, until the game's
    // statistics file there changes and is shown. A relative name is taken from the working
    // directory.
    void OpenByHand(const std::string& fileName);

    // Shows a statistics file kept in the history: its bytes, its name (without folder) and
    // its modification time in seconds since 1970 UTC. The tables, the buttons and the map
    // selector work on it as on a file; the caption adds its local time. The window's own
    // re-reads leave it on screen; a change of the watched file, and every way of opening a
    // file, bring the file back.
    void ShowKeptGame(const std::string& bytes, const std::string& fileName, std::int64_t modified);
    // True while a kept game is on screen instead of the file.
    [[nodiscard]] bool ShowsKeptGame() const { return shown_.Kept().has_value(); }

    // The area under the menu bar that holds the controls.
    [[nodiscard]] QWidget* ClientArea() const { return centralWidget(); }
    // The chart window once History > Chart of This Table has opened it; null before, and in
    // a build without charts.
    [[nodiscard]] TableChart* Chart() const { return chart_; }
    // The window's part in the history of games.
    [[nodiscard]] GameHistory& History() const { return *history_; }

    [[nodiscard]] const tables::TableGrid& Table() const { return grid_; }
    [[nodiscard]] const settings::MapList& Maps() const { return maps_; }
    [[nodiscard]] const stats::StatsRecord& Record() const { return record_; }
    [[nodiscard]] const platform::FileWatcher& Watcher() const { return watcher_; }
    // True while a re-read the window asked for by itself has yet to run: queued, or held
    // back until an open box is closed.
    [[nodiscard]] bool ReReadPending() const { return scheduler_.Pending(); }

  signals:
    // A re-read that the window started by itself (shown, restored, uncovered, activated, or
    // the file changed on disk) has run to its end, whatever it found.
    void reReadFinished();

    // The table on show was built anew (a file read, a view or a map chosen).
    void tableRebuilt();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The table on show.
    tables::ViewCode CView = tables::kResourceView;

    std::array<QPushButton*, tables::kViewCount> Command1{};
    std::array<QLabel*, 4> Label1{};
    QPushButton* CmdSetup = nullptr;
    QPushButton* CmdRefresh = nullptr;
    QPushButton* CmdFile = nullptr;
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    GridView* Grid1 = nullptr;

    void BuildControls();
    void BuildMenu();
    void Load();
    void FillGrid(tables::ViewCode view);
    // OpenFile in the folder of the file on screen; a re-read of the window's own does not
    // report again the file last reported.
    void Open(const std::string& mFil, screen::Opener opener = screen::Opener::User);

    void Refresh();
    void Setup();
    void ViewClicked(int index);
    void MapActivated(int index);
    void MapClicked();
    void FileClicked();
    void ListClicked(QListWidgetItem* item);
    void SaveTable();
    void OpenChosenFile();
    void ShowChart();
    void ShowAbout();
    void ImportChosenFolder();
    void KeepingToggled(bool keep);

    // The re-read of the window's own events, once no box is open (scheduler_ runs it).
    void ReRead();

    [[nodiscard]] bool FileFound(const std::string& name) const;
    // The message of a missing file; of a file that is there but is no statistics file, with
    // the reason it was `refused`.
    void ReportMissing(const std::string& mFil, std::string_view refused = {});
    void ShowMessage(const std::string& text, const std::string& title);
    void ShowMessage(const platform::Message& message);
    void UpdateWatch();
    void FitToWindowSize();
    [[nodiscard]] int MenuBarHeight() const;

    platform::Toolkit& toolkit_;
    const platform::AllFiles& files_;
    tables::TextMeasure measure_;

    stats::StatsRecord record_;
    tables::TableGrid grid_;
    settings::MapList maps_;
    platform::FileWatcher watcher_;
    WindowOptions options_;
    std::unique_ptr<MainMenu> menu_;
    TableChart* chart_ = nullptr;
    std::unique_ptr<GameHistory> history_;
    KeeperLink keeper_;
    ReReadScheduler scheduler_;
    bool iconSet_ = false;
    // Which file is on screen, and what is watched, kept and reported.
    screen::ShownFile shown_;

    // Writes the settings file after start-up; set by start-up.
    std::optional<settings::SettingsSaver> saver_;
    // The folder as the settings file holds it: as Setup's answer was typed (FilePath has a
    // separator at its end).
    std::string savedPath_;
    // While the window is being shown: a file to report waits for the next re-read.
    bool holdReports_ = false;
    // Tries the file again shortly after another program held it.
    QTimer heldRetry_;
    bool exposeWatched_ = false;
};

}  // namespace tolvan::window
