#pragma once

#include <QChartView>

class QChart;
class QWidget;

namespace tolvan::window {

// A view that takes the chart and draws it smoothly and whole at every change: with the view's
// minimal updates the markers of a line or scatter series left traces of their old places
// when the axes moved (seen with Qt 6.8 on Windows, at every scale).
QChartView* NewChartView(QChart* chart, QWidget* parent);

}  // namespace tolvan::window
