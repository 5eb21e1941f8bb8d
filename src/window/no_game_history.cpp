// A build without the history of games: the window's history part keeps nothing.

#include "window/game_history.h"

#include <utility>

namespace tolvan::window {

// Defined empty, ahead of the defaulted destructor, so that the type is complete there.
class GameHistory::Parts {};

GameHistory::GameHistory(HistoryOptions options, const platform::AllFiles& files, QWidget* window)
    : options_(std::move(options)), files_(files), window_(window) {
    // Drops whatever path the caller passed, so options_ names no history file in this build.
    options_.file.clear();
}

GameHistory::~GameHistory() = default;

bool GameHistory::Enabled() const {
    return false;
}

void GameHistory::Start() {}
void GameHistory::FileRead(const std::string&) {}
void GameHistory::SetKeeping(bool) {}
void GameHistory::WatchGameFolder(const std::string&) {}
void GameHistory::ShowGames() {}
void GameHistory::ShowPlayers() {}
void GameHistory::ShowStory(std::int64_t) {}
void GameHistory::ShowStoryOf(bool, const std::string&) {}
void GameHistory::Import(const std::string&) {}

bool GameHistory::Importing() const {
    return false;
}

// No import ever starts here, since Import does nothing, so there is no dialog to return and
// callers must expect null.
ImportDialog* GameHistory::ImportProgress() const {
    return nullptr;
}

void GameHistory::CloseWindows() {}
void GameHistory::CheckHistory() {}

bool GameHistory::Checking() const {
    return false;
}

// Start does nothing, so this answer stays the same for the object's whole life.
KeeperHold GameHistory::KeeperHolds() const {
    return KeeperHold::NotStarted;
}

}  // namespace tolvan::window
