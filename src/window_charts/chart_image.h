#pragma once

// A chart as a picture: what its view shows, at the view's own size and the screen's scale.

#include <QByteArray>
#include <QString>

class QWidget;

namespace tolvan::window {

// The caption of the command, in the chart's context menu and beside the chart, in the
// user's language.
[[nodiscard]] QString SaveChartImageCaption();

// What `view` shows as the bytes of a PNG file: its width and height in pixels are the view's
// times the screen's scale.
[[nodiscard]] QByteArray ChartPng(QWidget& view);

}  // namespace tolvan::window
