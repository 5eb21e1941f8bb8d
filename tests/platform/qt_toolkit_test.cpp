/*
 * Tests QtToolkit by letting it open real Qt dialogs and answering them from a timer. A toolkit
 * call blocks in the dialog's modal loop until the dialog is closed, so a test first arms a
 * handler with one of the helpers below and then makes the call. The timer fires inside that loop,
 * finds the active modal window, notes what it shows and closes it, which lets the call return its
 * answer. A handler serves one dialog, so a second call needs arming again. The last two tests
 * open no dialog and check text measuring and line breaks directly.
 */
#include "platform/qt_toolkit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace tolvan::platform {
namespace {

// Waits (by re-arming a zero timer, at most a few thousand turns) for the modal dialog the
// toolkit opens, then hands it to `act`, which must close it.
void WhenModalOpens(std::function<void(QWidget*)> act, int turnsLeft = 5000) {
    // Nothing runs until an event loop turns, here the modal loop inside the toolkit's call. The
    // lambda is mutable so that the captured `act` can be moved on to the next turn; a const
    // capture would be copied instead.
    QTimer::singleShot(1, [act = std::move(act), turnsLeft]() mutable {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            act(dialog);
        } else if (turnsLeft > 0) {
            // When the turns run out the waiting ends silently and `act` is never called, which is
            // why tests check `seen` or the values `act` was to fill in.
            WhenModalOpens(std::move(act), turnsLeft - 1);
        }
    });
}

// Some other window was modal: close it so the test ends.
void Fail(QWidget* widget) {
    // ADD_FAILURE records the failure and goes on, so the close below still runs.
    ADD_FAILURE() << "unexpected modal window " << widget->metaObject()->className();
    widget->close();
}

// Hands the modal dialog the toolkit opens to `act`, which must close it; any other modal
// window fails the test.
template <typename Dialog, typename Act>
void WhenDialogOpens(Act act) {
    WhenModalOpens([act](QWidget* widget) mutable {
        // qobject_cast gives null for a window of another class, so the wrong kind of dialog goes
        // to Fail instead of being used as a Dialog.
        auto* dialog = qobject_cast<Dialog*>(widget);
        if (dialog == nullptr) return Fail(widget);
        act(*dialog);
    });
}

// What a message box showed before its OK button closed it.
struct ShownBox {
    // Stays false when no box opened; the tests assert it first, since the other fields would then
    // hold just their defaults.
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Starts as AutoText, so a check for PlainText passes only if the box itself was set to it.
    Qt::TextFormat format = Qt::AutoText;
    qsizetype buttons = 0;
    QMessageBox::StandardButtons standardButtons;
    QString details;
};

// Notes in `shown` what the message box the toolkit opens shows, then clicks its OK.
void WhenMessageBoxOpens(ShownBox& shown) {
    WhenDialogOpens<QMessageBox>([&shown](QMessageBox& box) {
        // The values follow the order of ShownBox's fields. They are copied before the click,
        // because the box may be gone once the toolkit's call returns.
        shown = {true,
                 box.windowTitle(),
                 box.text(),
                 box.icon(),
                 box.textFormat(),
                 box.buttons().size(),
                 box.standardButtons(),
                 box.detailedText()};
        // button() gives null when the box has no Ok, so the toolkit must offer one for this to
        // work.
        box.button(QMessageBox::Ok)->click();
    });
}

// What a file dialog showed before a name was chosen in it.
struct ShownFileDialog {
    bool seen = false;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QString title;
    QString folder;
    QString filter;
};

