#pragma once

// When the main window re-reads its file by itself: at most one re-read queued at a time, and
// none while a modal box is open; one asked for meanwhile waits until the last box is closed.
// Messages that must wait for the window to be free (no box open) are shown by the next
// re-read, before it reads.

#include <QObject>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit.h"

namespace tolvan::window {

class ReReadScheduler final {
  public:
    // Shows a message in a modal box of its own.
    using ShowMessage = std::function<void(const platform::Message& message)>;

    // `context` runs the queued re-reads on its thread and outlives the scheduler's queued
    // calls (the window that owns it); `reRead` is the re-read itself.
    ReReadScheduler(QObject& context, ShowMessage showMessage, std::function<void()> reRead);

    ReReadScheduler(const ReReadScheduler&) = delete;
    ReReadScheduler& operator=(const ReReadScheduler&) = delete;

    // Marks the time a modal box is open.
    class ModalScope {
      public:
        explicit ModalScope(ReReadScheduler& scheduler);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

      private:
        ReReadScheduler& scheduler_;
    };

    // Queues a re-read, unless one is queued already.
    void RequestReRead();
    // Runs the re-read now, with the waiting messages first; while a box is open it waits
    // until the box is closed instead.
    void ReReadNow();

    // Queues a message for the next re-read, and asks for one; with a text and a title alone,
    // one with the critical-stop icon and no details.
    void ShowWhenFree(platform::Message message);
    void ShowWhenFree(std::string text, std::string title);
    // Queues a message for the next re-read without asking for one (before the window is up).
    void HoldMessage(platform::Message message);
    void HoldMessage(std::string text, std::string title);

    // True while a re-read has yet to run: queued, or held back until a box is closed.
    [[nodiscard]] bool Pending() const { return queued_ || waiting_; }
    // True when no box is open and no message waits: a re-read now would show nothing first.
    [[nodiscard]] bool Free() const { return modalDepth_ == 0 && waitingMessages_.empty(); }

  private:
    QObject& context_;
    ShowMessage showMessage_;
    std::function<void()> reRead_;
    // Messages waiting for the window to be on screen with no box open.
    std::vector<platform::Message> waitingMessages_;
    int modalDepth_ = 0;
    bool queued_ = false;
    bool waiting_ = false;
};

}  // namespace tolvan::window
