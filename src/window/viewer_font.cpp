#include "window/viewer_font.h"

#include <QFontMetricsF>
#include <QString>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "window/layout.h"
#include "window/twips.h"

namespace tolvan::window {

namespace {

constexpr double kSmallestPoints = 6.0;
constexpr double kStepPoints = 0.25;

// The captions as the window shows them, in the user's language.
QString Text(std::string_view caption) {
    return Translated(caption);
}

}  // namespace

bool FontFitsLayout(const QFont& font, double dpi, const QStyle& style) {
    const QFontMetricsF metrics(font);
    const auto px = [dpi](int twips) { return static_cast<double>(TwipsToPixels(twips, dpi)); };
    // A push button keeps its margin and frame around the caption.
    const double buttonPadding = style.pixelMetric(QStyle::PM_ButtonMargin) +
                                 2.0 * style.pixelMetric(QStyle::PM_DefaultFrameWidth);
    const auto buttonFits = [&](const CaptionedPlace& button) {
        return metrics.horizontalAdvance(Text(button.caption)) + buttonPadding <=
                   px(button.place.width) &&
               metrics.height() + 2.0 <= px(button.place.height);
    };
    for (const CaptionedPlace& button : kViewButtons) {
        if (!buttonFits(button)) return false;
    }
    if (!buttonFits(kSetupButton) || !buttonFits(kRefreshButton) || !buttonFits(kFileButton)) {
        return false;
    }
    for (const CaptionedPlace& label : kLabels) {
        if (metrics.horizontalAdvance(Text(label.caption)) > px(label.place.width)) return false;
        if (metrics.height() > px(label.place.height)) return false;
    }
    // Two heading lines in the header row and one line in a player row, above a grid line.
    return 2.0 * metrics.lineSpacing() + 2.0 <= px(kHeaderRowHeight) &&
           metrics.height() + 1.0 <= px(kPlayerRowHeight);
}

QFont FitViewerFont(const QFont& base, double dpi, const QStyle& style) {
    QFont font = base;
    double points = base.pointSizeF();
    if (points <= 0.0) points = base.pixelSize() * 72.0 / dpi;  // a font sized in pixels
    font.setPointSizeF(points);
    if (FontFitsLayout(font, dpi, style)) return font;
    // Texts grow with the font's size: start near the size the longest caption allows, so
    // that few sizes have to be loaded and measured, then step down until everything fits.
    const QFontMetricsF metrics(font);
    const double captionWidth = metrics.horizontalAdvance(Text(kLabels[3].caption));
    const double room = TwipsToPixels(kLabels[3].place.width, dpi);
    if (captionWidth > room) {
        points =
            std::min(points, std::floor(points * room / captionWidth / kStepPoints) * kStepPoints +
                                 kStepPoints);
    }
    for (; points > kSmallestPoints; points -= kStepPoints) {
        font.setPointSizeF(points);
        if (FontFitsLayout(font, dpi, style)) return font;
    }
    font.setPointSizeF(kSmallestPoints);
    return font;
}

}  // namespace tolvan::window
