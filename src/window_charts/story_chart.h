#pragma once

// The chart of one game's story: one line per player through the game's snapshots, of one
// figure chosen in a list above it, against the game's time in minutes; each fall is a dashed
// line across the plot, its text beside its top.

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "window_charts/chart_pane.h"
#include "window_charts/charts.h"

class QLineSeries;
class QScatterSeries;

namespace tolvan::window {

class StoryChart final : public StoryChartPane {
    Q_OBJECT

  public:
    explicit StoryChart(QWidget* parent = nullptr);
    ~StoryChart() override;

    StoryChart(const StoryChart&) = delete;
    StoryChart& operator=(const StoryChart&) = delete;

    void Show(std::vector<Line> lines, std::vector<Mark> falls) override;
    [[nodiscard]] QByteArray Png() const override;
    [[nodiscard]] QList<QWidget*> Controls() const override;

    [[nodiscard]] Figure Chosen() const;
    void Choose(Figure figure);
    [[nodiscard]] static QString FigureText(Figure figure);

    [[nodiscard]] QChart* Chart() const { return pane_.chart; }
    // The text of each fall's mark, in time order.
    [[nodiscard]] QStringList FallTexts() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Draw();
    void FitTicks();

    const ChartPane pane_;  // its axis across is the game's minutes
    std::vector<QLineSeries*> fallLines_;
    std::vector<QScatterSeries*> fallLabels_;
    std::vector<double> fallTimes_;  // minutes
    std::vector<Line> lines_;
    std::vector<Mark> marks_;
    double lowest_ = 0;
    double highest_ = 0;
    double last_ = 0;  // minutes
};

}  // namespace tolvan::window
