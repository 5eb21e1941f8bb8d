/*
 * Makes the charts of a build with Qt Charts, handing each back under its base type so that
 * callers need not name the class behind it. The parent given owns the widget.
 */
#include "window_charts/charts.h"

#include "window_charts/chart_window.h"
#include "window_charts/players_chart.h"
#include "window_charts/story_chart.h"

namespace tolvan::window {

bool ChartsDrawn() {
    return true;
}

TableChart* NewTableChart(platform::Toolkit& toolkit, const platform::FileSystem& files,
                          QWidget* parent) {
    return new ChartWindow(toolkit, files, parent);
}

PlayersChartPane* NewPlayersChart(QWidget* parent) {
    return new PlayersChart(parent);
}

StoryChartPane* NewStoryChart(QWidget* parent) {
    return new StoryChart(parent);
}

}  // namespace tolvan::window
