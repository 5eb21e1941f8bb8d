#pragma once

// "Players": each shown name's totals over the kept games, sortable by every column, with the
// joining of names that belong to one player and, in a build with charts, a chart of the chosen
// players over time.

#include <QStringList>

#include "history/history_types.h"
#include "window_history/history_window.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace tolvan::window {

class PlayersChartPane;
class PlayersModel;

class PlayersWindow final : public HistoryWindow {
    Q_OBJECT

  public:
    // A top-level window over `history`; `asker` asks for the name that joined names show
    // as. Both outlive it. The totals are read at once; where the window was is taken from
    // the settings store.
    PlayersWindow(HistoryConnection& history, Asker& asker, QWidget* parent = nullptr);
    ~PlayersWindow() override;

    // The chosen names, in the list's order.
    [[nodiscard]] QStringList ChosenNames() const;

    // The settings store's key of the window's place and size.
    static constexpr const char* kSettingsKey = "PlayersWindow";

  private:
    // Reload reads the totals and the chart again, keeping the order and the chosen names.
    void ReadAgain() override;
    // The place and size, and where the list and the chart meet.
    void SaveState() const override;
    void JoinChosen();
    void SplitChosen();
    void Choose(const QStringList& names);
    void DrawChart();
    // With two players chosen, the line above the chart: their games together.
    void ShowTogether(const QStringList& names);
    // Gives the chart room once players are chosen.
    void GrowChart();
    void SaveChartImage();
    void ShowMessage();
    void EnableButtons();
    void SizeColumns();
    [[nodiscard]] int ListHeight() const;
    [[nodiscard]] QSize DefaultSize() const;

    PlayersModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* join_ = nullptr;
    QPushButton* split_ = nullptr;
    QPushButton* close_ = nullptr;
    QSplitter* splitter_ = nullptr;      // between the list and the chart
    PlayersChartPane* chart_ = nullptr;  // null without charts
    QLabel* together_ = nullptr;
    QTimer* chartSoon_ = nullptr;
    QStringList keptChoice_;       // the chosen names while the list is read again
    QString note_;                 // what the last join or split said
    bool splitterPlaced_ = false;  // by the user, now or before
    bool chartGrown_ = false;
    bool columnsSized_ = false;
};

// "Ann and Bo: 14 games together; Ann survived 9, Bo 6."
[[nodiscard]] QString TogetherText(const QString& first, const QString& second,
                                   const history::HeadToHead& both);

}  // namespace tolvan::window
