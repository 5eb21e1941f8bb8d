/*
 * Checks the history file for damage and, if the user agrees, repairs it, with the slow work on a
 * worker thread and the messages and the question on the window's. Start() hands the check to
 * OffThread(), whose queued second step calls Checked(); that ends the run or sends the repair
 * through OffThread() in the same way. `running_` spans both stages and is touched only on the
 * window's thread, so it needs no lock. A run that reaches its end emits ended() last.
 */
#include "window/history_check.h"

#include <QMetaObject>
#include <memory>
#include <utility>

#include "history/repair.h"
#include "history/soundness.h"
#include "window_history/asker.h"

namespace tolvan::window {

namespace {

// Nothing else of the program may hold the file, or open it, while it is moved.
history::Answer<history::RepairOutcome> RepairAlone(const std::string& path,
                                                    const platform::HistoryFiles& files,
                                                    const HistoryCheck::LetGo& letGo) {
    // Callers may leave `letGo` out, and calling an empty std::function would throw.
    if (letGo) letGo();
    return history::RepairHistory(path, files);
}

}  // namespace

HistoryCheck::HistoryCheck(std::string historyFile, const platform::HistoryFiles& files,
                           Asker& asker, QWidget* parent, LetGo letGo)
    : path_(std::move(historyFile)),
      files_(files),
      asker_(asker),
      parent_(parent),
      letGo_(std::move(letGo)) {}

HistoryCheck::~HistoryCheck() {
    // The work reads `path_` and `files_` through `this`, and a QThread must not be destroyed
    // while it runs.
    if (thread_) thread_->wait();
}

void HistoryCheck::OffThread(std::function<void()> work, std::function<void()> done) {
    // When the repair follows the check, the check's thread has queued its result but may not have
    // returned yet; reset() may destroy it only once it has.
    if (thread_) thread_->wait();
    thread_.reset(QThread::create([this, work = std::move(work), done = std::move(done)] {
        work();
        // Queued to the window's thread; dropped should the check be gone by then.
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
    }));
    thread_->start();
}

void HistoryCheck::Start() {
    if (running_) return;
    running_ = true;
    // Both steps share this answer through the pointer. The worker fills it before the second step
    // is queued, so the two never touch it at once.
    auto checked = std::make_shared<history::Answer<history::Soundness>>();
    OffThread([this, checked] { *checked = history::CheckHistory(path_, files_); },
              [this, checked] {
                  Checked(checked->ok, checked->value.sound,
                          checked->ok ? checked->value.damage : checked->error);
              });
}

void HistoryCheck::Checked(bool ok, bool sound, const std::string& why) {
    const QString path = QString::fromStdString(path_);
    // A failed check (`ok` false) says nothing about damage, so it ends here with its error and no
    // repair is offered.
    if (!ok || sound) {
        emit told(ok ? tr("The history of games is sound:\r\n%1").arg(path)
                     : tr("The history of games could not be checked:\r\n%1")
                           .arg(QString::fromStdString(why)),
                  ok);
        // Cleared before ended(), so that a slot called directly by the signal can already Start()
        // again.
        running_ = false;
        emit ended(false);
        return;
    }
    const bool repair = asker_.Confirm(
        parent_, tr("Check History"),
        tr("The history of games is damaged:\r\n%1\r\n%2\r\n\r\nNo game is kept in it until it "
           "is repaired. Write a new history of every kept game that can still be read? The "
           "damaged file is kept beside it.")
            .arg(path, QString::fromStdString(why)));
    if (!repair) {
        running_ = false;
        emit ended(false);
        return;
    }
    // Slots connected directly have returned before the repair's thread is even created.
    emit repairing();
    auto repaired = std::make_shared<history::Answer<history::RepairOutcome>>();
    OffThread([this, repaired] { *repaired = RepairAlone(path_, files_, letGo_); },
              [this, repaired] {
                  if (repaired->ok) {
                      const history::RepairOutcome& outcome = repaired->value;
                      QString text = tr("The history of games is repaired: it keeps %1 games and "
                                        "%2 joined names.\r\nThe damaged file is kept as %3")
                                         .arg(outcome.files)
                                         .arg(outcome.joins)
                                         .arg(QString::fromStdString(outcome.keptAs));
                      // Bytes overwritten since they were kept are no longer the game they
                      // were: the player is told under which names they stay.
                      if (!outcome.altered.empty()) {
                          text += tr("\r\nKept under a name that starts with \"damaged-\", as "
                                     "their bytes differ from what was kept: %1")
                                      .arg(QString::fromStdString(history::NamedFiles(
                                          outcome.altered, history::kAlteredNamed)));
                      }
                      emit told(text, true);
                  } else {
                      emit told(tr("The history of games could not be repaired:\r\n%1")
                                    .arg(QString::fromStdString(repaired->error)),
                                false);
                  }
                  running_ = false;
                  // Also sent after a failed repair, with false: connections closed for the repair
                  // stay closed until this signal.
                  emit ended(repaired->ok);
              });
}

}  // namespace tolvan::window
