#include "window/run_window.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/default_paths.h"
#include "platform/font_warm_up.h"
#include "platform/local_file_system.h"
#include "platform/qt_toolkit.h"
#include "platform/window_system.h"
#include "window/deferred_icons_style.h"
#include "window/form1.h"
#include "window/viewer_font.h"

namespace tolvan::window {

namespace {

// The program's name in its error lines.
constexpr std::string_view kProgram = "tolvan-viewer";

}  // namespace

void SetUpApplication(platform::FontWarmUp& fonts) {
    QApplication::setStyle(new DeferredIconsStyle);
    fonts.Wait();
    // The window measures its table columns in this font, so it is set before the window
    // exists.
    QApplication::setFont(
        FitViewerFont(QApplication::font(), platform::LogicalDpi(nullptr), *QApplication::style()));
}

std::unique_ptr<Form1> BuildMainWindow(platform::FontWarmUp& fonts, platform::Toolkit& toolkit,
                                       const platform::AllFiles& files,
                                       const WindowOptions& options) {
    SetUpApplication(fonts);
    return std::make_unique<Form1>(toolkit, files, options);
}

int RunWindow(int argc, char** argv, const std::optional<std::string>& file,
              const std::optional<std::string>& historyFile) {
    // Without a window system Qt would abort with four lines: one line and status 1 instead.
    if (const std::optional<std::string> missing = platform::MissingWindowSystem(argc, argv)) {
        const std::string line = std::string(kProgram) + ": " + *missing + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        return 1;
    }
    // The fonts are read while Qt connects to the window system.
    platform::FontWarmUp fonts;
    int qtArgc = argc;  // QApplication keeps a reference to it
    std::optional<platform::WindowSystemGuard> guard(std::in_place, std::string(kProgram));
    QApplication app(qtArgc, argv);
    guard.reset();
    // The settings store's file is named after both: "Tolvan Viewer/Tolvan Viewer.conf" in
    // the user's configuration folder, the registry key of the same names on Windows.
    QApplication::setOrganizationName(QStringLiteral("Tolvan Viewer"));
    QApplication::setApplicationName(QStringLiteral("Tolvan Viewer"));
    // The desktop entry's file name (data/), by which a Wayland desktop finds the window's
    // icon and menu entry.
    QApplication::setDesktopFileName(QStringLiteral("io.github.tolvan_viewer.TolvanViewer"));

    platform::QtToolkit toolkit;
    const platform::LocalFileSystem files;
    WindowOptions options;
    options.history.file = historyFile ? *historyFile : platform::DefaultHistoryFile();
    const std::unique_ptr<Form1> form = BuildMainWindow(fonts, toolkit, files, options);
    toolkit.SetWindow(form.get());
    if (file) form->OpenByHand(*file);
    form->show();
    return QApplication::exec();
}

}  // namespace tolvan::window
