#include "screen/shown_file.h"

#include <utility>

#include "stats/game_files.h"

namespace tolvan::screen {

using stats::kStatsFileName;

ShownFile::ShownFile(Found found) : found_(std::move(found)) {}

std::string ShownFile::Watched() const {
    // The watch stays in the game folder.
    const bool ownFile = !elsewhere_ && !file_.empty();
    return gameFolder_ + (ownFile ? file_ : std::string(kStatsFileName));
}

std::string ShownFile::NextRead() const {
    return Folder() + (file_.empty() ? std::string(kStatsFileName) : file_);
}

const std::string& ShownFile::ShownName() const {
    return kept_ ? kept_->name : file_;
}

std::string ShownFile::FileToKeep() const {
    if (kept_ || file_.empty()) return {};
    std::string name = Folder() + file_;
    return found_(name) ? name : std::string();
}

bool ShownFile::SetGameFolder(std::string folder) {
    const bool leftKept = kept_.has_value();
    kept_.reset();
    elsewhere_.reset();
    gameFolder_ = std::move(folder);
    return leftKept;
}

void ShownFile::UserActed() {
    reported_.clear();
}

std::string ShownFile::Refresh() {
    UserActed();
    if (file_.empty()) file_ = kStatsFileName;
    return file_;
}

void ShownFile::BackToGameFolder() {
    elsewhere_.reset();
}

void ShownFile::OpenByHand(std::string folder, std::string name) {
    UserActed();
    // The game folder stays as Setup and the settings file have it.
    if (folder == gameFolder_) {
        elsewhere_.reset();
    } else {
        elsewhere_ = std::move(folder);
    }
    file_ = std::move(name);
    kept_.reset();
}

void ShownFile::ShowKept(KeptGame game) {
    kept_ = std::move(game);
}

void ShownFile::WatchedFileChanged() {
    changed_ = true;
}

std::optional<std::string> ShownFile::ReRead() {
    const bool changed = std::exchange(changed_, false);
    // A kept game stays on screen until the watched file changes.
    if (kept_ && !changed) return std::nullopt;
    // A file from elsewhere stays on screen until the game folder's statistics file changes:
    // a game has ended, and it is shown.
    if (elsewhere_ && changed) {
        elsewhere_.reset();
        file_ = kStatsFileName;
    }
    // Refresh, except that a missing file already reported stays unreported.
    if (file_.empty()) file_ = kStatsFileName;
    const std::string name = Folder() + file_;
    if (found_(name) || name != reported_) return file_;
    return std::nullopt;
}

std::string ShownFile::Opening(const std::string& file) {
    kept_.reset();
    return Folder() + file;
}

Report ShownFile::Opened(const std::string& file, Look look, Opener opener) {
    const std::string name = Folder() + file;
    switch (look) {
        case Look::Missing:
            reported_ = name;
            return Report::Now;
        case Look::Refused:
            if (opener == Opener::WhileShowing) return Report::Later;
            if (opener == Opener::ReRead && name == reported_) return Report::None;
            reported_ = name;
            return Report::Now;
        case Look::Held:
        case Look::Read:
            reported_.clear();
            file_ = file;
            return Report::None;
    }
    return Report::None;
}

}  // namespace tolvan::screen
