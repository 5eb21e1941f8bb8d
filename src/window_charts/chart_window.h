#pragma once

// "Chart": the table on show in the main window as bars, one per player, for one of its
// columns, chosen by heading (the last column at first). The main window hands it every
// table it builds, so the chart follows each re-read and each change of view.

#include <QList>
#include <QStringList>
#include <string>

#include "tables/table_grid.h"
#include "window_charts/charts.h"

class QBarSeries;
class QChart;
class QChartView;
class QComboBox;
class QLabel;

namespace tolvan::window {

class ChartWindow final : public TableChart {
    Q_OBJECT

  public:
    // A top-level window; where it was is taken from the settings store.
    explicit ChartWindow(QWidget* parent = nullptr);
    ~ChartWindow() override;

    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    // Charts `grid`. The chosen column stays chosen while the table has a column of its
    // heading; otherwise the last column is charted.
    void ShowTable(const tables::TableGrid& grid) override;

    // What the chart shows: the headings offered, the table column charted (0 for none), the
    // bars' labels and heights, and the note shown over the chart (empty when bars are
    // drawn).
    [[nodiscard]] QStringList Headings() const;
    [[nodiscard]] int ChartedColumn() const;
    [[nodiscard]] QStringList BarLabels() const;
    [[nodiscard]] QList<qreal> BarValues() const;
    [[nodiscard]] QString Note() const;

    // The settings store's key of the window's place and size.
    static constexpr const char* kSettingsKey = "ChartWindow";

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FillHeadings();
    void Draw();
    void ApplyFonts();
    [[nodiscard]] QSize DefaultSize() const;

    tables::TableGrid grid_;
    std::string chosen_;  // the heading the user chose; empty for the last column
    QComboBox* column_ = nullptr;
    QLabel* note_ = nullptr;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QBarSeries* series_ = nullptr;
};

}  // namespace tolvan::window