// Notes in `shown` what the file dialog the toolkit opens shows, then chooses `name` in it.
void WhenFileDialogOpens(ShownFileDialog& shown, const QString& name) {
    WhenDialogOpens<QFileDialog>([&shown, name](QFileDialog& dialog) {
        // absolutePath() ends without a slash, so tests compare `folder` with the temporary
        // directory's path() and not with their own slash-ended string.
        shown = {true,
                 dialog.acceptMode(),
                 dialog.fileMode(),
                 dialog.windowTitle(),
                 dialog.directory().absolutePath(),
                 dialog.selectedNameFilter()};
        dialog.selectFile(name);
        // QFileDialog declares accept() protected while QDialog has it public. The call through
        // the base reference is virtual, so QFileDialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    });
}

// A name in Qt's spelling as the system spells it: '\\' between folders on Windows.
std::string Native(std::string name) {
#ifdef _WIN32
    std::replace(name.begin(), name.end(), '/', '\\');
#endif
    return name;
}

TEST(QtToolkit, InputBoxShowsPromptTitleAndDefaultAndGivesTheTypedAnswer) {
    QtToolkit toolkit;
    QString label, title, shownDefault;
    // The handler runs within the InputBox call below, while the locals it captures by reference
    // are alive.
    WhenDialogOpens<QInputDialog>([&](QInputDialog& dialog) {
        label = dialog.labelText();
        title = dialog.windowTitle();
        shownDefault = dialog.textValue();
        dialog.setTextValue(QStringLiteral("D:\\HW"));
        dialog.accept();
    });
    EXPECT_EQ(toolkit.InputBox("Enter Path\r\neg. C:\\Sierra\\HomeWorld\\", "Setup", "C:\\old\\"),
              "D:\\HW");
    EXPECT_EQ(label, "Enter Path\neg. C:\\Sierra\\HomeWorld\\");
    EXPECT_EQ(title, "Setup");
    EXPECT_EQ(shownDefault, "C:\\old\\");
}

TEST(QtToolkit, InputBoxGivesTheEmptyAnswerOnCancel) {
    QtToolkit toolkit;
    WhenDialogOpens<QInputDialog>([](QInputDialog& dialog) {
        // Text is typed before the cancel so that an answer taken from the field regardless of the
        // cancel would not be empty and would fail the check.
        dialog.setTextValue(QStringLiteral("typed, then cancelled"));
        dialog.reject();
    });
    EXPECT_EQ(toolkit.InputBox("Enter Map Name", "Add Map", ""), "");
}

TEST(QtToolkit, MessageBoxIsCriticalWithOneOkButton) {
    QtToolkit toolkit;
    ShownBox shown;
    WhenMessageBoxOpens(shown);
    toolkit.MessageBox("File Not Found\r\nGame_End_Stats.txt\r\nClick Setup", "Error");
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.title, "Error");
    EXPECT_EQ(shown.text, "File Not Found\nGame_End_Stats.txt\nClick Setup");
    // No details are given here, so Ok is the whole count; details would add a button of their
    // own.
    EXPECT_EQ(shown.buttons, 1);
    EXPECT_EQ(shown.standardButtons, QMessageBox::Ok);
    EXPECT_EQ(shown.details, "");
}

TEST(QtToolkit, AMessageShowsItsOwnIconAndItsDetailsOnAsking) {
    struct Case {
        Message message;
        QMessageBox::Icon icon;
        const char* text;
        const char* details;
    };
    // The third row leaves out icon and details, and so pins what a Message has without them: the
    // critical icon and no details.
    const Case cases[] = {
        {{"The history of games is sound:\r\n/h.sqlite", "History of Games",
          MessageIcon::Information},
         QMessageBox::Information,
         "The history of games is sound:\n/h.sqlite",
         ""},
        {{"Games are not being kept.", "History of Games", MessageIcon::Critical,
          "*** in database main ***\r\nPage 7: btreeInitPage() returns error code 11"},
         QMessageBox::Critical,
         "Games are not being kept.",
         "*** in database main ***\nPage 7: btreeInitPage() returns error code 11"},
        {{"File Not Found\r\nGame_End_Stats.txt\r\nClick Setup", "Error"},
         QMessageBox::Critical,
         "File Not Found\nGame_End_Stats.txt\nClick Setup",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QtToolkit toolkit;
        ShownBox shown;
        WhenMessageBoxOpens(shown);
        toolkit.ShowMessage(c.message);
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.title, QString::fromStdString(c.message.title));
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.details, c.details);
        // Looks at the standard buttons and not the count, because detailed text adds a button
        // that is not a standard one.
        EXPECT_EQ(shown.standardButtons, QMessageBox::Ok);
    }
}

TEST(QtToolkit, SaveFileNameAsksForANewFileStartingAtTheSuggestion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    QtToolkit toolkit;
    ShownFileDialog shown;
    WhenFileDialogOpens(shown, QStringLiteral("typed"));  // a CSV file, without its extension
    // The suggestion carries folder and name together: the dialog must open in the folder part,
    // and the chosen "typed" must come back as "typed.csv", with the extension added.
    EXPECT_EQ(toolkit.SaveFileName("Save Table as CSV", folder + "Game_End_Stats-ru.csv",
                                   "CSV files (*.csv)"),
              Native(folder + "typed.csv"));
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(shown.title, "Save Table as CSV");
    EXPECT_EQ(shown.folder, dir.path());
    EXPECT_EQ(shown.filter, "CSV files (*.csv)");
}

