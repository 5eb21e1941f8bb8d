/*
 * Imports files into the history on a thread of its own, over a connection that Run opens and
 * closes there. Progress goes back as queued calls, and the result is left in outcome_ to be read
 * once the thread has finished.
 */
#include "window/import_job.h"

#include <QMetaObject>
#include <chrono>
#include <utility>

namespace tolvan::window {

ImportJob::ImportJob(std::string historyFile, const platform::FileSystem& files,
                     std::vector<std::string> paths, QObject* parent)
    : QObject(parent),
      historyFile_(std::move(historyFile)),
      files_(files),
      paths_(std::move(paths)) {}

// Cancelling takes effect at the next progress call, so the wait lasts until the import reaches
// one.
ImportJob::~ImportJob() {
    if (thread_) {
        cancelled_ = true;
        thread_->wait();
    }
}

void ImportJob::Start() {
    // The thread is kept after it ends, so a job runs once only.
    if (thread_) return;
    thread_.reset(QThread::create([this] { Run(); }));
    thread_->setObjectName(QStringLiteral("ImportJob"));
    connect(thread_.get(), &QThread::finished, this, &ImportJob::finished);
    thread_->start();
}

bool ImportJob::Running() const {
    return thread_ && !thread_->isFinished();
}

// On the job's thread.
void ImportJob::Run() {
    history::Answer<std::unique_ptr<history::History>> opened =
        history::History::Open(historyFile_, files_);
    if (!opened.ok) {
        outcome_.error = opened.error;
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point shown;
    bool first = true;
    outcome_ =
        history::Import(*opened.value, files_, paths_, [&](const history::ImportCounts& counts) {
            const Clock::time_point now = Clock::now();
            // At most one report per 100 ms: with calls at 0, 40 and 120 ms, the first and third
            // are shown. The last counts may therefore go unreported.
            if (first || now - shown >= std::chrono::milliseconds(100)) {
                first = false;
                shown = now;
                QMetaObject::invokeMethod(
                    this,
                    [this, seen = counts.seen, added = counts.added] {
                        emit progress(seen, added);
                    },
                    Qt::QueuedConnection);
            }
            // False tells the import to stop.
            return !cancelled_;
        });
}

}  // namespace tolvan::window
