/*
 * Shows how an import is going and puts its counts into words. ImportCountsText makes the short
 * line that ShowProgress repeats during the run, and ImportOutcomeText extends the same line for
 * the end. `ended_` divides the dialog's life: until ShowOutcome sets it, reject only asks for a
 * cancel and leaves the dialog open; afterwards it closes it. The dialog runs no import itself, so
 * whoever opens it has to pass on the progress, answer cancelRequested and call ShowOutcome.
 */
#include "window_history/import_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvan::window {

namespace {

// The two functions below are no members and so have no tr(); under the class's name their texts
// share its translations.
constexpr const char* kContext = "tolvan::window::ImportDialog";

}  // namespace

QString ImportCountsText(std::int64_t seen, std::int64_t added, std::int64_t addedDied) {
    // `added` includes the died files: 52 added with 12 of them died makes "added 40 games and 12
    // died files". A count of 0 takes the plural wording.
    const std::int64_t games = added - addedDied;
    const QString gamesText = games == 1
                                  ? QCoreApplication::translate(kContext, "1 game")
                                  : QCoreApplication::translate(kContext, "%1 games").arg(games);
    const QString seenText = seen == 1
                                 ? QCoreApplication::translate(kContext, "1 file")
                                 : QCoreApplication::translate(kContext, "%1 files").arg(seen);
    if (addedDied == 0) {
        return QCoreApplication::translate(kContext, "Seen %1, added %2").arg(seenText, gamesText);
    }
    const QString diedText =
        addedDied == 1 ? QCoreApplication::translate(kContext, "1 died file")
                       : QCoreApplication::translate(kContext, "%1 died files").arg(addedDied);
    return QCoreApplication::translate(kContext, "Seen %1, added %2 and %3")
        .arg(seenText, gamesText, diedText);
}

QString ImportOutcomeText(const history::ImportOutcome& outcome) {
    const history::ImportCounts& counts = outcome.counts;
    QString text = ImportCountsText(counts.seen, counts.added, counts.addedDied);
    const QString notStatistics =
        counts.notStatistics == 1 ? QCoreApplication::translate(kContext, "1 not a statistics file")
                                  : QCoreApplication::translate(kContext, "%1 not statistics files")
                                        .arg(counts.notStatistics);
    // Each arg() fills the lowest marker left, so the calls have to stand in the order %1, %2, %3.
    // With 60 kept, 1 foreign and 2 unreadable this adds "; 60 kept already, 1 not a statistics
    // file, 2 unreadable."
    text += QCoreApplication::translate(kContext, "; %1 kept already, %2, %3 unreadable.")
                .arg(counts.keptAlready)
                .arg(notStatistics)
                .arg(counts.unreadable);
    // A game the player deleted stays deleted; the import says so rather than pass it by.
    if (counts.deleted == 1) {
        text += QCoreApplication::translate(
            kContext, "\nNot kept again: 1 file deleted from the history earlier.");
    } else if (counts.deleted > 1) {
        text += QCoreApplication::translate(
                    kContext, "\nNot kept again: %1 files deleted from the history earlier.")
                    .arg(counts.deleted);
    }
    // An error goes before a cancel, so at most one of the two endings is shown.
    if (!outcome.error.empty()) {
        text += QCoreApplication::translate(kContext, "\nStopped: ") +
                QString::fromStdString(outcome.error);
    } else if (outcome.cancelled) {
        text += QCoreApplication::translate(kContext,
                                            "\nCancelled; the games added until then are kept.");
    }
    return text;
}

ImportDialog::ImportDialog(const QString& folder, QWidget* parent)
    : QDialog(parent), folder_(folder) {
    setWindowTitle(tr("Import into History"));
    setObjectName(QStringLiteral("ImportDialog"));
    setModal(false);

    from_ = new QLabel(tr("Importing the statistics files of\n") + folder, this);
    from_->setObjectName(QStringLiteral("ImportFrom"));
    // A folder's name may hold < or &, which a label left to guess the format could take for
    // markup.
    from_->setTextFormat(Qt::PlainText);
    from_->setWordWrap(true);
    counts_ = new QLabel(ImportCountsText(0, 0, 0), this);
    counts_->setObjectName(QStringLiteral("ImportCounts"));
    counts_->setTextFormat(Qt::PlainText);
    counts_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 0);  // how many files there are is known only at the end
    bar_->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(this);
    button_ = buttons->addButton(QDialogButtonBox::Cancel);
    button_->setObjectName(QStringLiteral("ImportButton"));
    // One connection serves both roles of the button, since reject itself tells a running import
    // from an ended one.
    connect(button_, &QPushButton::clicked, this, &ImportDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(from_);
    layout->addWidget(counts_);
    layout->addWidget(bar_);
    layout->addWidget(buttons);
    const int line = fontMetrics().height();
    // Measured in line heights, so it grows with the font: 16 pixels a line give at least 448.
    setMinimumWidth(line * 28);
}

void ImportDialog::ShowProgress(std::int64_t seen, std::int64_t added, std::int64_t addedDied) {
    // Progress that arrives after the outcome is dropped, or it would overwrite the final text.
    if (!ended_) counts_->setText(ImportCountsText(seen, added, addedDied));
}

void ImportDialog::ShowOutcome(const history::ImportOutcome& outcome) {
    ended_ = true;
    // The import is over: it no longer says it is going on.
    const bool whole = outcome.error.empty() && !outcome.cancelled;
    from_->setText((whole ? tr("Imported the statistics files of\n")
                          : tr("Imported part of the statistics files of\n")) +
                   folder_);
    counts_->setText(ImportOutcomeText(outcome));
    // A range of 0 to 0 keeps the bar moving; a real range with its value at the end stops it,
    // full, after a cancel or an error too.
    bar_->setRange(0, 1);
    bar_->setValue(1);
    button_->setText(tr("Close"));
    // reject disabled the button if the import was cancelled; without this it could not be clicked
    // to close.
    button_->setEnabled(true);
    // The outcome can take several lines more than the progress did.
    adjustSize();
}

QString ImportDialog::Heading() const {
    return from_->text();
}

QString ImportDialog::Counts() const {
    return counts_->text();
}

void ImportDialog::reject() {
    // Cancel and Escape stop the import first; the dialog stays to show what it came to.
    if (!ended_) {
        // The disabled button takes no second click, but Escape still comes here, so
        // cancelRequested can be emitted more than once and its receiver has to bear that.
        button_->setEnabled(false);
        emit cancelRequested();
        return;
    }
    QDialog::reject();
}

}  // namespace tolvan::window
