#include "window/run_window.h"

#include <QApplication>

#include "platform/default_paths.h"
#include "platform/local_file_system.h"
#include "platform/qt_toolkit.h"
#include "window/form1.h"
#include "window/viewer_font.h"

namespace tolvan::window {

int RunWindow(int argc, char** argv, const std::optional<std::string>& file,
              const std::optional<std::string>& historyFile) {
    int qtArgc = argc;  // QApplication keeps a reference to it
    QApplication app(qtArgc, argv);
    // The settings store's file is named after both: "Tolvan Viewer/Tolvan Viewer.conf" in
    // the user's configuration folder, the registry key of the same names on Windows.
    QApplication::setOrganizationName(QStringLiteral("Tolvan Viewer"));
    QApplication::setApplicationName(QStringLiteral("Tolvan Viewer"));
    QApplication::setDesktopFileName(QStringLiteral("tolvan-viewer"));
    // The window measures its table columns in this font, so it is set before the window
    // exists.
    QApplication::setFont(
        FitViewerFont(QApplication::font(), platform::LogicalDpi(nullptr), *QApplication::style()));

    platform::QtToolkit toolkit;
    const platform::LocalFileSystem files;
    WindowOptions options;
    options.history.file = historyFile ? *historyFile : platform::DefaultHistoryFile();
    Form1 form(toolkit, files, options);
    toolkit.SetWindow(&form);
    if (file) form.OpenByHand(*file);
    form.show();
    return QApplication::exec();
}

}  // namespace tolvan::window
