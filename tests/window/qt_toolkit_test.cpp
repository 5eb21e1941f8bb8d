/*
 * Drives the toolkit's real dialogs and checks what they show and what they return. Each dialog
 * call blocks in a nested event loop, so a test first arms a timer with WhenModalOpens and then
 * makes the call; the timer's callback inspects and closes the dialog from inside that loop. What
 * the callback saw is copied into locals of the test and checked after the call returns. The last
 * tests need no dialog and cover text measuring and line breaks.
 */
#include "platform/qt_toolkit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace tolvan::platform {
namespace {

// Waits (by re-arming a zero timer, at most a few thousand turns) for the modal dialog the
// toolkit opens, then hands it to `act`, which must close it.
void WhenModalOpens(std::function<void(QWidget*)> act, int turnsLeft = 5000) {
    // This returns at once, so it has to come before the blocking call. The lambda is mutable
    // because the action is moved on into the next timer.
    QTimer::singleShot(1, [act = std::move(act), turnsLeft]() mutable {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            act(dialog);
        } else if (turnsLeft > 0) {
            // The count falls by one each turn, so the polling ends even when no dialog ever
            // opens.
            WhenModalOpens(std::move(act), turnsLeft - 1);
        }
    });
}

// Some other window was modal: close it so the test ends.
void Fail(QWidget* widget) {
    // ADD_FAILURE records the failure without returning, so the close below still runs and the
    // blocked toolkit call can end.
    ADD_FAILURE() << "unexpected modal window " << widget->metaObject()->className();
    widget->close();
}

TEST(QtToolkit, InputBoxShowsPromptTitleAndDefaultAndGivesTheTypedAnswer) {
    QtToolkit toolkit;
    QString label, title, shownDefault;
    WhenModalOpens([&](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        if (dialog == nullptr) return Fail(widget);
        // The dialog is read here because it is modal only while the call below is blocked; the
        // locals outlive it.
        label = dialog->labelText();
        title = dialog->windowTitle();
        shownDefault = dialog->textValue();
        dialog->setTextValue(QStringLiteral("D:\\HW"));
        dialog->accept();
    });
    EXPECT_EQ(toolkit.InputBox("Enter Path\r\neg. C:\\Sierra\\HomeWorld\\", "Setup", "C:\\old\\"),
              "D:\\HW");
    // The prompt went in with \r\n and the label holds a plain \n.
    EXPECT_EQ(label, "Enter Path\neg. C:\\Sierra\\HomeWorld\\");
    EXPECT_EQ(title, "Setup");
    EXPECT_EQ(shownDefault, "C:\\old\\");
}

TEST(QtToolkit, InputBoxGivesTheEmptyAnswerOnCancel) {
    QtToolkit toolkit;
    WhenModalOpens([](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        if (dialog == nullptr) return Fail(widget);
        // Text is typed before the cancel, so an InputBox that returned the field's content
        // whatever the button would fail here.
        dialog->setTextValue(QStringLiteral("typed, then cancelled"));
        dialog->reject();
    });
    EXPECT_EQ(toolkit.InputBox("Enter Map Name", "Add Map", ""), "");
}

TEST(QtToolkit, MessageBoxIsCriticalWithOneOkButton) {
    QtToolkit toolkit;
    // MessageBox gives back nothing to compare, and the expectations inside the callback count
    // only if it ran; this flag proves that it did.
    bool seen = false;
    WhenModalOpens([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr) return Fail(widget);
        seen = true;
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), "Error");
        EXPECT_EQ(box->text(), "File Not Found\nGame_End_Stats.txt\nClick Setup");
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        // Clicking the button closes the box, which lets the MessageBox call below return.
        box->button(QMessageBox::Ok)->click();
    });
    toolkit.MessageBox("File Not Found\r\nGame_End_Stats.txt\r\nClick Setup", "Error");
    EXPECT_TRUE(seen);
}

TEST(QtToolkit, SaveFileNameAsksForANewFileStartingAtTheSuggestion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    QtToolkit toolkit;
    // Starts as the opposite of the expected mode, so the check below cannot pass unless the
    // callback has set it.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString title, shownFolder, shownFilter;
    WhenModalOpens([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (dialog == nullptr) return Fail(widget);
        mode = dialog->acceptMode();
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        shownFilter = dialog->selectedNameFilter();
        // This replaces the suggested name but keeps its folder, so the answer is the folder plus
        // "typed" plus the .csv that the dialog call adds.
        dialog->selectFile(QStringLiteral("typed"));  // a CSV file, without its extension
        // accept() is protected in QFileDialog but public in QDialog, hence the cast; being
        // virtual, it still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(toolkit.SaveFileName("Save Table as CSV", folder + "Game_End_Stats-ru.csv",
                                   "CSV files (*.csv)"),
              folder + "typed.csv");
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(title, "Save Table as CSV");
    EXPECT_EQ(shownFolder, dir.path());
    EXPECT_EQ(shownFilter, "CSV files (*.csv)");
}

TEST(QtToolkit, SaveFileNameGivesTheEmptyAnswerOnCancel) {
    QtToolkit toolkit;
    WhenModalOpens([](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (dialog == nullptr) return Fail(widget);
        dialog->reject();
    });
    EXPECT_EQ(toolkit.SaveFileName("Save Table as CSV", "ru.csv", "CSV files (*.csv)"), "");
}

TEST(QtToolkit, TextWidthIsTheWidestLineInTwips) {
    QtToolkit toolkit;
    const double wide = toolkit.TextWidth("RESEARCH");
    const double narrow = toolkit.TextWidth("RU's");
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(wide, narrow);
    // The wider line is tried in both places, so neither measuring only the first line nor adding
    // the lines up would pass.
    EXPECT_DOUBLE_EQ(toolkit.TextWidth("RU's\r\nRESEARCH"), wide);
    EXPECT_DOUBLE_EQ(toolkit.TextWidth("RESEARCH\r\nRU's"), wide);
    EXPECT_DOUBLE_EQ(toolkit.TextWidth(""), 0.0);
    // Twips are pixels at the logical dpi: 1440 to the inch.
    const QFontMetricsF metrics(QApplication::font());
    // At 96 dpi, for example, an advance of 50 pixels is 50 * 1440 / 96 = 750 twips. The tolerance
    // allows for floating-point rounding.
    EXPECT_NEAR(wide, metrics.horizontalAdvance("RESEARCH") * 1440.0 / LogicalDpi(nullptr), 1e-6);
}

TEST(QtToolkit, TextsOfTheProgramBreakLinesTheQtWay) {
    EXPECT_EQ(ToQtText("a\r\nb"), "a\nb");
    // A lone \r counts as a line break too, and a lone \n stays as it is.
    EXPECT_EQ(ToQtText("a\rb\nc"), "a\nb\nc");
    EXPECT_EQ(ToQtText("R\xC3\xA9sum\xC3\xA9"), QString::fromUtf8("R\xC3\xA9sum\xC3\xA9"));
    // The length is given explicitly because a view made from the bare literal would stop at the
    // null character; all three characters must survive.
    EXPECT_EQ(ToQtText(std::string_view("a\0b", 3)).size(), 3);
}

}  // namespace
}  // namespace tolvan::platform
