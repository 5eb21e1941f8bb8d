#include "tables/text_measure.h"

#include <cstddef>

#include "text/text_lines.h"

namespace tolvan::tables {

double WidestLine(std::string_view text, const TextMeasure& measure) {
    double widest = 0;
    if (!measure) return widest;  // no font to measure with: the margin alone
    text::ForEachLine(text, [&](std::string_view line) {
        const double width = measure(line);
        if (width > widest) widest = width;
    });
    return widest;
}

TextMeasure FixedWidthMeasure(double twipsPerCharacter) {
    return [twipsPerCharacter](std::string_view text) {
        std::size_t characters = 0;
        for (const char c : text) {
            // Continuation bytes of a UTF-8 sequence do not start a character.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        }
        return static_cast<double>(characters) * twipsPerCharacter;
    };
}

}  // namespace tolvan::tables
