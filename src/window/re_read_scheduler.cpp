/*
 * Gathers requests to re-read into one queued call and holds it back while modal boxes are open.
 * RequestReRead posts ReReadNow to the context's event loop; ReReadNow either notes that it must
 * wait or shows the held messages and then reads. The last ModalScope to end turns a noted wait
 * into a new request.
 */
#include "window/re_read_scheduler.h"

#include <QMetaObject>
#include <utility>

namespace tolvan::window {

ReReadScheduler::ReReadScheduler(QObject& context, ShowMessage showMessage,
                                 std::function<void()> reRead)
    : context_(context), showMessage_(std::move(showMessage)), reRead_(std::move(reRead)) {}

ReReadScheduler::ModalScope::ModalScope(ReReadScheduler& scheduler) : scheduler_(scheduler) {
    ++scheduler_.modalDepth_;
}

ReReadScheduler::ModalScope::~ModalScope() {
    if (--scheduler_.modalDepth_ == 0 && scheduler_.waiting_) {
        scheduler_.waiting_ = false;
        scheduler_.RequestReRead();
    }
}

void ReReadScheduler::RequestReRead() {
    if (queued_) return;
    queued_ = true;
    // The call dies with the context, which owns the scheduler.
    QMetaObject::invokeMethod(
        &context_, [this] { ReReadNow(); }, Qt::QueuedConnection);
}

void ReReadScheduler::ReReadNow() {
    // Cleared first, so a request made while a box is open or during the read queues another call.
    queued_ = false;
    if (modalDepth_ > 0) {
        waiting_ = true;
        return;
    }
    while (!waitingMessages_.empty()) {
        // Taken out of the list before it is shown, because more messages may be added while the
        // box is open.
        const platform::Message message = std::move(waitingMessages_.front());
        waitingMessages_.erase(waitingMessages_.begin());
        const ModalScope modal(*this);
        showMessage_(message);
    }
    reRead_();
}

void ReReadScheduler::ShowWhenFree(platform::Message message) {
    HoldMessage(std::move(message));
    RequestReRead();
}

void ReReadScheduler::ShowWhenFree(std::string text, std::string title) {
    ShowWhenFree(platform::Message{std::move(text), std::move(title)});
}

void ReReadScheduler::HoldMessage(platform::Message message) {
    waitingMessages_.push_back(std::move(message));
}

void ReReadScheduler::HoldMessage(std::string text, std::string title) {
    HoldMessage(platform::Message{std::move(text), std::move(title)});
}

}  // namespace tolvan::window
