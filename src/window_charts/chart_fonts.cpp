/*
 * Gives a chart's title, legend and present axes one base font; axes added afterwards keep their
 * own until the next call.
 */
#include "window_charts/chart_fonts.h"

#include <QAbstractAxis>
#include <QChart>
#include <QFont>
#include <QLegend>

namespace tolvan::window {

void ApplyChartFonts(QChart& chart, const QFont& base) {
    QFont title = base;
    title.setBold(true);
    chart.setTitleFont(title);
    chart.legend()->setFont(base);
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(base);
        axis->setTitleFont(base);
    }
}

}  // namespace tolvan::window
