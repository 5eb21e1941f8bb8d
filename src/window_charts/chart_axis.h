#pragma once

// The value axes of the program's charts: ticks a round step apart, on round numbers, and for
// whole figures only whole numbers, so no two ticks read alike.

class QValueAxis;

namespace tolvan::window {

// Shows at least `low` to `high` on `axis` as tables::RoundAxisRange has it: widened to the
// nearest ticks outside them, with about `mostSteps` steps between the ticks; `whole` for
// figures that are whole numbers. With `room` (a share of the span), the bottom lies that far
// below `low` and the top on the first tick at least that far above `high`, so that points
// drawn there are not cut by the frame and the highest have a label above them. What the axis
// shows already is left alone.
void SetRoundRange(QValueAxis& axis, double low, double high, int mostSteps, bool whole,
                   double room = 0);

// Whole-number ticks `step` apart from 0 on `axis`, without minor ticks; what the axis has
// already is left alone, as a change redraws the chart.
void SetWholeTicks(QValueAxis& axis, double step);

}  // namespace tolvan::window
