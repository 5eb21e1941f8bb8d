#pragma once

// "Story": one kept game told from its files. A timeline of the players, their races and
// fates, who fell when and who dealt them the most damage; for each fall and for the end a
// table of what every player held then and the change since the snapshot before, a missing
// snapshot said in its place; and a chart of one figure over the game's time with the falls
// marked. Every table copies and saves as CSV; the chart saves as an image.

#include <QString>
#include <cstdint>
#include <vector>

#include "window_history/history_window.h"

class QLabel;
class QScrollArea;
class QTabWidget;

namespace tolvan::history {
struct Story;
}

namespace tolvan::window {

class GridTable;
class StoryChartPane;

class StoryWindow final : public HistoryWindow {
    Q_OBJECT

  public:
    StoryWindow(HistoryConnection& history, Asker& asker, QWidget* parent = nullptr);
    ~StoryWindow() override;

    static constexpr const char* kSettingsKey = "StoryWindow";

    // Tells the story of the game that the kept file `id` belongs to: an end file, one of its
    // died files, or a died file of a game in progress.
    void ShowGame(std::int64_t id);
    [[nodiscard]] std::int64_t Game() const { return file_; }

    // The chart, null in a build without charts.
    [[nodiscard]] StoryChartPane* Chart() const { return chart_; }

  private:
    void ReadAgain() override;
    void Fill(const history::Story& story);
    void ShowNothing(const QString& why);
    void SaveTable(const GridTable& table, const QString& name);
    void SaveChartImage();
    void ShowMessage();
    [[nodiscard]] GridTable* NewTable(const QString& name, const QString& fileName);

    QLabel* heading_ = nullptr;
    QLabel* notes_ = nullptr;
    GridTable* timeline_ = nullptr;
    QTabWidget* snapshots_ = nullptr;
    StoryChartPane* chart_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::int64_t file_ = 0;
    std::int64_t game_ = 0;  // the game's end file, or the file itself for a game in progress
    QString readError_;
    QString note_;
};

}  // namespace tolvan::window
