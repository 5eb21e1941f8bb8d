#pragma once

// The value axes of the program's charts: ticks a round step apart, on round numbers, and for
// whole figures only whole numbers, so no two ticks read alike.

class QValueAxis;

namespace tolvan::window {

// Shows at least `low` to `high` on `axis`, widened to the nearest ticks outside them, with at
// most about `mostSteps` steps between the ticks; `whole` for figures that are whole numbers.
// With a `margin` (a share of the span), the ends lie that far beyond `low` and `high`
// instead, so that points drawn there are not cut by the frame. What the axis shows already
// is left alone.
void SetRoundRange(QValueAxis& axis, double low, double high, int mostSteps, bool whole,
                   double margin = 0);

}  // namespace tolvan::window
