/*
 * Runs one import on a worker thread. Start creates the thread, and Run opens a history there,
 * imports and publishes its counts through atomics. `outcome_` is no atomic, so it is read only
 * after finished().
 */
#include "window_history/import_job.h"

#include <utility>

namespace tolvan::window {

ImportJob::ImportJob(std::string historyFile, const platform::HistoryFiles& files,
                     std::vector<std::string> paths, QObject* parent)
    : QObject(parent),
      historyFile_(std::move(historyFile)),
      files_(files),
      paths_(std::move(paths)) {}

ImportJob::~ImportJob() {
    if (thread_) {
        // The flag comes before the wait, and the wait before the members go, because Run uses
        // them to its end.
        cancelled_ = true;
        thread_->wait();
    }
}

void ImportJob::Start() {
    // A job runs once: a second call does nothing, even after the first run ended.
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
    outcome_ =
        history::Import(*opened.value, files_, paths_, [this](const history::ImportCounts& counts) {
            seen_ = counts.seen;
            added_ = counts.added;
            addedDied_ = counts.addedDied;
            // False tells the import to stop.
            return !cancelled_;
        });
    seen_ = outcome_.counts.seen;
    added_ = outcome_.counts.added;
    addedDied_ = outcome_.counts.addedDied;
}

}  // namespace tolvan::window
