/*
 * Picks one file name out of a drag's URLs, passing over web links and empty names; further local
 * files are ignored.
 */
#include "window/dropped_file.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace tolvan::window {

std::optional<std::string> DroppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const QString name = url.toLocalFile();
        if (name.isEmpty()) continue;
        return QDir::toNativeSeparators(name).toStdString();
    }
    return std::nullopt;
}

}  // namespace tolvan::window
