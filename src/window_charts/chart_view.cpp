/*
 * Makes a view that takes over the chart and belongs to `parent`; with no parent the caller must
 * delete it.
 */
#include "window_charts/chart_view.h"

#include <QGraphicsView>
#include <QPainter>

namespace tolvan::window {

QChartView* NewChartView(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    return view;
}

}  // namespace tolvan::window
