/*
 * Opens the history when it is first needed and keeps it for later calls, holding the reason of a
 * failed try, and passes on the news of changes as a signal.
 */
#include "window_history/history_connection.h"

#include <utility>

namespace tolvan::window {

HistoryConnection::HistoryConnection(std::string path, const platform::AllFiles& files,
                                     history::OpenOptions options, QObject* parent)
    : QObject(parent), path_(std::move(path)), files_(files), options_(options) {
    // The windows mostly read: the check of the file waits for a join or a deletion.
    options_.checkBeforeFirstWrite = true;
}

HistoryConnection::~HistoryConnection() = default;

history::History* HistoryConnection::Get() {
    if (history_) return history_.get();
    history::Answer<std::unique_ptr<history::History>> opened =
        history::History::Open(path_, files_, options_);
    if (!opened.ok) {
        error_ = opened.error;
        return nullptr;
    }
    error_.clear();
    // The connection keeps the ownership: callers get a plain pointer that Close() or the
    // connection's end makes invalid, so they should ask again and not store it.
    history_ = std::move(opened.value);
    return history_.get();
}

void HistoryConnection::NotifyChanged(const QObject* by) {
    emit changed(by);
}

}  // namespace tolvan::window
