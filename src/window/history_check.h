#pragma once

// History > Check History...: checks the history off the window's thread, says whether it is
// sound, and offers to repair a damaged one, the repair again off the window's thread.

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "platform/history_files.h"

class QWidget;

namespace tolvan::window {

class Asker;

class HistoryCheck final : public QObject {
    Q_OBJECT

  public:
    // Runs on the repair's thread before the repair, and returns once every other connection
    // of the program to the history is closed; they stay closed until ended().
    using LetGo = std::function<void()>;

    // `files` and `asker` outlive the check; `parent` parents its question.
    HistoryCheck(std::string historyFile, const platform::HistoryFiles& files, Asker& asker,
                 QWidget* parent, LetGo letGo = {});
    // Waits for a check or a repair that is running.
    ~HistoryCheck() override;

    HistoryCheck(const HistoryCheck&) = delete;
    HistoryCheck& operator=(const HistoryCheck&) = delete;

    // Starts a check; nothing while one runs.
    void Start();
    [[nodiscard]] bool Running() const { return running_; }

  signals:
    // What the check or the repair found, to be told the user: `good` when the history is
    // sound or repaired.
    void told(const QString& text, bool good);
    // Before the repair, on the window's thread: every connection to the history must close.
    // The repair itself starts once LetGo has returned.
    void repairing();
    // The check, and the repair when there was one, are over.
    void ended(bool repaired);

  private:
    // Runs `work` on a thread and then `done` on the window's.
    void OffThread(std::function<void()> work, std::function<void()> done);
    void Checked(bool ok, bool sound, const std::string& why);

    std::string path_;
    const platform::HistoryFiles& files_;
    Asker& asker_;
    QWidget* parent_;
    LetGo letGo_;
    std::unique_ptr<QThread> thread_;
    bool running_ = false;
};

}  // namespace tolvan::window
