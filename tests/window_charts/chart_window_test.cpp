// History > Chart of This Table: the table on show as bars, following every re-read, view
// and map of the main window, in the window's font, closed with Escape, one window only.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QValueAxis>

#include "window/window_test_support.h"
#include "window_charts/chart_window.h"

namespace tolvan::window::testing {
namespace {

const QStringList kResourceHeadings{"RU's Start",   "RU's Collect", "RU's Spent",  "RU's Given",
                                    "RU's Recv",    "RU's Inject",  "RU's Bounty", "RU's Generate",
                                    "RU's Current", "RU's Total",   "Ships cost"};

class ChartTest : public WindowTest {
  protected:
    ChartWindow& OpenChart() {
        form_->findChild<QAction*>(QStringLiteral("actionChart"))->trigger();
        auto* chart = qobject_cast<ChartWindow*>(form_->Chart());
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

    static QChart& Drawn(ChartWindow& chart) {
        return *chart.findChild<QChartView*>(QStringLiteral("ChartView"))->chart();
    }

    // Every text the chart draws: its title, the axes' labels and titles.
    static QStringList DrawnTexts(ChartWindow& chart) {
        QCoreApplication::processEvents();
        QStringList texts;
        for (const QGraphicsItem* item :
             chart.findChild<QChartView*>(QStringLiteral("ChartView"))->scene()->items()) {
            if (!item->isVisible()) continue;
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) {
                texts.push_back(text->toPlainText());
            }
        }
        return texts;
    }

    // A game of six players with long names, each of whom collected something.
    static std::string LongNamesGame() {
        std::string text = "Homeworld End Game Statistics\r\nNumber Of Players: 6\r\n\r\n";
        for (const char* name : kLongNames) {
            text += std::string("Player Name: ") + name + "\r\nTime Of Death: 0\r\n";
            text += "RU's Started: 1000\r\nRU's Collected: 2500\r\nRU's Spent: 0\r\n";
            text += "RU's Given: 0\r\nRU's Received: 0\r\nRU's Injected: 0\r\n";
            text += "RU's via Bounties: 0\r\nRU's Generated: 0\r\nCurrent RU's: 3500\r\n";
            text += "Total Acquired Ships: 1\r\nSCOUT: 1\r\nTotal Kills: 0\r\n";
            text += "Total Losses: 0\r\n________________\r\n";
        }
        return text + "End Of Statistics\r\n";
    }