TEST(QtToolkit, SaveFileNameGivesTheEmptyAnswerOnCancel) {
    QtToolkit toolkit;
    WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(toolkit.SaveFileName("Save Table as CSV", "ru.csv", "CSV files (*.csv)"), "");
}

TEST(QtToolkit, OpenFileNameAndFolderNameAskForWhatIsThereStartingInTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    // The folder and the file are made first, because the dialogs below ask for things that exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("games")));
    {
        // The inner block closes the file before a dialog looks for it.
        QFile file(dir.filePath(QStringLiteral("Game_End_Stats.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* what;
        QFileDialog::FileMode mode;
        QString chosen;  // within the folder
        std::function<std::string(QtToolkit&)> ask;
    };
    const Case cases[] = {
        {"a file", QFileDialog::ExistingFile, QStringLiteral("Game_End_Stats.txt"),
         [&](QtToolkit& t) {
             return t.OpenFileName("Open Statistics File", folder, "Statistics files (*.txt)");
         }},
        {"a folder", QFileDialog::Directory, QStringLiteral("games"),
         [&](QtToolkit& t) { return t.FolderName("Import into History", folder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QtToolkit toolkit;
        ShownFileDialog shown;
        WhenFileDialogOpens(shown, c.chosen);
        // With the name "games" chosen, the answer is the temporary folder, a separator and
        // "games", with no separator at the end.
        EXPECT_EQ(c.ask(toolkit), Native(folder + c.chosen.toStdString()));
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.acceptMode, QFileDialog::AcceptOpen);
        EXPECT_EQ(shown.fileMode, c.mode);
        EXPECT_EQ(shown.folder, dir.path());

        // The first handler is used up by now, so the cancel needs a new one. The same toolkit
        // answers both calls.
        WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        EXPECT_EQ(c.ask(toolkit), "");  // Cancel
    }
}

TEST(QtToolkit, AboutBoxShowsThePlainTextWithOneOkButton) {
    QtToolkit toolkit;
    ShownBox shown;
    WhenMessageBoxOpens(shown);
    toolkit.AboutBox("Tolvan Viewer\r\nSettings file: /tmp/<b>x</b>/TolvanV.ini",
                     "About Tolvan Viewer");
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.title, "About Tolvan Viewer");
    // A folder name that looks like markup shows as it is.
    EXPECT_EQ(shown.text, "Tolvan Viewer\nSettings file: /tmp/<b>x</b>/TolvanV.ini");
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_NE(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.standardButtons, QMessageBox::Ok);
}

TEST(QtToolkit, TextWidthIsTheWidestLineInTwips) {
    QtToolkit toolkit;
    const double wide = toolkit.TextWidth("RESEARCH");
    const double narrow = toolkit.TextWidth("RU's");
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(wide, narrow);
    // The wide line stands last here and first in the next check, so measuring just the first or
    // the last line would fail one of them.
    EXPECT_DOUBLE_EQ(toolkit.TextWidth("RU's\r\nRESEARCH"), wide);
    EXPECT_DOUBLE_EQ(toolkit.TextWidth("RESEARCH\r\nRU's"), wide);
    EXPECT_DOUBLE_EQ(toolkit.TextWidth(""), 0.0);
    // Twips are pixels at the logical dpi: 1440 to the inch.
    const QFontMetricsF metrics(QApplication::font());
    // At 96 dpi, for example, a text 64 pixels wide is 64 * 1440 / 96 = 960 twips. The small
    // tolerance allows for rounding in the two calculations.
    EXPECT_NEAR(wide, metrics.horizontalAdvance("RESEARCH") * 1440.0 / LogicalDpi(nullptr), 1e-6);
}

TEST(QtToolkit, TextsOfTheProgramBreakLinesTheQtWay) {
    EXPECT_EQ(ToQtText("a\r\nb"), "a\nb");
    // A lone \r counts as a line break too, and a plain \n stays as it is.
    EXPECT_EQ(ToQtText("a\rb\nc"), "a\nb\nc");
    EXPECT_EQ(ToQtText("R\xC3\xA9sum\xC3\xA9"), QString::fromUtf8("R\xC3\xA9sum\xC3\xA9"));
    // The explicit length keeps the NUL inside the view; the result must hold all three characters
    // and not stop at the NUL.
    EXPECT_EQ(ToQtText(std::string_view("a\0b", 3)).size(), 3);
}

}  // namespace
}  // namespace tolvan::platform
