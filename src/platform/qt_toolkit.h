#pragma once

// The window toolkit operations on Qt: dialogs, the beep and text measuring in the window's
// font; and the few file operations that only the window needs.

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/toolkit.h"

class QString;

namespace tolvan::platform {

// Texts of the program break lines with CR LF; Qt breaks them with "\n".
[[nodiscard]] QString ToQtText(std::string_view text);

// The logical dots per inch of the screen that shows `widget` (the primary screen when it is
// null or not on a screen yet); twips convert to pixels through it.
[[nodiscard]] double LogicalDpi(const QWidget* widget);

// Creates or replaces the file with exactly these bytes, atomically: a temporary file in the
// same folder is written and then renamed over the old one, which a failure leaves alone.
// The file operations' own writer ends every line with CR LF; a saved table keeps its LFs.
[[nodiscard]] WriteOutcome SaveWholeFile(const std::string& name, std::string_view bytes);

class QtToolkit final : public Toolkit {
  public:
    QtToolkit() = default;

    // The window that parents the dialogs and whose font measures texts; until it is set,
    // dialogs have no parent and texts are measured in the application's font.
    void SetWindow(QWidget* window) { window_ = window; }

    [[nodiscard]] std::string InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultAnswer) override;
    void MessageBox(const std::string& text, const std::string& title) override;
    void Beep() override;
    [[nodiscard]] std::string SaveFileName(const std::string& title,
                                           const std::string& suggestedName,
                                           const std::string& filter) override;
    [[nodiscard]] double TextWidth(std::string_view text) const override;

  private:
    QPointer<QWidget> window_;
};

}  // namespace tolvan::platform
