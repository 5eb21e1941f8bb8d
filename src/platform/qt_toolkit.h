#pragma once

// The window toolkit operations on Qt: dialogs, the beep and text measuring in the window's
// font; and the file names that only the window needs.

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/toolkit.h"

class QString;

namespace tolvan::platform {

// Texts of the program break lines with CR LF; Qt breaks them with "\n".
[[nodiscard]] QString ToQtText(std::string_view text);

// The logical dots per inch of the screen that shows `widget` (the primary screen when it is
// null or not on a screen yet); twips convert to pixels through it.
[[nodiscard]] double LogicalDpi(const QWidget* widget);

class QtToolkit final : public Toolkit {
  public:
    QtToolkit() = default;

    // The window that parents the dialogs and whose font measures texts; until it is set,
    // dialogs have no parent and texts are measured in the application's font.
    void SetWindow(QWidget* window) { window_ = window; }

    [[nodiscard]] std::string InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultAnswer) override;
    void MessageBox(const std::string& text, const std::string& title) override;
    void ShowMessage(const Message& message) override;
    void Beep() override;
    [[nodiscard]] std::string SaveFileName(const std::string& title,
                                           const std::string& suggestedName,
                                           const std::string& filter) override;
    [[nodiscard]] std::string OpenFileName(const std::string& title, const std::string& folder,
                                           const std::string& filter) override;
    [[nodiscard]] std::string FolderName(const std::string& title,
                                         const std::string& folder) override;
    void AboutBox(const std::string& text, const std::string& title) override;
    [[nodiscard]] double TextWidth(std::string_view text) const override;

  private:
    QPointer<QWidget> window_;
};

}  // namespace tolvan::platform
