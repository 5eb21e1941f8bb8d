#pragma once

// A chart's theme brings fonts of its own; the charts of the program use the font of the
// window they are in, as every other control does.

class QChart;
class QFont;

namespace tolvan::window {

// The title in `base` made bold; the legend and every axis's labels and title in `base`.
void ApplyChartFonts(QChart& chart, const QFont& base);

}  // namespace tolvan::window
