#pragma once

// The players' chart: the chosen players game by game, one line per player and one point per
// game, of one figure chosen in a list above it. Each player's games are numbered 1, 2, 3, ...
// in the player's own time order; over many games the points are drawn small and a running
// average is drawn as a line.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "history/history_types.h"
#include "window_charts/chart_pane.h"
#include "window_charts/charts.h"

class QPointF;

namespace tolvan::window {

class PlayersChart final : public PlayersChartPane {
    Q_OBJECT

  public:
    // Over this many games a player's points are drawn small, with the running average.
    static constexpr std::size_t kMostMarkedGames = 50;
    // The games the running average is taken over.
    static constexpr std::size_t kAverageGames = 10;

    explicit PlayersChart(QWidget* parent = nullptr);
    ~PlayersChart() override;

    PlayersChart(const PlayersChart&) = delete;
    PlayersChart& operator=(const PlayersChart&) = delete;

    void Show(std::vector<history::PlayerSeries> players, int chosen) override;
    void ShowNothing(const QString& why) override;

    [[nodiscard]] history::Figure Figure() const;
    void SetFigure(history::Figure figure);

    void SetFileNames(std::function<QString(std::int64_t gameId)> fileName) override;

    // What the tooltip of a point says: the charted player's game (1 for the first), its date,
    // file and figure. Empty when there is no such point.
    [[nodiscard]] QString PointText(int player, int game) const;

    [[nodiscard]] QByteArray Png() const override;

    [[nodiscard]] QChart* Chart() const { return pane_.chart; }
    [[nodiscard]] QChartView* View() const { return pane_.view; }
    [[nodiscard]] QComboBox* FigureList() const { return pane_.figures; }
    [[nodiscard]] QPushButton* SaveButton() const { return pane_.save; }
    // The list of figures and the save button.
    [[nodiscard]] QList<QWidget*> Controls() const override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Draw();
    void FitTicks();
    void ApplyFonts();
    void ShowTip(int player, const QPointF& point, bool on);

    const ChartPane pane_;  // its axis across counts the games
    std::vector<history::PlayerSeries> players_;
    std::function<QString(std::int64_t)> fileName_;
    int chosen_ = 0;
    std::size_t mostGames_ = 0;
    double lowest_ = 0;
    double highest_ = 0;
    QString nothing_;
};

}  // namespace tolvan::window
