#pragma once

// History > Import into History: history::Import on a thread of its own, with its own
// connection to the history, so the window stays responsive; it can be cancelled, and what it
// stored until then stays stored.

#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "history/import.h"
#include "platform/history_files.h"

namespace tolvan::window {

class ImportJob final : public QObject {
    Q_OBJECT

  public:
    // `files` outlives the job. Nothing starts before Start().
    ImportJob(std::string historyFile, const platform::HistoryFiles& files,
              std::vector<std::string> paths, QObject* parent = nullptr);
    // Cancels a running import and waits for it to stop.
    ~ImportJob() override;

    ImportJob(const ImportJob&) = delete;
    ImportJob& operator=(const ImportJob&) = delete;

    void Start();
    // Stops after the file being read; the files read until then are kept.
    void Cancel() { cancelled_ = true; }
    [[nodiscard]] bool Running() const;
    // How far it has come: files seen and files added so far, and of those the died files.
    // Read from any thread, as often as the progress is shown.
    [[nodiscard]] std::int64_t Seen() const { return seen_; }
    [[nodiscard]] std::int64_t Added() const { return added_; }
    [[nodiscard]] std::int64_t AddedDied() const { return addedDied_; }
    // How it ended; once finished() has come.
    [[nodiscard]] const history::ImportOutcome& Outcome() const { return outcome_; }

  signals:
    void finished();

  private:
    void Run();

    std::string historyFile_;
    const platform::HistoryFiles& files_;
    std::vector<std::string> paths_;
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> cancelled_{false};
    std::atomic<std::int64_t> seen_{0};
    std::atomic<std::int64_t> added_{0};
    std::atomic<std::int64_t> addedDied_{0};
    history::ImportOutcome outcome_;
};

}  // namespace tolvan::window
