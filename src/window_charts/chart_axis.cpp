#include "window_charts/chart_axis.h"

#include <QString>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "tables/chart_data.h"

namespace tolvan::window {

void SetRoundRange(QValueAxis& axis, double low, double high, int mostSteps, bool whole,
                   double margin) {
    if (high < low) std::swap(low, high);
    const double step = tables::TickStep(high - low, std::max(mostSteps, 1), whole);
    const double anchor = std::floor(low / step) * step;
    double first = anchor;
    double last = std::ceil(high / step) * step;
    if (margin > 0 && high > low) {
        first = low - margin * (high - low);
        last = high + margin * (high - low);
    }
    if (last <= first) last = first + step;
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

}  // namespace tolvan::window
