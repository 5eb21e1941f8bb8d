#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_system.h"

namespace tolvan::platform {

namespace {

std::string guardedProgram;
QtMessageHandler previousHandler = nullptr;
// Qt's messages while the application is made, shown once it stands.
struct Held {
    QtMsgType type;
    QString text;
};
std::vector<Held> held;

void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, text});
        return;
    }
    // No window system could be used: the plugin's own warning says why, else the first line
    // of Qt's message.
    const QString& said = held.empty() ? text : held.front().text;
    const QString why = said.section(QLatin1Char('\n'), 0, 0).trimmed();
    const std::string line =
        guardedProgram + ": the window cannot be shown: " + why.toStdString() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

WindowSystemGuard::WindowSystemGuard(std::string program) {
    guardedProgram = std::move(program);
    held.clear();
    previousHandler = qInstallMessageHandler(Hold);
}

WindowSystemGuard::~WindowSystemGuard() {
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext context;
    for (const Held& message : held) {
        if (previousHandler != nullptr) {
            previousHandler(message.type, context, message.text);
        } else {
            qt_message_output(message.type, context, message.text);
        }
    }
    held.clear();
}

}  // namespace tolvan::platform
