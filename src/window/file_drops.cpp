/*
 * Handles a window's drag and drop events through an event filter and lets DroppedFile decide
 * whether each is accepted. The same test runs on enter, move and drop, so the feedback during the
 * drag follows the rule the drop applies. The open callback runs later from the event loop, with
 * its own copy of the name.
 */
#include "window/file_drops.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QWidget>
#include <optional>
#include <utility>

#include "window/dropped_file.h"

namespace tolvan::window {

// The window owns this object and deletes it with its other children; an open still queued then is
// discarded, because this object is its context.
FileDrops::FileDrops(QWidget& window, std::function<void(const std::string&)> open)
    : QObject(&window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DroppedFile(drag->mimeData())) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<std::string> file = DroppedFile(drop->mimeData());
            if (file) {
                drop->acceptProposedAction();
                // Opened once the drop has ended: a missing-file message would otherwise hold
                // up the program the file came from until it is closed.
                QMetaObject::invokeMethod(
                    this, [this, name = *file] { open_(name); }, Qt::QueuedConnection);
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace tolvan::window
