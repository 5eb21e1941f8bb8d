/*
 * Puts each question in one of Qt's ready-made dialogs and waits there for the user, turning a
 * dismissed dialog into No or into an absent value.
 */
#include "window_history/asker.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tolvan::window {

bool DialogAsker::Confirm(QWidget* parent, const QString& title, const QString& question) {
    // The last argument is the default button, so a stray Enter confirms nothing.
    return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogAsker::AskText(QWidget* parent, const QString& title,
                                            const QString& prompt, const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // An empty text accepted with OK is still an answer; only `ok` tells it from Cancel.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> DialogAsker::SaveFileName(QWidget* parent, const QString& title,
                                                 const QString& suggestedName,
                                                 const QString& filter) {
    const QString name = QFileDialog::getSaveFileName(parent, title, suggestedName, filter);
    // Cancel comes back as an empty name.
    if (name.isEmpty()) return std::nullopt;
    // Named as the system names files ('\\' on Windows), as the messages show it.
    return QDir::toNativeSeparators(name);
}

}  // namespace tolvan::window
