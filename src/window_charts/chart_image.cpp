#include "window_charts/chart_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

namespace tolvan::window {

QString SaveChartImageCaption() {
    return QCoreApplication::translate("ChartImage", "Save Chart as &Image...");
}

QByteArray ChartPng(QWidget& view) {
    // grab() paints at the device pixel ratio of the screen the view is on.
    const QPixmap picture = view.grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace tolvan::window
