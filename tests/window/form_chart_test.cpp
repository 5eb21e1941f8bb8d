// History > Chart of This Table: the table on show as bars, following every re-read, view
// and map of the main window, in the window's font, closed with Escape, one window only.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QSettings>
#include <QTest>

#include "window/chart_window.h"
#include "window/window_test_support.h"

namespace tolvan::window::testing {
namespace {

const QStringList kResourceHeadings{"RU's Start",   "RU's Collect", "RU's Spent",  "RU's Given",
                                    "RU's Recv",    "RU's Inject",  "RU's Bounty", "RU's Generate",
                                    "RU's Current", "RU's Total",   "Ships cost"};

class ChartTest : public WindowTest {
  protected:
    ChartWindow& OpenChart() {
        form_->findChild<QAction*>(QStringLiteral("actionChart"))->trigger();
        ChartWindow* chart = form_->Chart();
        if (chart == nullptr) throw std::runtime_error("no chart window");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart));
        return *chart;
    }

    // Chooses a column by its heading, as the user does in the list.
    static void Choose(ChartWindow& chart, const QString& heading) {
        auto* combo = chart.findChild<QComboBox*>(QStringLiteral("ChartColumn"));
        const int index = combo->findText(heading);
        ASSERT_GE(index, 0) << heading.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

TEST_F(ChartTest, TheChartShowsTheTableOnShowAndFollowsItsChanges) {
    Form1& form = StartOnGame();
    ChartWindow& chart = OpenChart();
    EXPECT_EQ(chart.windowTitle(), "Chart");
    EXPECT_EQ(chart.Headings(), kResourceHeadings);  // two-line headings on one line
    // At first the last column: the ships' cost, 2 x 1350 + 10 x 35 and 4 x 135.
    EXPECT_EQ(chart.ChartedColumn(), 11);
    EXPECT_EQ(chart.BarLabels(), (QStringList{"Kit", "Lo&Ren"}));
    EXPECT_EQ(chart.BarValues(), (QList<qreal>{3050, 540}));
    EXPECT_TRUE(chart.Note().isEmpty());

    // A flagged figure charts by its magnitude.
    Choose(chart, QStringLiteral("RU's Spent"));
    EXPECT_EQ(chart.BarValues(), (QList<qreal>{1800, 2000}));
    Choose(chart, QStringLiteral("RU's Collect"));
    EXPECT_EQ(chart.BarValues(), (QList<qreal>{2500, 900}));

    // The game rewrites the file: the re-read shows in the chart, on the chosen column.
    Replace(game_ + "Game_End_Stats.txt", Fixture("two_players_later.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.BarValues() == QList<qreal>{4000, 900}; }));
    EXPECT_EQ(chart.ChartedColumn(), 2);

    // Another table has no column of the chosen heading: its last column is charted.
    // Lo&Ren has no damage line against player 1 ("---"): a bar of no height.
    QTest::mouseClick(ViewButton(1), Qt::LeftButton);
    EXPECT_EQ(chart.Headings(), (QStringList{"Time of Death", "Damage vs 0", "Damage vs 1"}));
    EXPECT_EQ(chart.ChartedColumn(), 3);
    EXPECT_EQ(chart.BarValues(), (QList<qreal>{700, 0}));
    Choose(chart, QStringLiteral("Damage vs 0"));
    EXPECT_EQ(chart.BarValues(), (QList<qreal>{0, 450}));

    // Back on the resource table the chosen heading is there again.
    QTest::mouseClick(ViewButton(0), Qt::LeftButton);
    Choose(chart, QStringLiteral("Ships cost"));
    // A map takes its initial fleet off the ships' cost: Talas, 1660.
    Combo()->setCurrentIndex(3);
    emit Combo()->activated(3);
    EXPECT_EQ(chart.BarValues(), (QList<qreal>{1390, -1120}));

    // A ship table of nobody's ships has no figures.
    QTest::mouseClick(ViewButton(13), Qt::LeftButton);  // lost non-combat ships
    EXPECT_TRUE(chart.Headings().isEmpty());
    EXPECT_EQ(chart.ChartedColumn(), 0);
    EXPECT_TRUE(chart.BarValues().isEmpty());
    EXPECT_FALSE(chart.Note().isEmpty());
    QTest::mouseClick(ViewButton(12), Qt::LeftButton);  // lost fighters: scouts 1 and 3
    EXPECT_EQ(chart.Headings(), (QStringList{"SCOUT"}));
    EXPECT_EQ(chart.BarValues(), (QList<qreal>{1, 3}));
    EXPECT_TRUE(chart.Note().isEmpty());
    EXPECT_TRUE(toolkit_.log.empty());
    EXPECT_EQ(form.GetCView(), 12);
}

TEST_F(ChartTest, OneChartWindowInTheWindowsFontClosedWithEscape) {
    StartOnGame();
    ChartWindow& chart = OpenChart();
    const QFont font = QApplication::font();
    QChart* drawn = chart.findChild<QChartView*>(QStringLiteral("ChartView"))->chart();
    ASSERT_NE(drawn, nullptr);
    ASSERT_FALSE(drawn->axes().isEmpty());
    for (const QAbstractAxis* axis : drawn->axes()) {
        EXPECT_EQ(axis->labelsFont(), font);
        EXPECT_EQ(axis->titleFont(), font);
    }
    // The keyboard alone: the column list has the focus, Escape closes.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&chart));
    EXPECT_EQ(QApplication::focusWidget(),
              chart.findChild<QComboBox*>(QStringLiteral("ChartColumn")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(chart.isVisible());
    // Opened again, it is the same window.
    EXPECT_EQ(&OpenChart(), &chart);
    EXPECT_TRUE(chart.isVisible());
}

TEST_F(ChartTest, TheChartWindowComesBackWhereItWas) {
    StartOnGame();
    ChartWindow& chart = OpenChart();
    chart.resize(431, 287);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.size() == QSize(431, 287); }));
    chart.close();
    EXPECT_TRUE(QSettings().contains(QStringLiteral("ChartWindow/geometry")));
    form_.reset();
    Start();
    EXPECT_EQ(OpenChart().size(), QSize(431, 287));
}

}  // namespace
}  // namespace tolvan::window::testing
