#pragma once

// What the players' chart and the story chart are both made of: a list of figures with its
// label and "Save Chart as Image..." in a row above the chart, which has an axis across the
// bottom and one of the chosen figure up the left.

#include <QString>
#include <functional>

class QAction;
class QChart;
class QChartView;
class QComboBox;
class QPushButton;
class QValueAxis;
class QWidget;

namespace tolvan::window {

// The pieces, all owned by the pane they were made on.
struct ChartPane {
    QComboBox* figures = nullptr;  // empty: the pane fills it
    QPushButton* save = nullptr;
    QAction* saveAction = nullptr;  // the same command, in the chart's context menu
    QChart* chart = nullptr;
    QValueAxis* across = nullptr;  // along the bottom, titled by the pane
    QValueAxis* values = nullptr;  // the chosen figure, up the left
    QChartView* view = nullptr;
};

// Makes the pieces on `pane` and lays them out there, the list and the save button taking the
// focus in that order and the chart's view the rest of the room. The button and the context
// menu's command both call `save`.
[[nodiscard]] ChartPane MakeChartPane(QWidget& pane, const QString& figuresName,
                                      const QString& viewName, const QString& acrossTitle,
                                      const std::function<void()>& save);

}  // namespace tolvan::window
