#pragma once

// What the tests of "Players" share: a history of three games and a died file, with the
// totals worked out by hand, and the window's list and buttons.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <memory>
#include <vector>

#include "window_history/history_window_support.h"
#include "window_history/players_window.h"

namespace tolvan::window::testing {

// Totals worked out by hand from the games kept below (RU total = started + collected - spent):
//   Anna  2 games, collected 1200, total 1200 + 1500 = 2700, acquired 8, killed 8, lost 3
//   Bob   2 games, collected  950, total  400 +   50 =  450, acquired 11, killed 3, lost 4
//   cleo  2 games, collected 2100, total 1000 +  500 = 1500, acquired 8, killed 1, lost 12
//   Dave  1 game,  collected    0, total 5000,                acquired 0, killed 1, lost 0
// Bob died in game 3, so survived one of his two games (50.0 %), and fell first in it, the one
// to fall; the rest survived every game. Dave's died file does not count.
inline const std::vector<QStringList> kTotals = {
    {"Anna", "2", "2", "100.0", "0", "1200", "2700", "8", "8", "3"},
    {"Bob", "2", "1", "50.0", "1", "950", "450", "11", "3", "4"},
    {"cleo", "2", "2", "100.0", "0", "2100", "1500", "8", "1", "12"},
    {"Dave", "1", "1", "100.0", "0", "0", "5000", "0", "1", "0"},
};

class PlayersWindowTest : public HistoryWindowTest {
  protected:
    void SetUp() override {
        HistoryWindowTest::SetUp();
        g1_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 10, 20, 0), kAnnaAndBob);
        g2_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 12, 20, 0), kAnnaAndCleo);
        Keep("Dave_DIED_STATS.txt", Utc(2026, 1, 15, 19, 50), kDaveDied);
        g3_ = Keep("Game_End_Stats.txt", Utc(2026, 1, 15, 20, 0), kBobCleoAndDave, {"Bob"});
    }

    std::unique_ptr<PlayersWindow> Open() { return OpenWindow<PlayersWindow>(); }
    static QTableView& View(PlayersWindow& window) { return List(window, "players"); }

    static std::vector<QStringList> Rows(const QTableView& view) {
        std::vector<QStringList> rows;
        const QAbstractItemModel& model = *view.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column) {
                cells.push_back(Text(model, row, column));
            }
            rows.push_back(cells);
        }
        return rows;
    }

    static void Choose(QTableView& view, const QStringList& names) {
        view.clearSelection();
        const QAbstractItemModel& model = *view.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!names.contains(Text(model, row, 0))) continue;
            view.selectionModel()->select(model.index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    static void ClickHeader(QTableView& view, int column) {
        QHeaderView* header = view.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    static QPushButton& Button(PlayersWindow& window, const char* name) {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr);
        return *button;
    }

    std::int64_t g1_ = 0, g2_ = 0, g3_ = 0;
};

}  // namespace tolvan::window::testing
