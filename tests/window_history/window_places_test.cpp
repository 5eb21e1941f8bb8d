// Where the history windows come back: a place and size kept on a larger screen, or at
// another scale of the same screen, is fitted inside the screen, Close included.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "window_history/games_window.h"
#include "window_history/history_window_support.h"
#include "window_history/players_window.h"

namespace tolvan::window::testing {
namespace {

class WindowPlacesTest : public HistoryWindowTest {
  protected:
    void SetUp() override {
        HistoryWindowTest::SetUp();
        Keep("Game_End_Stats.txt", Utc(2026, 1, 10, 20, 0), kAnnaAndBob);
    }

    // Keeps `kept` as the window's place, opens it again and checks that it and its Close
    // button lie inside the screen.
    template <typename Window>
    void ComesBackInside(const QRect& kept, const char* what) {
        {
            const auto window = OpenWindow<Window>();
            window->setGeometry(kept);
            QCoreApplication::processEvents();
            window->close();
        }
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        const auto again = OpenWindow<Window>();
        QCoreApplication::processEvents();
        EXPECT_TRUE(room.contains(again->frameGeometry()))
            << what << ": " << again->frameGeometry().x() << "," << again->frameGeometry().y()
            << " " << again->frameGeometry().width() << "x" << again->frameGeometry().height()
            << " in " << room.width() << "x" << room.height();
        const auto* close = again->template findChild<QPushButton*>(QStringLiteral("close"));
        ASSERT_NE(close, nullptr);
        const QRect button(close->mapToGlobal(QPoint(0, 0)), close->size());
        EXPECT_TRUE(room.contains(button))
            << what << ": Close at " << button.x() << "," << button.y();
    }
};

TEST_F(WindowPlacesTest, APlaceKeptOnALargerScreenIsFittedInsideThisOne) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QRect kept;
        const char* what;
    };
    // The screen at twice the scale is half as wide and high: what filled it at scale 1 is
    // twice too large now, and a place near its far corner lies beyond this one.
    const std::vector<Case> cases = {
        {QRect(room.topLeft(), room.size() * 2), "twice the screen"},
        {QRect(room.center() + QPoint(room.width(), room.height()), room.size() / 2),
         "beyond the far corner"},
        {QRect(room.x() + room.width() / 2, room.y() + room.height() / 2, room.width(),
               room.height()),
         "hanging over the edge"},
    };
    for (const Case& c : cases) {
        ComesBackInside<GamesWindow>(c.kept, c.what);
        ComesBackInside<PlayersWindow>(c.kept, c.what);
    }
}

}  // namespace
}  // namespace tolvan::window::testing
