#pragma once

// Watches one statistics file, and the folder that holds it, so the window can re-read the
// file when the game writes or replaces it. Event-driven: nothing runs while nothing changes.

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

namespace tolvan::platform {

class FileWatcher final : public QObject {
    Q_OBJECT

  public:
    explicit FileWatcher(QObject* parent = nullptr);

    // Watches the file of this name (relative names resolve against the working directory);
    // the same name again keeps the watch as it is.
    void Watch(const std::string& fileName);

    [[nodiscard]] QString WatchedFile() const { return file_; }

  signals:
    // The file was written, replaced or created. Bursts of changes (an editor's save,
    // the game writing line by line) come out as one signal.
    void changed();

  private:
    struct Snapshot {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Snapshot&) const = default;
    };

    [[nodiscard]] Snapshot Take() const;
    void Rearm();
    void OnFileEvent();
    void OnFolderEvent();
    void Emit();

    QFileSystemWatcher watcher_;
    QTimer settle_;  // single shot: gathers a burst of events into one signal
    QString file_;
    QString folder_;
    Snapshot last_;
};

}  // namespace tolvan::platform
