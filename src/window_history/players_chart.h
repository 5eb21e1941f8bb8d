#pragma once

// The players' chart: the chosen players game by game, one line per player and one point per
// game, of one figure chosen in a list above it. Each player's games are numbered 1, 2, 3, ...
// in the player's own time order; over many games the points are drawn small and a running
// average is drawn as a line.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "history/history_types.h"

class QAction;
class QChart;
class QChartView;
class QComboBox;
class QPointF;
class QPushButton;
class QValueAxis;

namespace tolvan::window {

class PlayersChart final : public QWidget {
    Q_OBJECT

  public:
    // More lines than this would be too many to tell apart.
    static constexpr int kMostPlayers = 12;
    // Over this many games a player's points are drawn small, with the running average.
    static constexpr std::size_t kMostMarkedGames = 50;
    // The games the running average is taken over.
    static constexpr std::size_t kAverageGames = 10;

    explicit PlayersChart(QWidget* parent = nullptr);
    ~PlayersChart() override;

    PlayersChart(const PlayersChart&) = delete;
    PlayersChart& operator=(const PlayersChart&) = delete;

    // Charts these players (at most kMostPlayers of them) out of `chosen` chosen ones.
    void Show(std::vector<history::PlayerSeries> players, int chosen);
    // Nothing to chart; `why` takes the chart's place.
    void ShowNothing(const QString& why);

    [[nodiscard]] history::Figure Figure() const;
    void SetFigure(history::Figure figure);

    // Gives the file name of a kept game, for the points' tooltips.
    void SetFileNames(std::function<QString(std::int64_t gameId)> fileName);

    // What the tooltip of a point says: the charted player's game (1 for the first), its date,
    // file and figure. Empty when there is no such point.
    [[nodiscard]] QString PointText(int player, int game) const;

    // The chart as a PNG picture, of the chart's own size at the screen's scale.
    [[nodiscard]] QByteArray Png() const;

    [[nodiscard]] QChart* Chart() const { return chart_; }
    [[nodiscard]] QChartView* View() const { return view_; }
    [[nodiscard]] QComboBox* FigureList() const { return figures_; }
    [[nodiscard]] QPushButton* SaveButton() const { return save_; }

  signals:
    // "Save Chart as Image..." in the chart's context menu or beside it.
    void saveImageRequested();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Draw();
    void FitTicks();
    void ApplyFonts();
    void ShowTip(int player, const QPointF& point, bool on);

    QComboBox* figures_ = nullptr;
    QPushButton* save_ = nullptr;
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    QValueAxis* games_ = nullptr;
    QValueAxis* values_ = nullptr;
    std::vector<history::PlayerSeries> players_;
    std::function<QString(std::int64_t)> fileName_;
    int chosen_ = 0;
    std::size_t mostGames_ = 0;
    double lowest_ = 0;
    double highest_ = 0;
    QString nothing_;
};

}  // namespace tolvan::window
