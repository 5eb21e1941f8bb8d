#pragma once

// Watches one folder and some of its files, so that the keeper of games hears of every
// statistics file that is written, replaced or created there, whichever file the window
// shows. Event-driven: nothing runs while nothing changes.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tolvan::platform {

class FolderWatcher final : public QObject {
    Q_OBJECT

  public:
    explicit FolderWatcher(QObject* parent = nullptr);

    // Watches `folder` (empty for none) and these files of it, by their full names. For a
    // folder that does not exist yet, the nearest folder above it is watched instead, and a
    // change there is told as a change of the folder.
    void Watch(const std::string& folder, const std::vector<std::string>& files);

  signals:
    // A file was created, removed or renamed in the folder.
    void folderChanged();
    // A watched file was written, replaced or removed, by its full name as Watch had it.
    void fileChanged(const std::string& fullName);

  private:
    void Gather();
    void Emit();

    QFileSystemWatcher watcher_;
    QTimer settle_;  // single shot: gathers the events of its time into one signal each
    QString folder_;
    std::map<QString, std::string> files_;  // the watched path of each file, and its name
    std::set<std::string> changedFiles_;
    bool folderChanged_ = false;
};

}  // namespace tolvan::platform
