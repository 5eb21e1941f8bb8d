#pragma once

// The main window's menu bar: File, History and Help, with access keys and shortcuts.

class QAction;
class QMenuBar;

namespace tolvan::window {

struct MainMenu {
    // File
    QAction* open = nullptr;    // "Open Statistics File...", Ctrl+O
    QAction* import = nullptr;  // "Import into History..."
    QAction* save = nullptr;    // "Save Table as CSV...", Ctrl+S
    QAction* copy = nullptr;    // "Copy Table", Ctrl+C
    QAction* quit = nullptr;    // "Quit", Ctrl+Q
    // History
    QAction* games = nullptr;        // "Games", Ctrl+H
    QAction* players = nullptr;      // "Players", Ctrl+Shift+H
    QAction* chart = nullptr;        // "Chart of This Table", Ctrl+G; null without charts
    QAction* keepHistory = nullptr;  // "Keep a History of Games", checkable
    // Help
    QAction* about = nullptr;  // "About Tolvan Viewer"
};

// Fills `bar`. `save` and `copy` are the table's own actions, which its context menu offers
// too; they get their places and keys here, and the copy key works wherever the focus is in
// the window. Without `withChart` the History menu has no chart entry.
[[nodiscard]] MainMenu BuildMainMenu(QMenuBar& bar, QAction* save, QAction* copy, bool withChart);

}  // namespace tolvan::window
