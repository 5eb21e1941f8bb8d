// The charts of a build without Qt Charts: none.

#include "window_charts/charts.h"

namespace tolvan::window {

bool ChartsDrawn() {
    return false;
}

TableChart* NewTableChart(platform::Toolkit& /*toolkit*/, const platform::FileSystem& /*files*/,
                          QWidget* /*parent*/) {
    return nullptr;
}

PlayersChartPane* NewPlayersChart(QWidget* /*parent*/) {
    return nullptr;
}

StoryChartPane* NewStoryChart(QWidget* /*parent*/) {
    return nullptr;
}

}  // namespace tolvan::window
