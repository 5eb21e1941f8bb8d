#pragma once

// The charts, drawn with Qt Charts: "Chart", the main window's table on show as bars, the
// chosen players game by game below the list of "Players", and a game's story over its time. The
// windows reach them only here. A build without Qt Charts (TOLVAN_CHARTS=OFF) has no charts: its
// makers give null, and the windows leave out the chart window, its menu entry and the players'
// chart pane.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "history/history_types.h"
#include "tables/table_grid.h"

namespace tolvan::platform {
class FileSystem;
class Toolkit;
}  // namespace tolvan::platform

namespace tolvan::window {

// Whether this build draws charts.
[[nodiscard]] bool ChartsDrawn();

// A top-level window that charts each table it is handed.
class TableChart : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
    virtual void ShowTable(const tables::TableGrid& grid) = 0;
};

// The pane that charts the chosen players over the kept games, with its list of figures.
class PlayersChartPane : public QWidget {
    Q_OBJECT

  public:
    // More lines than this would be too many to tell apart.
    static constexpr int kMostPlayers = 12;

    using QWidget::QWidget;
    // Charts these players (at most kMostPlayers of them) out of `chosen` chosen ones.
    virtual void Show(std::vector<history::PlayerSeries> players, int chosen) = 0;
    // Nothing to chart; `why` takes the chart's place.
    virtual void ShowNothing(const QString& why) = 0;
    // Gives the file name of a kept game, for the points' tooltips.
    virtual void SetFileNames(std::function<QString(std::int64_t gameId)> fileName) = 0;
    // The chart as a PNG picture, of the chart's own size at the screen's scale.
    [[nodiscard]] virtual QByteArray Png() const = 0;
    // The pane's controls, in their tab order.
    [[nodiscard]] virtual QList<QWidget*> Controls() const = 0;

  signals:
    // "Save Chart as Image..." in the chart's context menu or beside it.
    void saveImageRequested();
};

// The chart of one game's story: one figure of each player over the game's snapshots, each
// fall marked on the time axis.
class StoryChartPane : public QWidget {
    Q_OBJECT

  public:
    // The figures it offers, in the order of its list.
    enum class Figure { RuCollected, CurrentRu, FleetSize, ShipsKilled };
    static constexpr int kFigureCount = 4;

    // One player's figures at one snapshot.
    struct Point {
        std::int32_t time = 0;  // seconds of the game
        std::int64_t figures[kFigureCount] = {};
    };
    struct Line {
        QString name;
        std::vector<Point> points;  // in time order
    };
    // A fall, marked on the time axis with its text.
    struct Mark {
        std::int32_t time = 0;
        QString text;
    };

    using QWidget::QWidget;
    virtual void Show(std::vector<Line> lines, std::vector<Mark> falls) = 0;
    // The chart as a PNG picture, of the chart's own size at the screen's scale.
    [[nodiscard]] virtual QByteArray Png() const = 0;
    // The pane's controls, in their tab order.
    [[nodiscard]] virtual QList<QWidget*> Controls() const = 0;

  signals:
    // "Save Chart as Image..." in the chart's context menu or beside it.
    void saveImageRequested();
};

// Null in a build without charts. "Save Chart as Image..." of the table's chart asks `toolkit`
// where and writes through `files`; both outlive it.
[[nodiscard]] TableChart* NewTableChart(platform::Toolkit& toolkit,
                                        const platform::FileSystem& files, QWidget* parent);
[[nodiscard]] PlayersChartPane* NewPlayersChart(QWidget* parent);
[[nodiscard]] StoryChartPane* NewStoryChart(QWidget* parent);

}  // namespace tolvan::window
