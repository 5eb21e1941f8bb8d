#pragma once

// The main window's menu bar: File, History and Help, with access keys and shortcuts. Open,
// Save, Copy and Quit take the platform's standard keys, and the key the program documents
// for each (Ctrl+O, Ctrl+S, Ctrl+C, Ctrl+Q) wherever the platform's keys leave it out.

#include <QKeySequence>
#include <QList>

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
    QAction* games = nullptr;         // "Games", Ctrl+H
    QAction* players = nullptr;       // "Players", Ctrl+Shift+H
    QAction* story = nullptr;         // "Story of This Game", Ctrl+T
    QAction* chart = nullptr;         // "Chart of This Table", Ctrl+G; null without charts
    QAction* keepHistory = nullptr;   // "Keep a History of Games", checkable
    QAction* checkHistory = nullptr;  // "Check History..."
    // Help
    QAction* about = nullptr;  // "About Tolvan Viewer"
};

// The standard keys of a command with the documented key first, once.
[[nodiscard]] QList<QKeySequence> WithDocumentedKey(QList<QKeySequence> standard,
                                                    const QKeySequence& documented);

// Fills `bar`. `save` and `copy` are the table's own actions, which its context menu offers
// too; they get their places and keys here, and the copy key works wherever the focus is in
// the window. Without `withChart` the History menu has no chart entry.
[[nodiscard]] MainMenu BuildMainMenu(QMenuBar& bar, QAction* save, QAction* copy, bool withChart);

}  // namespace tolvan::window
