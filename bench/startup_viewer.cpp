// Start-up time of the viewer against a bare Qt Widgets window built the same way.
//
//   startup_viewer            starts the viewer on the samples folder and ends as soon as the
//                             first table read from a statistics file has been painted
//   startup_viewer --bare     shows an empty window of the same size and ends at its first paint
//   startup_viewer --label    the same with one line of text, so it loads the fonts as well
//   startup_viewer --history FILE
//                             the viewer keeping its games in the history FILE (a large one
//                             made by bench_history --make-history), as the program does
//
// Time whole runs from outside, for instance under a virtual display:
//   xvfb-run -a hyperfine -w 3 'build/x/bench/startup_viewer --bare' 'build/x/bench/startup_viewer'
// or with QT_QPA_PLATFORM=offscreen; bench/startup_history.sh times all three with a history
// of 10,000 games. With STARTUP_PHASES set in the environment, a run writes on standard error
// when each step of its start-up ended, in milliseconds since main().

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/font_warm_up.h"
#include "platform/local_file_system.h"
#include "platform/qt_toolkit.h"
#include "window/form1.h"
#include "window/grid_view.h"
#include "window/layout.h"
#include "window/run_window.h"
#include "window/twips.h"

namespace {

QTemporaryDir* g_work = nullptr;  // removed before the process ends

// With STARTUP_PHASES set, each step's time since main() is written to standard error, to see
// where a start-up's milliseconds go.
QElapsedTimer g_clock;
void Phase(const char* name) {
    static const bool shown = std::getenv("STARTUP_PHASES") != nullptr;
    if (shown)
        std::fprintf(stderr, "%-12s %7.2f ms\n", name,
                     static_cast<double>(g_clock.nsecsElapsed()) / 1e6);
}

[[noreturn]] void End(int status) {
    if (g_work != nullptr) g_work->remove();
    std::_Exit(status);
}

// Ends the process right after the first paint of `target` once `ready` holds. Both modes end
// the same way, without tearing the window down, so a run lasts from launch to that paint.
class FirstPaint final : public QObject {
  public:
    template <typename Ready>
    FirstPaint(QWidget* target, Ready ready) : ready_(std::move(ready)) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && ready_()) {
            done_ = true;
            Phase("painted");
            QTimer::singleShot(0, [] { End(0); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> ready_;
    bool done_ = false;
};

int Bare(bool withText) {
    QWidget window;
    if (withText) new QLabel(QStringLiteral("Tolvan Viewer"), &window);
    const double dpi = tolvan::platform::LogicalDpi(nullptr);
    window.resize(tolvan::window::TwipsToPixels(tolvan::window::kClientWidth, dpi),
                  tolvan::window::TwipsToPixels(tolvan::window::kClientHeight, dpi));
    const FirstPaint quit(&window, [] { return true; });
    window.show();
    Phase("shown");
    return QApplication::exec();
}

int Viewer(tolvan::platform::FontWarmUp& fonts, const std::string& historyFile) {
    tolvan::platform::QtToolkit toolkit;
    const tolvan::platform::LocalFileSystem files;
    tolvan::window::WindowOptions options;
    options.history.file = historyFile;
    // As the program builds it: the application's style and font, then the window.
    const std::unique_ptr<tolvan::window::Form1> built =
        tolvan::window::BuildMainWindow(fonts, toolkit, files, options);
    tolvan::window::Form1& form = *built;
    Phase("form");
    toolkit.SetWindow(&form);
    // The samples hold four players: the first table from the file has five rows.
    const FirstPaint quit(
        form.findChild<tolvan::window::GridView*>(QStringLiteral("Grid1"))->viewport(),
        [&form] { return form.GetCView() >= 0 && form.Table().Rows() == 5; });
    QTimer::singleShot(10000, [] {
        std::fputs("startup_viewer: no table from the samples within 10 s\n", stderr);
        End(1);
    });
    form.show();
    Phase("shown");
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    g_clock.start();
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    const bool bare = label || (argc > 1 && std::strcmp(argv[1], "--bare") == 0);
    // Named before the working folder changes.
    std::string history;
    if (argc > 2 && std::strcmp(argv[1], "--history") == 0) {
        history = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath().toStdString();
    }
    // Both modes work in a folder of their own, the viewer with a settings file naming the
    // samples, so nothing of the user's is read or written.
    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;
    g_work = &work;
    if (!bare) {
        // TOLVAN_SAMPLES_DIR names them where the build's own name does not reach: under Wine.
        const char* samples = std::getenv("TOLVAN_SAMPLES_DIR");
        std::ofstream(work.filePath("TolvanV.ini").toStdString(), std::ios::binary)
            << "PATH: " << (samples != nullptr && *samples != '\0' ? samples : TOLVAN_SAMPLES_DIR)
            << "/\r\n";
    }
    // The viewer reads the fonts while Qt starts, as the program does; the bare windows are
    // Qt's own start-up alone.
    std::optional<tolvan::platform::FontWarmUp> fonts;
    if (!bare) fonts.emplace();
    QApplication app(argc, argv);
    Phase("application");
    return bare ? Bare(label) : Viewer(*fonts, history);
}
