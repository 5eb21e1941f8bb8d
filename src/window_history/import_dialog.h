#pragma once

// The progress of an import into the history: files seen and games added as it goes, Cancel
// while it runs, and what it came to, with Close, once it has ended. Not modal: the window
// stays in use meanwhile.

#include <QDialog>
#include <QString>
#include <cstdint>

#include "history/import.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvan::window {

class ImportDialog final : public QDialog {
    Q_OBJECT

  public:
    ImportDialog(const QString& folder, QWidget* parent);

    // Files seen, files added and, of those, died files.
    void ShowProgress(std::int64_t seen, std::int64_t added, std::int64_t addedDied);
    void ShowOutcome(const history::ImportOutcome& outcome);

    // "Importing the statistics files of" the folder while it runs, "Imported ..." once ended.
    [[nodiscard]] QString Heading() const;
    [[nodiscard]] QString Counts() const;
    [[nodiscard]] bool Ended() const { return ended_; }

  signals:
    // Cancel while it runs.
    void cancelRequested();

  protected:
    void reject() override;

  private:
    QString folder_;
    QLabel* from_ = nullptr;
    QLabel* counts_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* button_ = nullptr;
    bool ended_ = false;
};

// "Seen 120 files, added 40 games" ("and 12 died files" when died files were added: they are
// parts of games, not games); with the outcome, also the files kept already, those that were
// no statistics files and those that could not be read, those deleted from the history
// earlier and not kept again, and why it stopped.
[[nodiscard]] QString ImportCountsText(std::int64_t seen, std::int64_t added,
                                       std::int64_t addedDied);
[[nodiscard]] QString ImportOutcomeText(const history::ImportOutcome& outcome);

}  // namespace tolvan::window
