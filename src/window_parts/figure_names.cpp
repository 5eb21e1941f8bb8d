#include "window_parts/figure_names.h"

namespace tolvan::window {

QString FigureName(history::Figure figure) {
    switch (figure) {
        case history::Figure::RuCollected:
            return QStringLiteral("RU collected");
        case history::Figure::RuTotal:
            return QStringLiteral("RU total");
        case history::Figure::ShipsAcquired:
            return QStringLiteral("Ships acquired");
        case history::Figure::ShipsKilled:
            return QStringLiteral("Ships killed");
        case history::Figure::ShipsLost:
            return QStringLiteral("Ships lost");
    }
    return {};
}

}  // namespace tolvan::window
