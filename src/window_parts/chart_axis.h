#pragma once

// The value axes of the program's charts: ticks a round step apart, on round numbers, and for
// whole figures only whole numbers, so no two ticks read alike.

class QValueAxis;

namespace tolvan::window {

// Shows at least `low` to `high` on `axis`, widened to the nearest ticks outside them, with at
// most about `mostSteps` steps between the ticks; `whole` for figures that are whole numbers.
void SetRoundRange(QValueAxis& axis, double low, double high, int mostSteps, bool whole);

}  // namespace tolvan::window
