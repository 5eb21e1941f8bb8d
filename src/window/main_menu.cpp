#include "window/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tolvan::window {

namespace {

QAction* Add(QMenu& menu, const QString& text, const QString& name, const QKeySequence& keys = {}) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    return action;
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar& bar, QAction* save, QAction* copy, bool withChart) {
    MainMenu menu;
    QMenu& file = *bar.addMenu(QStringLiteral("&File"));
    file.setObjectName(QStringLiteral("FileMenu"));
    menu.open = Add(file, QStringLiteral("&Open Statistics File..."), QStringLiteral("actionOpen"),
                    QKeySequence(Qt::CTRL | Qt::Key_O));
    menu.import =
        Add(file, QStringLiteral("&Import into History..."), QStringLiteral("actionImport"));
    file.addSeparator();
    menu.save = save;
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setObjectName(QStringLiteral("actionSave"));
    file.addAction(save);
    menu.copy = copy;
    copy->setShortcutContext(Qt::WindowShortcut);
    copy->setObjectName(QStringLiteral("actionCopy"));
    file.addAction(copy);
    file.addSeparator();
    menu.quit = Add(file, QStringLiteral("&Quit"), QStringLiteral("actionQuit"),
                    QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu& history = *bar.addMenu(QStringLiteral("&History"));
    history.setObjectName(QStringLiteral("HistoryMenu"));
    menu.games = Add(history, QStringLiteral("&Games"), QStringLiteral("actionGames"),
                     QKeySequence(Qt::CTRL | Qt::Key_H));
    menu.players = Add(history, QStringLiteral("&Players"), QStringLiteral("actionPlayers"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    if (withChart) {
        menu.chart = Add(history, QStringLiteral("&Chart of This Table"),
                         QStringLiteral("actionChart"), QKeySequence(Qt::CTRL | Qt::Key_G));
    }
    history.addSeparator();
    menu.keepHistory = Add(history, QStringLiteral("&Keep a History of Games"),
                           QStringLiteral("actionKeepHistory"));
    menu.keepHistory->setCheckable(true);

    QMenu& help = *bar.addMenu(QStringLiteral("&Help"));
    help.setObjectName(QStringLiteral("HelpMenu"));
    menu.about = Add(help, QStringLiteral("&About Tolvan Viewer"), QStringLiteral("actionAbout"));
    return menu;
}

}  // namespace tolvan::window
