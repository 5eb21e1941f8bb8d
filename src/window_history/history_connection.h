#pragma once

// The history windows' one connection to the history of games, on the window's thread. Each
// query the windows make is short (it runs on an index), and each change a single short
// transaction, so no worker thread is needed.

#include <QObject>
#include <memory>
#include <string>

#include "history/history.h"
#include "platform/history_files.h"

namespace tolvan::window {

class HistoryConnection final : public QObject {
    Q_OBJECT

  public:
    // `path` is the history database; it is opened, and created when missing, on first need.
    HistoryConnection(std::string path, const platform::AllFiles& files,
                      history::OpenOptions options = {}, QObject* parent = nullptr);
    ~HistoryConnection() override;

    HistoryConnection(const HistoryConnection&) = delete;
    HistoryConnection& operator=(const HistoryConnection&) = delete;

    // The open history; null when it cannot be opened, and Error() says why. An open that
    // failed is tried again at the next call, so a history that was locked or missing a
    // folder is used once it can be.
    [[nodiscard]] history::History* Get();
    // The history when it is open, without trying to open it.
    [[nodiscard]] history::History* Current() const { return history_.get(); }

    // Why the history could not be opened; empty once it is open.
    [[nodiscard]] const std::string& Error() const { return error_; }
    [[nodiscard]] const std::string& Path() const { return path_; }
    // The files the history is read through; the windows save their pictures through them.
    [[nodiscard]] const platform::AllFiles& Files() const { return files_; }

    // Closes the history; the next Get() opens it again (after a repair put a new file in
    // its place).
    void Close() {
        history_.reset();
        error_.clear();
    }

    // Tells every window on this history that the kept games or the joined names changed.
    // `by` is the window that made the change and shows it already; null for a change made
    // elsewhere (an import, a game kept by the main window).
    void NotifyChanged(const QObject* by = nullptr);

  signals:
    void changed(const QObject* by);

  private:
    std::string path_;
    const platform::AllFiles& files_;
    history::OpenOptions options_;
    std::unique_ptr<history::History> history_;
    std::string error_;
};

}  // namespace tolvan::window
