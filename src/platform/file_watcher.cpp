#include "platform/file_watcher.h"

#include <QFileInfo>
#include <string>

#include "platform/path_rules.h"

namespace tolvan::platform {

namespace {

// How long a burst of file events may last before the window is told once.
constexpr int kSettleMs = 30;

// The folder to watch: the file's own folder, or the nearest one above it that exists, so a
// game folder created later is still noticed once it appears.
QString WatchedFolder(const QString& file) {
    return QString::fromStdString(
        platform::ExistingFolderOf(file.toStdString(), [](const std::string& folder) {
            return QFileInfo(QString::fromStdString(folder)).isDir();
        }));
}

}  // namespace

FileWatcher::FileWatcher(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FileWatcher::Emit);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatcher::OnFileEvent);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatcher::OnFolderEvent);
}

void FileWatcher::Watch(const std::string& fileName) {
    const QString file = fileName.empty()
                             ? QString()
                             : QFileInfo(QString::fromStdString(fileName)).absoluteFilePath();
    if (file == file_) return;
    file_ = file;
    folder_.clear();
    settle_.stop();
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    last_ = Take();
    Rearm();
}

FileWatcher::Snapshot FileWatcher::Take() const {
    Snapshot s;
    if (file_.isEmpty()) return s;
    const QFileInfo info(file_);
    s.exists = info.isFile();
    if (s.exists) {
        s.size = info.size();
        s.modified = info.lastModified();
    }
    return s;
}

void FileWatcher::Rearm() {
    if (file_.isEmpty()) return;
    // A file replaced by rename or removed drops out of the watch list; watch it again.
    const bool exists = QFileInfo(file_).isFile();
    const bool fileWatched = watcher_.files().contains(file_);
    if (exists && !fileWatched) {
        watcher_.addPath(file_);
    } else if (!exists && fileWatched) {
        watcher_.removePath(file_);
    }
    const QString folder = WatchedFolder(file_);
    if (folder != folder_) {
        if (!folder_.isEmpty()) watcher_.removePath(folder_);
        folder_ = folder;
        if (!folder_.isEmpty()) watcher_.addPath(folder_);
    }
}

void FileWatcher::OnFileEvent() {
    Rearm();
    settle_.start();
}

void FileWatcher::OnFolderEvent() {
    Rearm();
    // Other files of the folder change too; only a change of this file counts.
    if (Take() != last_) settle_.start();
}

void FileWatcher::Emit() {
    Rearm();
    last_ = Take();
    // A removed file is not news: the window reports a missing file when it next looks.
    if (last_.exists) emit changed();
}

}  // namespace tolvan::platform
