#include "platform/folder_watcher.h"

#include "platform/path_rules.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace tolvan::platform {

namespace {

// How long events are gathered before they are told.
constexpr int kSettleMs = 50;

// The name as the file system spells it: the program's names are the system's own bytes.
QString Path(const std::string& name) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(name))).absoluteFilePath();
}

}  // namespace

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FolderWatcher::Emit);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        folderChanged_ = true;
        Gather();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        const auto file = files_.find(path);
        if (file == files_.end()) return;
        changedFiles_.insert(file->second);
        Gather();
    });
}

void FolderWatcher::Watch(const std::string& folder, const std::vector<std::string>& files) {
    QString wantedFolder = folder.empty() ? QString() : Path(folder);
    // A folder not made yet: the nearest one above it, so its making is told.
    if (!wantedFolder.isEmpty() && !QFileInfo(wantedFolder).isDir()) {
        wantedFolder = QString::fromStdString(ExistingFolderOf(
            (wantedFolder + QStringLiteral("/x")).toStdString(), [](const std::string& name) {
                return QFileInfo(QString::fromStdString(name)).isDir();
            }));
    }
    std::map<QString, std::string> wanted;
    for (const std::string& file : files) wanted.emplace(Path(file), file);

    // A file replaced by rename or removed drops out of the watch list: it is watched again.
    const QStringList watched = watcher_.files() + watcher_.directories();
    QStringList drop;
    for (const QString& path : watched) {
        if (path != wantedFolder && wanted.find(path) == wanted.end()) drop << path;
    }
    if (!drop.isEmpty()) watcher_.removePaths(drop);
    QStringList add;
    if (!wantedFolder.isEmpty() && !watcher_.directories().contains(wantedFolder) &&
        QFileInfo(wantedFolder).isDir()) {
        add << wantedFolder;
    }
    const QStringList watchedFiles = watcher_.files();
    for (const auto& [path, name] : wanted) {
        if (!watchedFiles.contains(path) && QFileInfo(path).isFile()) add << path;
    }
    if (!add.isEmpty()) watcher_.addPaths(add);
    if (wantedFolder != folder_) {
        folder_ = wantedFolder;
        changedFiles_.clear();
        folderChanged_ = false;
    }
    files_ = std::move(wanted);
}

void FolderWatcher::Gather() {
    // Not started again by each event: a folder that never rests (a database beside the game's
    // files) is still told of within the time.
    if (!settle_.isActive()) settle_.start();
}

void FolderWatcher::Emit() {
    const std::set<std::string> changed = std::move(changedFiles_);
    changedFiles_.clear();
    const bool folder = folderChanged_;
    folderChanged_ = false;
    for (const std::string& name : changed) emit fileChanged(name);
    if (folder) emit folderChanged();
}

}  // namespace tolvan::platform
