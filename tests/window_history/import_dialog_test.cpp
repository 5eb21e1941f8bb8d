// The import's progress dialog: what it says while the import runs and once it has ended.

#include "window_history/import_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace tolvan::window {
namespace {

// Feeds made-up progress and outcome counts to the import dialog, and to the text functions
// ImportCountsText and ImportOutcomeText, and compares the wording. No import runs and no history
// is opened; each outcome is filled in by hand. A dialog takes ShowProgress first and ShowOutcome
// last, which ends it and changes its heading, counts and button.
TEST(ImportDialog, OnceTheLastFileIsInItSaysImportedNotImporting) {
    struct Case {
        const char* error;
        bool cancelled;
        QString heading;
    };
    const QString folder = QStringLiteral("/games/Homeworld");
    const std::vector<Case> cases = {
        {"", false, "Imported the statistics files of\n/games/Homeworld"},
        {"", true, "Imported part of the statistics files of\n/games/Homeworld"},
        {"the disk is full", false, "Imported part of the statistics files of\n/games/Homeworld"},
    };
    // Each case gets a dialog of its own, since ShowOutcome leaves one ended and the next case
    // must start from the "Importing" heading.
    for (const Case& c : cases) {
        ImportDialog dialog(folder, nullptr);
        EXPECT_EQ(dialog.Heading(), "Importing the statistics files of\n/games/Homeworld");
        dialog.ShowProgress(10, 4, 0);
        EXPECT_EQ(dialog.Heading(), "Importing the statistics files of\n/games/Homeworld");
        EXPECT_EQ(dialog.Counts(), "Seen 10 files, added 4 games");
        history::ImportOutcome outcome;
        // Filled by position: seen, added, kept already, not statistics files, unreadable. The
        // values left out here, deleted earlier and died, stay zero.
        outcome.counts = {12, 5, 6, 1, 0};
        outcome.error = c.error;
        outcome.cancelled = c.cancelled;
        dialog.ShowOutcome(outcome);
        EXPECT_TRUE(dialog.Ended());
        EXPECT_EQ(dialog.Heading(), c.heading) << c.error << c.cancelled;
        // Only the start is compared, so this check holds whatever text follows the counts when an
        // error or a cancel ended the import.
        EXPECT_TRUE(
            dialog.Counts().startsWith("Seen 12 files, added 5 games; 6 kept already, 1 not a "
                                       "statistics file, 0 unreadable."));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("ImportButton"))->text(),
                  QStringLiteral("Close"));
    }
}

// Files the player deleted from the history earlier are not passed by in silence.
TEST(ImportDialog, SaysHowManyFilesWereDeletedEarlierAndNotKeptAgain) {
    // The count of files deleted earlier, and the line it adds to the text: none at 0, "file" at
    // 1, "files" from there on.
    const std::vector<std::pair<std::int64_t, QString>> cases = {
        {0, ""},
        {1, "\nNot kept again: 1 file deleted from the history earlier."},
        {3, "\nNot kept again: 3 files deleted from the history earlier."},
    };
    for (const auto& [deleted, line] : cases) {
        history::ImportOutcome outcome;
        outcome.counts = {9, 2, 4, 0, 0, deleted};
        EXPECT_EQ(ImportOutcomeText(outcome),
                  "Seen 9 files, added 2 games; 4 kept already, 0 not statistics files, 0 "
                  "unreadable." +
                      line)
            << deleted;
    }
}

// Died files are among the added ones, so the games named are added less died: 4 added with 3 died
// gives "1 game and 3 died files". With no died files that part is left out, while 0 games are
// still named.
TEST(ImportDialog, GamesAndDiedFilesAreCountedApart) {
    struct Case {
        std::int64_t seen, added, died;
        const char* text;
    };
    const Case cases[] = {
        {10, 4, 0, "Seen 10 files, added 4 games"},
        {10, 4, 1, "Seen 10 files, added 3 games and 1 died file"},
        {10, 4, 3, "Seen 10 files, added 1 game and 3 died files"},
        {10, 2, 2, "Seen 10 files, added 0 games and 2 died files"},
        {1, 1, 0, "Seen 1 file, added 1 game"},
        {1, 1, 1, "Seen 1 file, added 0 games and 1 died file"},
        {2, 1, 0, "Seen 2 files, added 1 game"},
        {0, 0, 0, "Seen 0 files, added 0 games"},
    };
    for (const Case& c : cases) {
        // The function and the dialog must give the same text for the same three numbers.
        EXPECT_EQ(ImportCountsText(c.seen, c.added, c.died), c.text);
        ImportDialog dialog(QStringLiteral("/games"), nullptr);
        dialog.ShowProgress(c.seen, c.added, c.died);
        EXPECT_EQ(dialog.Counts(), c.text);
    }
    history::ImportOutcome outcome;
    // The seventh value is the died files: 5 added less 2 died gives 3 games.
    outcome.counts = {12, 5, 6, 1, 0, 0, 2};
    EXPECT_EQ(ImportOutcomeText(outcome),
              "Seen 12 files, added 3 games and 2 died files; 6 kept already, 1 not a statistics "
              "file, 0 unreadable.");
    // Only the fourth value changes, from 1 to 2, to turn "not a statistics file" into its plural.
    outcome.counts = {12, 5, 6, 2, 0, 0, 2};
    EXPECT_EQ(ImportOutcomeText(outcome),
              "Seen 12 files, added 3 games and 2 died files; 6 kept already, 2 not statistics "
              "files, 0 unreadable.");
}

}  // namespace
}  // namespace tolvan::window
