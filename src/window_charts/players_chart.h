#pragma once

// The players' chart: the chosen players over time, one line per player and one point per
// game, of one figure chosen in a list above it.

#include <QString>
#include <QWidget>
#include <vector>

#include "history/history_types.h"

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QValueAxis;

namespace tolvan::window {

class PlayersChart final : public QWidget {
    Q_OBJECT

  public:
    // More lines than this would be too many to tell apart.
    static constexpr int kMostPlayers = 12;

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

    [[nodiscard]] QChart* Chart() const { return chart_; }
    [[nodiscard]] QComboBox* FigureList() const { return figures_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Draw();
    void FitTicks();
    void ApplyFonts();

    QComboBox* figures_ = nullptr;
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    QDateTimeAxis* time_ = nullptr;
    QValueAxis* values_ = nullptr;
    std::vector<history::PlayerSeries> players_;
    int chosen_ = 0;
    QString nothing_;
};

}  // namespace tolvan::window
