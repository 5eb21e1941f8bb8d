#pragma once

// The players' chart: the chosen players over time, one line per player and one point per
// game, of one figure chosen in a list above it.

#include <QString>
#include <vector>

#include "history/history_types.h"
#include "window_charts/charts.h"

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QValueAxis;

namespace tolvan::window {

class PlayersChart final : public PlayersChartPane {
    Q_OBJECT

  public:
    explicit PlayersChart(QWidget* parent = nullptr);
    ~PlayersChart() override;

    PlayersChart(const PlayersChart&) = delete;
    PlayersChart& operator=(const PlayersChart&) = delete;

    void Show(std::vector<history::PlayerSeries> players, int chosen) override;
    void ShowNothing(const QString& why) override;

    [[nodiscard]] history::Figure Figure() const;
    void SetFigure(history::Figure figure);

    [[nodiscard]] QChart* Chart() const { return chart_; }
    // The list of figures.
    [[nodiscard]] QWidget* FirstControl() const override;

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
