/*
 * Shows modal Qt dialogs and measures text for callers that deal in UTF-8 std::string. Titles,
 * prompts and messages pass through ToQtText on the way in, and answers return as UTF-8, with an
 * empty string for Cancel. The three file choosers differ in their setup and share ChosenFile to
 * run and read the dialog. The dialogs take window_ as parent; it is a QPointer, so it reads as
 * null once that window is destroyed.
 */
#include "platform/qt_toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace tolvan::platform {

namespace {

// Runs the file dialog; the chosen file or folder, or nothing on Cancel. Qt's dialog names it
// with '/'; the program names it as the system does ('\\' on Windows), in its messages too.
std::string ChosenFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    // The modes set by the callers allow a single choice, so the first entry is the whole answer.
    return chosen.isEmpty() ? std::string()
                            : QDir::toNativeSeparators(chosen.front()).toStdString();
}

}  // namespace

QString ToQtText(std::string_view text) {
    QString out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The pairs must go first: replacing lone CRs before them would turn "a\r\nb" into "a\n\nb",
    // one break too many.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

double LogicalDpi(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    // TextWidth divides by this result, so it must stay above zero; 96 stands in for a missing or
    // unusable value.
    return dpi > 0.0 ? dpi : 96.0;
}

// Blocks until the dialog closes. An empty result means either Cancel or an accepted empty answer;
// the caller cannot tell them apart.
std::string QtToolkit::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultAnswer) {
    QInputDialog dialog(window_.data());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQtText(title));
    dialog.setLabelText(ToQtText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultAnswer));
    dialog.setTextEchoMode(QLineEdit::Normal);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue().toStdString();
}

void QtToolkit::MessageBox(const std::string& text, const std::string& title) {
    ShowMessage({text, title, MessageIcon::Critical, {}});
}

void QtToolkit::ShowMessage(const Message& message) {
    // Any icon other than Information is shown as Critical.
    const QMessageBox::Icon icon =
        message.icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Critical;
    QMessageBox box(icon, ToQtText(message.title), ToQtText(message.text), QMessageBox::Ok,
                    window_.data());
    if (!message.details.empty()) box.setDetailedText(ToQtText(message.details));
    box.exec();
}

void QtToolkit::Beep() {
    QApplication::beep();
}

std::string QtToolkit::SaveFileName(const std::string& title, const std::string& suggestedName,
                                    const std::string& filter) {
    QFileDialog dialog(window_.data(), ToQtText(title), QString::fromStdString(suggestedName),
                       ToQtText(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added only when the typed name has no suffix: "report" becomes "report.csv", while
    // "report.txt" stays.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    return ChosenFile(dialog);
}

std::string QtToolkit::OpenFileName(const std::string& title, const std::string& folder,
                                    const std::string& filter) {
    QFileDialog dialog(window_.data(), ToQtText(title), QString::fromStdString(folder),
                       ToQtText(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog);
}

std::string QtToolkit::FolderName(const std::string& title, const std::string& folder) {
    QFileDialog dialog(window_.data(), ToQtText(title), QString::fromStdString(folder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return ChosenFile(dialog);
}

void QtToolkit::AboutBox(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, ToQtText(title), ToQtText(text), QMessageBox::Ok,
                    window_.data());
    // Folder names may hold "<" or "&"; the text is never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const QIcon icon = QApplication::windowIcon();
    // Without an application icon the box simply has no picture.
    if (!icon.isNull()) box.setIconPixmap(icon.pixmap(64));
    box.exec();
}

// The width of the widest line, in twips; empty text gives 0.
double QtToolkit::TextWidth(std::string_view text) const {
    const QFont font = window_ ? window_->font() : QApplication::font();
    const QFontMetricsF metrics(font);
    double widest = 0.0;
    for (const QString& line : ToQtText(text).split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Pixels to twips, at 1440 to the inch: 100 pixels at 120 dpi give 100 * 1440 / 120 = 1200.
    // The font and the dpi both follow window_, so the result can change when the window moves to
    // another screen.
    return widest * 1440.0 / LogicalDpi(window_.data());
}

}  // namespace tolvan::platform
