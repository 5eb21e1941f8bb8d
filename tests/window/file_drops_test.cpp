// Files dropped on a window: drags that bring a local file are taken, others refused, and the
// file is handed on once the drop has ended.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "window/file_drops.h"

namespace tolvan::window {
namespace {

// Plays drags to a plain widget by sending it the events directly, without a mouse or another
// program. The names handed on are collected in opened_.
class FileDropsTest : public ::testing::Test {
  protected:
    struct Outcome {
        bool entered = false;
        bool moved = false;
        bool dropped = false;
    };

    // sendEvent delivers at once, so each event's answer can be read on the next line. The move
    // and the drop are sent even if the enter was refused, which checks each answer on its own.
    Outcome Drag(const QMimeData& mime) {
        const QPoint place(10, 10);
        Outcome outcome;
        QDragEnterEvent enter(place, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window_, &enter);
        outcome.entered = enter.isAccepted();
        QDragMoveEvent move(place, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window_, &move);
        outcome.moved = move.isAccepted();
        QDropEvent drop(QPointF(place), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window_, &drop);
        outcome.dropped = drop.isAccepted();
        return outcome;
    }

    QWidget window_;
    std::vector<std::string> opened_;
    // Declared last, because its initializer uses window_ and its callback writes to opened_, and
    // members are set up in order of declaration.
    FileDrops* drops_ =
        new FileDrops(window_, [this](const std::string& name) { opened_.push_back(name); });
};

TEST_F(FileDropsTest, TheWindowTakesDrops) {
    EXPECT_TRUE(window_.acceptDrops());
}

TEST_F(FileDropsTest, ADragWithALocalFileIsTakenAndTheFileOpenedOnceTheDropHasEnded) {
    // The file's name as the platform writes it.
#ifdef _WIN32
    const QString dropped = QStringLiteral("C:/Users/kit/hw/Kit_DIED_STATS.txt");
    // The drag names the file with forward slashes, and the name handed on has backslashes.
    const std::string opened = "C:\\Users\\kit\\hw\\Kit_DIED_STATS.txt";
#else
    const QString dropped = QStringLiteral("/home/kit/hw/Kit_DIED_STATS.txt");
    const std::string opened = "/home/kit/hw/Kit_DIED_STATS.txt";
#endif
    QMimeData mime;
    // The web address comes first to show that it is passed over, not that it spoils the drag.
    mime.setUrls({QUrl(QStringLiteral("https://example.org/a.txt")), QUrl::fromLocalFile(dropped)});
    const Outcome outcome = Drag(mime);
    EXPECT_TRUE(outcome.entered);
    EXPECT_TRUE(outcome.moved);
    EXPECT_TRUE(outcome.dropped);
    // Not yet: the program the file came from waits for the drop to end.
    EXPECT_TRUE(opened_.empty());
    // Runs what the drop left waiting in the event queue; the file is handed on only here.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened_, std::vector<std::string>{opened});
}

// A path dragged as plain text is no file, even if it looks like one, and neither is a web
// address.
TEST_F(FileDropsTest, DragsWithoutALocalFileAreRefused) {
    QMimeData text;
    text.setText(QStringLiteral("/home/kit/hw/Game_End_Stats.txt"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/Game_End_Stats.txt"))});
    QMimeData nothing;
    for (const QMimeData* mime : {&text, &web, &nothing}) {
        const Outcome outcome = Drag(*mime);
        EXPECT_FALSE(outcome.entered);
        EXPECT_FALSE(outcome.moved);
        EXPECT_FALSE(outcome.dropped);
    }
    // Without this the check below would prove nothing, as a file is handed on only when the queue
    // is run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace tolvan::window
