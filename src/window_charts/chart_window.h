#pragma once

// "Chart": the table on show in the main window as bars, one per player, for one of its
// columns, chosen by heading (the last column at first). The main window hands it every
// table it builds, so the chart follows each re-read and each change of view.

#include <QList>
#include <QStringList>
#include <string>

#include "tables/table_grid.h"
#include "window_charts/charts.h"

class QBarCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QValueAxis;

namespace tolvan::platform {
class FileSystem;
class Toolkit;
}  // namespace tolvan::platform

namespace tolvan::window {

class ChartWindow final : public TableChart {
    Q_OBJECT

  public:
    // A top-level window; where it was is taken from the settings store. "Save Chart as
    // Image..." asks `toolkit` where and writes through `files`; both outlive it.
    ChartWindow(platform::Toolkit& toolkit, const platform::FileSystem& files,
                QWidget* parent = nullptr);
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

    // Asks where, and saves the chart as a PNG picture of its own size at the screen's scale.
    void SaveImage();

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
    // Ticks on round whole numbers that fit the chart's height, and the players' names at an
    // angle when they do not fit side by side, so none is cut short.
    void FitAxes();
    [[nodiscard]] QSize DefaultSize() const;

    platform::Toolkit& toolkit_;
    const platform::FileSystem& files_;
    tables::TableGrid grid_;
    std::string chosen_;  // the heading the user chose; empty for the last column
    QComboBox* column_ = nullptr;
    QLabel* note_ = nullptr;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QBarSeries* series_ = nullptr;
    QBarCategoryAxis* names_ = nullptr;
    QValueAxis* figures_ = nullptr;
    double low_ = 0;
    double high_ = 0;
    bool whole_ = true;
};

}  // namespace tolvan::window
