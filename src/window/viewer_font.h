#pragma once

// The font of the window. The toolkit's default font is used, made smaller where it would not
// fit the captions into their buttons and labels, or two heading lines into a table's header
// row, at the sizes the layout gives in twips.

#include <QFont>

class QStyle;

namespace tolvan::window {

// True when every caption and the table's texts fit their places in `font` at `dpi`.
[[nodiscard]] bool FontFitsLayout(const QFont& font, double dpi, const QStyle& style);

// `base`, or the largest smaller size of it that fits the layout (never below 6 points).
[[nodiscard]] QFont FitViewerFont(const QFont& base, double dpi, const QStyle& style);

}  // namespace tolvan::window
