#include "window_charts/chart_axis.h"

#include <QString>
#include <QValueAxis>
#include <cmath>

#include "tables/chart_data.h"

namespace tolvan::window {

void SetRoundRange(QValueAxis& axis, double low, double high, int mostSteps, bool whole,
                   double room) {
    const tables::AxisRange range = tables::RoundAxisRange(low, high, mostSteps, whole, room);
    const double step = range.step;
    const double anchor = range.anchor;
    const double first = range.first;
    const double last = range.last;
    // As many decimals as the step needs, none for whole steps.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    const QString format = QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f");
    // Touched only where it differs: a change of the axis moves the plot area, which may ask
    // for the range again.
    if (axis.labelFormat() != format) axis.setLabelFormat(format);
    if (axis.tickType() != QValueAxis::TicksDynamic) axis.setTickType(QValueAxis::TicksDynamic);
    if (axis.tickAnchor() != anchor) axis.setTickAnchor(anchor);
    if (axis.tickInterval() != step) axis.setTickInterval(step);
    if (axis.minorTickCount() != 0) axis.setMinorTickCount(0);
    if (axis.min() != first || axis.max() != last) axis.setRange(first, last);
}

void SetWholeTicks(QValueAxis& axis, double step) {
    const QString whole = QStringLiteral("%.0f");
    if (axis.labelFormat() != whole) axis.setLabelFormat(whole);
    if (axis.tickType() != QValueAxis::TicksDynamic) axis.setTickType(QValueAxis::TicksDynamic);
    if (axis.tickAnchor() != 0) axis.setTickAnchor(0);
    if (axis.tickInterval() != step) axis.setTickInterval(step);
    if (axis.minorTickCount() != 0) axis.setMinorTickCount(0);
}

}  // namespace tolvan::window
