#pragma once

// The questions the history windows put to the user, as a small interface: the windows get
// the dialogs, and tests an asker that answers as the case needs.

#include <QString>
#include <optional>

class QWidget;

namespace tolvan::window {

class Asker {
  public:
    virtual ~Asker() = default;

    // True for Yes.
    [[nodiscard]] virtual bool Confirm(QWidget* parent, const QString& title,
                                       const QString& question) = 0;

    // The typed text; no value for Cancel.
    [[nodiscard]] virtual std::optional<QString> AskText(QWidget* parent, const QString& title,
                                                         const QString& prompt,
                                                         const QString& defaultText) = 0;

    // Where to save a file, starting at `suggestedName` and offering the files `filter` names
    // ("PNG images (*.png)"); no value for Cancel.
    [[nodiscard]] virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& title,
                                                              const QString& suggestedName,
                                                              const QString& filter) = 0;
};

// Asks with QMessageBox, QInputDialog and QFileDialog; No is the default answer of a confirmation.
class DialogAsker final : public Asker {
  public:
    [[nodiscard]] bool Confirm(QWidget* parent, const QString& title,
                               const QString& question) override;
    [[nodiscard]] std::optional<QString> AskText(QWidget* parent, const QString& title,
                                                 const QString& prompt,
                                                 const QString& defaultText) override;
    [[nodiscard]] std::optional<QString> SaveFileName(QWidget* parent, const QString& title,
                                                      const QString& suggestedName,
                                                      const QString& filter) override;
};

}  // namespace tolvan::window
