/*
 * Looks up a figure's label under the "FigureName" translation context at each call, so the text
 * follows the translator installed at that moment.
 */
#include "window_parts/figure_names.h"

#include <QCoreApplication>

namespace tolvan::window {

QString FigureName(history::Figure figure) {
    switch (figure) {
        case history::Figure::RuCollected:
            return QCoreApplication::translate("FigureName", "RU collected");
        case history::Figure::RuTotal:
            return QCoreApplication::translate("FigureName", "RU total");
        case history::Figure::ShipsAcquired:
            return QCoreApplication::translate("FigureName", "Ships acquired");
        case history::Figure::ShipsKilled:
            return QCoreApplication::translate("FigureName", "Ships killed");
        case history::Figure::ShipsLost:
            return QCoreApplication::translate("FigureName", "Ships lost");
    }
    // Reached only by a value that matches no case; the caller gets a null string.
    return {};
}

}  // namespace tolvan::window
