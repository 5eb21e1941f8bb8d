/*
 * Turns UTC epoch seconds into local time through Qt, dropping the seconds.
 */
#include "window_parts/local_time_text.h"

#include <QDateTime>

namespace tolvan::window {

QString LocalTimeText(std::int64_t utcSeconds) {
    return QDateTime::fromSecsSinceEpoch(utcSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace tolvan::window
