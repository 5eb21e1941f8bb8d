// Takes screenshots of the main window and the windows it opens, for looking at them the way
// a user meets them: the window with each menu open, the chart, Help > About and a kept game.
//
//   look_viewer FOLDER [GAMES]
//                          writes main.png, menu-file.png, menu-history.png, menu-help.png,
//                          chart.png (in a build with charts), about.png and kept.png into
//                          FOLDER and prints the captions; with a folder of GAMES
//                          (bench_history --write-games), it
//                          imports them into a new history first (import.png while it runs,
//                          imported.png at its end) and shows the newest from "Games"
//                          (games.png, kept-game.png)
//
// Run it under a virtual display, at scale 1 and 2:
//   xvfb-run -a -s '-screen 0 1280x800x24' build/x/bench/look_viewer /tmp/look
//   QT_SCALE_FACTOR=2 xvfb-run -a -s '-screen 0 2560x1600x24' build/x/bench/look_viewer /tmp/look2

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/local_file_system.h"
#include "platform/qt_toolkit.h"
#include "window/form1.h"
#include "window/viewer_font.h"
#include "window/window_icon.h"
#include "window_charts/charts.h"
#include "window_history/import_dialog.h"

namespace {

QString g_out;

void Save(const QPixmap& picture, const char* name) {
    const QString file = g_out + QLatin1Char('/') + QLatin1String(name);
    if (!picture.save(file))
        std::fprintf(stderr, "look_viewer: cannot write %s\n", qPrintable(file));
}

// The part of the screen under `area` (in the screen's logical pixels), so a popup shows with
// the window it opened from.
QPixmap Screen(const QRect& area) {
    const QPixmap whole = QGuiApplication::primaryScreen()->grabWindow(0);
    const qreal ratio = whole.devicePixelRatio();
    return whole.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
}

void Settle(int ms = 300) {
    QTest::qWait(ms);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: look_viewer FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    g_out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(g_out);
    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;
    QApplication::setOrganizationName(QStringLiteral("Tolvan Viewer look"));
    QApplication::setApplicationName(QStringLiteral("look_viewer"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work.filePath("settings"));
    std::ofstream(work.filePath("TolvanV.ini").toStdString(), std::ios::binary)
        << "PATH: " TOLVAN_SAMPLES_DIR "/\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n";
    QApplication::setWindowIcon(tolvan::window::WindowIcon());
    QApplication::setFont(tolvan::window::FitViewerFont(
        QApplication::font(), tolvan::platform::LogicalDpi(nullptr), *QApplication::style()));

    tolvan::platform::QtToolkit toolkit;
    const tolvan::platform::LocalFileSystem files;
    tolvan::window::WindowOptions options;
    options.history.file = work.filePath("history.sqlite").toStdString();
    tolvan::window::Form1 form(toolkit, files, options);
    toolkit.SetWindow(&form);
    form.show();
    Settle(600);
    Save(form.grab(), "main.png");
    std::printf("caption: %s\n", qPrintable(form.windowTitle()));

    const char* menuShots[] = {"menu-file.png", "menu-history.png", "menu-help.png"};
    const QList<QAction*> menus = form.menuBar()->actions();
    for (int i = 0; i < menus.size() && i < 3; ++i) {
        QMenu* menu = menus[i]->menu();
        QMenuBar* bar = form.menuBar();
        menu->popup(bar->mapToGlobal(bar->actionGeometry(menus[i]).bottomLeft()));
        Settle();
        Save(Screen(form.frameGeometry().united(menu->geometry())), menuShots[i]);
        menu->hide();
        Settle(100);
    }

    if (auto* chart = form.findChild<QAction*>(QStringLiteral("actionChart")); chart != nullptr) {
        chart->trigger();
        Settle(600);
        Save(form.Chart()->grab(), "chart.png");
        form.Chart()->close();
    }

    // The box is modal: it is taken and closed from a timer that waits for it.
    auto* waitForBox = new QTimer(&app);
    QObject::connect(waitForBox, &QTimer::timeout, [waitForBox] {
        if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && box->isVisible()) {
            waitForBox->stop();
            QTimer::singleShot(300, [box] {
                Save(Screen(box->frameGeometry()), "about.png");
                box->close();
            });
        }
    });
    waitForBox->start(100);
    form.findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();

    std::ifstream in(TOLVAN_SAMPLES_DIR "/Ann_DIED_STATS.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const QDateTime ended(QDate(2026, 12, 20), QTime(21, 14), QTimeZone::utc());
    form.ShowKeptGame(bytes, "Ann_DIED_STATS.txt", ended.toSecsSinceEpoch());
    Settle();
    Save(Screen(form.frameGeometry()), "kept.png");
    std::printf("kept caption: %s\n", qPrintable(form.windowTitle()));

    if (argc > 2) {
        form.History().Import(argv[2]);
        Settle(150);
        if (QWidget* dialog = form.History().ImportProgress()) {
            Save(Screen(dialog->frameGeometry()), "import.png");
            while (form.History().Importing()) Settle(100);
            Settle();
            Save(Screen(dialog->frameGeometry()), "imported.png");
            dialog->close();
        }
        form.findChild<QAction*>(QStringLiteral("actionGames"))->trigger();
        Settle(600);
        if (QWidget* games = QApplication::activeWindow(); games != nullptr && games != &form) {
            Save(Screen(games->frameGeometry()), "games.png");
            if (auto* view = games->findChild<QAbstractItemView*>(QStringLiteral("games"))) {
                view->setCurrentIndex(view->model()->index(0, 0));
                emit view->activated(view->currentIndex());
            }
            games->close();
        }
        Settle(600);
        Save(Screen(form.frameGeometry()), "kept-game.png");
        std::printf("kept game caption: %s\n", qPrintable(form.windowTitle()));
    }
    return 0;
}
