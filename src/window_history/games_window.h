#pragma once

// "Games": the kept games, newest first, each with its died files folded beneath it, narrowed
// to the games of a typed player name. A chosen game (or died file) is handed on to be opened;
// chosen games can be deleted from the history, and the last deletion undone, even after a
// restart: the history keeps what it deleted.

#include <cstdint>
#include <string>
#include <vector>

#include "window_history/history_window.h"
#include "window_history/name_finder.h"

class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTimer;
class QTreeView;

namespace tolvan::window {

class GamesModel;

class GamesWindow final : public HistoryWindow {
    Q_OBJECT

  public:
    // A top-level window over `history`; `asker` confirms deletions. Both outlive it. The
    // list is read at once; where the window was is taken from the settings store.
    GamesWindow(HistoryConnection& history, Asker& asker, QWidget* parent = nullptr);
    ~GamesWindow() override;

    // The settings store's key of the window's place and size.
    static constexpr const char* kSettingsKey = "GamesWindow";

  signals:
    // Enter, a double click or Open on a row: the kept file to open, a game's end file or a
    // died file.
    void gameChosen(qint64 id);
    // Story, on the button or in a row's menu: the kept file whose game's story to tell.
    void storyChosen(qint64 id);

  private:
    // Reload reads the list again from the top, keeping the typed name.
    void ReadAgain() override;
    void ApplyFilter();
    void ChooseCurrent();
    void ChooseStory();
    void DeleteChosen();
    // Brings back the games of the last deletion not undone yet.
    void UndoDelete();
    // Whether there is a deletion to undo, as the history says.
    void ReadLastDeletion();
    [[nodiscard]] std::vector<std::int64_t> ChosenIds() const;
    // Reads the list again from the top as far as `rows` games, the current row at `current`.
    void ReadAgainAsFar(int rows, int current);
    void ShowCount();
    void ShowMessage();
    void FillNames();
    // The shown names the typed `player` stands for.
    [[nodiscard]] std::vector<std::string> Find(const QString& player);
    void SizeColumns();
    [[nodiscard]] QSize DefaultSize() const;

    GamesModel* model_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QCompleter* completer_ = nullptr;
    QStringListModel* names_ = nullptr;
    QLabel* count_ = nullptr;
    QTreeView* view_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* story_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* close_ = nullptr;
    QTimer* typing_ = nullptr;
    NameFinder finder_;          // what a typed name stands for
    bool namesRead_ = false;     // into the finder, since the last reload
    QString writeError_;         // the last deletion (or undoing) that failed
    std::int64_t undoable_ = 0;  // games of the last deletion, which Undo Delete brings back
};

}  // namespace tolvan::window