    static constexpr const char* kLongNames[] = {
        "Anna Kristina Lindqvist", "Commander Nightfall",   "Bo Jönsson of Kharak",
        "Tiir Ambassador Sixten",  "Kadeshi Garden Keeper", "Elsa Marguerite Blom"};
};

TEST_F(ChartTest, AColumnOfNoFiguresIsSaidSoWithoutAnAxis) {
    StartOnGame();
    ChartWindow& chart = OpenChart();
    struct Case {
        const char* heading;
        bool drawn;
    };
    // Nobody was given, injected or generated anything; given: Kit 100, Lo&Ren 0.
    const Case cases[] = {{"RU's Inject", false},
                          {"RU's Generate", false},
                          {"RU's Given", true},
                          {"RU's Recv", true}};
    for (const Case& c : cases) {
        Choose(chart, QString::fromLatin1(c.heading));
        QChart& drawn = Drawn(chart);
        if (c.drawn) {
            EXPECT_TRUE(chart.Note().isEmpty()) << c.heading;
            EXPECT_EQ(drawn.axes().size(), 2) << c.heading;
            EXPECT_EQ(drawn.series().size(), 1) << c.heading;
        } else {
            EXPECT_EQ(chart.Note(), QStringLiteral("No player has a figure in this column."))
                << c.heading;
            EXPECT_TRUE(drawn.axes().isEmpty()) << c.heading;
            EXPECT_TRUE(drawn.series().isEmpty()) << c.heading;
        }
    }
}

TEST_F(ChartTest, AxesOfWholeFiguresShowWholeNumbersOnly) {
    StartOnGame();
    ChartWindow& chart = OpenChart();
    struct Case {
        int view;  // the table
        const char* heading;
        double high;  // the axis's top: the largest bar, up to the next tick
    };
    const Case cases[] = {
        {12, "SCOUT", 3},        // lost fighters: 1 and 3
        {0, "RU's Given", 100},  // 100 and 0
        {0, "RU's Recv", 100},   // 0 and 100
    };
    for (const Case& c : cases) {
        QTest::mouseClick(ViewButton(c.view), Qt::LeftButton);
        Choose(chart, QString::fromLatin1(c.heading));
        QCoreApplication::processEvents();
        const auto* axis = qobject_cast<QValueAxis*>(Drawn(chart).axes(Qt::Vertical).value(0));
        ASSERT_NE(axis, nullptr) << c.heading;
        EXPECT_EQ(axis->labelFormat(), QStringLiteral("%.0f")) << c.heading;
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic) << c.heading;
        const double step = axis->tickInterval();
        EXPECT_GE(step, 1.0) << c.heading;
        EXPECT_EQ(step, std::floor(step)) << c.heading;
        EXPECT_EQ(axis->min(), 0.0) << c.heading;
        EXPECT_EQ(axis->max(), c.high) << c.heading;
    }
}

TEST_F(ChartTest, PlayersNamesAreNeverCutShort) {
    WriteSettingsForGame();
    Write(game_ + "Game_End_Stats.txt", LongNamesGame());
    Start();
    ChartWindow& chart = OpenChart();
    for (const QSize size : {QSize(900, 500), QSize(520, 420)}) {
        chart.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return chart.size() == size; }));
        Choose(chart, QStringLiteral("RU's Collect"));
        const QStringList texts = DrawnTexts(chart);
        for (const char* name : kLongNames) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(name)))
                << name << " at " << size.width() << ": " << texts.join('|').toStdString();
        }
    }
}

TEST_F(ChartTest, TheChartIsSavedAsAPictureOfItsOwnSize) {
    StartOnGame();
    ChartWindow& chart = OpenChart();
    const std::string first = root_ + "chart.png";
    const std::string second = root_ + "from the menu.png";
    toolkit_.saveAnswers = {first, "", second, root_ + "no such folder/chart.png"};
    auto* button = chart.findChild<QPushButton*>(QStringLiteral("ChartSave"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Save Chart as &Image..."));
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);  // Cancel
    auto* view = chart.findChild<QChartView*>(QStringLiteral("ChartView"));
    auto* action = view->findChild<QAction*>(QStringLiteral("ChartSaveAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(view->actions().contains(action));
    EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    action->trigger();
    ASSERT_EQ(toolkit_.saves.size(), 3u);
    EXPECT_EQ(toolkit_.saves[0].title, "Save Chart as Image");
    const QSize expected = view->size() * view->devicePixelRatioF();
    for (const std::string& file : {first, second}) {
        const QImage image(QString::fromStdString(file), "PNG");
        ASSERT_FALSE(image.isNull()) << file;
        EXPECT_EQ(image.size(), expected) << file;
    }
    EXPECT_TRUE(toolkit_.messages.empty());
    // A place that cannot be written says so.
    action->trigger();
    ASSERT_EQ(toolkit_.messages.size(), 1u);
    EXPECT_EQ(toolkit_.messages[0].title, "Error");
    EXPECT_EQ(toolkit_.messages[0].text.rfind("The chart could not be saved as\r\n", 0), 0u);
}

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

TEST_F(ChartTest, APlaceKeptOnALargerScreenComesBackInsideThisOne) {
    StartOnGame();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    {
        ChartWindow& chart = OpenChart();
        chart.setGeometry(QRect(room.center(), room.size() * 2));
        QCoreApplication::processEvents();
        chart.close();
    }
    form_.reset();
    Start();
    ChartWindow& chart = OpenChart();
    QCoreApplication::processEvents();
    EXPECT_TRUE(room.contains(chart.frameGeometry()))
        << chart.frameGeometry().width() << "x" << chart.frameGeometry().height();
}

}  // namespace
}  // namespace tolvan::window::testing
