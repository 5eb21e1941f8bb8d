/*
 * Makes the concrete chart widgets behind the abstract types the windows use; each call returns a
 * new object, which its parent, if given, deletes.
 */
#include "window_charts/charts.h"

#include "window_charts/chart_window.h"
#include "window_charts/players_chart.h"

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

}  // namespace tolvan::window
