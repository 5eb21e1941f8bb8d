#pragma once

// History > Import into History: history::Import on a thread of its own, with its own
// connection to the history, so the window stays responsive; it can be cancelled, and what it
// stored until then stays stored.

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "history/import.h"
#include "platform/file_system.h"

namespace tolvan::window {

class ImportJob final : public QObject {
    Q_OBJECT

  public:
    // `files` outlives the job. Nothing starts before Start().
    ImportJob(std::string historyFile, const platform::FileSystem& files,
              std::vector<std::string> paths, QObject* parent = nullptr);
    // Cancels a running import and waits for it to stop.
    ~ImportJob() override;

    ImportJob(const ImportJob&) = delete;
    ImportJob& operator=(const ImportJob&) = delete;

    void Start();
    // Stops after the file being read; the files read until then are kept.
    void Cancel() { cancelled_ = true; }
    [[nodiscard]] bool Running() const;
    // How it ended; once finished() has come.
    [[nodiscard]] const history::ImportOutcome& Outcome() const { return outcome_; }

  signals:
    // How far it has come: at the start and a few times a second.
    void progress(qint64 seen, qint64 added);
    void finished();

  private:
    void Run();

    std::string historyFile_;
    const platform::FileSystem& files_;
    std::vector<std::string> paths_;
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> cancelled_{false};
    history::ImportOutcome outcome_;
};

}  // namespace tolvan::window
