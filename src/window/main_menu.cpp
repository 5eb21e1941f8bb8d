/*
 * Builds the three menus on a menu bar and hands back pointers to their actions. BuildMainMenu
 * makes its own entries through Add, which sets text, object name and shortcuts together, while
 * the save and copy actions come from the caller and are only named, keyed and placed. Shortcuts
 * come from KeysOf, which merges the platform's bindings with a documented key, or from Keys,
 * which takes one fixed key. No signals are connected here.
 */
#include "window/main_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace tolvan::window {

namespace {

// The menu owns the new action, so the returned pointer is good only as long as the menu lives.
// Without `keys` the action gets no shortcut.
QAction* Add(QMenu& menu, const QString& text, const QString& name,
             const QList<QKeySequence>& keys = {}) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    action->setShortcuts(keys);
    return action;
}

// The platform's keys for a standard command, with the key the program documents first.
QList<QKeySequence> KeysOf(QKeySequence::StandardKey command, const char* documented) {
    return WithDocumentedKey(QKeySequence::keyBindings(command),
                             QKeySequence(QString::fromLatin1(documented)));
}

QList<QKeySequence> Keys(const char* keys) {
    return {QKeySequence(QString::fromLatin1(keys))};
}

}  // namespace

QList<QKeySequence> WithDocumentedKey(QList<QKeySequence> standard,
                                      const QKeySequence& documented) {
    // Removing before prepending moves a key the platform already lists to the front instead of
    // doubling it: Ctrl+Ins, Ctrl+C with Ctrl+C documented becomes Ctrl+C, Ctrl+Ins. An empty list
    // gives the documented key alone. The first key is the action's primary shortcut, the one its
    // menu entry shows.
    standard.removeAll(documented);
    standard.prepend(documented);
    return standard;
}

// `save` and `copy` are used without a null check, so both must be live actions. The File menu
// does not take ownership of them, and setShortcuts replaces the keys they had.
MainMenu BuildMainMenu(QMenuBar& bar, QAction* save, QAction* copy, bool withChart) {
    MainMenu menu;
    QMenu& file = *bar.addMenu(QCoreApplication::translate("MainMenu", "&File"));
    file.setObjectName(QStringLiteral("FileMenu"));
    menu.open = Add(file, QCoreApplication::translate("MainMenu", "&Open Statistics File..."),
                    QStringLiteral("actionOpen"), KeysOf(QKeySequence::Open, "Ctrl+O"));
    menu.import = Add(file, QCoreApplication::translate("MainMenu", "&Import into History..."),
                      QStringLiteral("actionImport"));
    file.addSeparator();
    menu.save = save;
    save->setShortcuts(KeysOf(QKeySequence::Save, "Ctrl+S"));
    save->setObjectName(QStringLiteral("actionSave"));
    file.addAction(save);
    menu.copy = copy;
    copy->setShortcuts(KeysOf(QKeySequence::Copy, "Ctrl+C"));
    copy->setShortcutContext(Qt::WindowShortcut);
    copy->setObjectName(QStringLiteral("actionCopy"));
    file.addAction(copy);
    file.addSeparator();
    // Quit has no standard key on Windows: Ctrl+Q works there too.
    menu.quit = Add(file, QCoreApplication::translate("MainMenu", "&Quit"),
                    QStringLiteral("actionQuit"), KeysOf(QKeySequence::Quit, "Ctrl+Q"));

    // Alt+H is Help's, as everywhere: the history menu takes Alt+S.
    QMenu& history = *bar.addMenu(QCoreApplication::translate("MainMenu", "Hi&story"));
    history.setObjectName(QStringLiteral("HistoryMenu"));
    menu.games = Add(history, QCoreApplication::translate("MainMenu", "&Games"),
                     QStringLiteral("actionGames"), Keys("Ctrl+H"));
    menu.players = Add(history, QCoreApplication::translate("MainMenu", "&Players"),
                       QStringLiteral("actionPlayers"), Keys("Ctrl+Shift+H"));
    menu.story = Add(history, QCoreApplication::translate("MainMenu", "S&tory of This Game"),
                     QStringLiteral("actionStory"), Keys("Ctrl+T"));
    if (withChart) {
        menu.chart = Add(history, QCoreApplication::translate("MainMenu", "&Chart of This Table"),
                         QStringLiteral("actionChart"), Keys("Ctrl+G"));
    }
    history.addSeparator();
    menu.keepHistory =
        Add(history, QCoreApplication::translate("MainMenu", "&Keep a History of Games"),
            QStringLiteral("actionKeepHistory"));
    // The entry starts unchecked; the stored preference is not read here.
    menu.keepHistory->setCheckable(true);
    menu.checkHistory = Add(history, QCoreApplication::translate("MainMenu", "Check &History..."),
                            QStringLiteral("actionCheckHistory"));

    QMenu& help = *bar.addMenu(QCoreApplication::translate("MainMenu", "&Help"));
    help.setObjectName(QStringLiteral("HelpMenu"));
    menu.about = Add(help, QCoreApplication::translate("MainMenu", "&About Tolvan Viewer"),
                     QStringLiteral("actionAbout"));
    return menu;
}

}  // namespace tolvan::window
