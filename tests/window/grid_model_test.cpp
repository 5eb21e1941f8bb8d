/*
 * Checks the Qt model that shows a tables::TableGrid in a table view, with the first row and
 * column as headers and the rest as items. SmallTable builds a fresh grid for each test, and the
 * model refers to that grid rather than copying it, so the grid is declared first and outlives the
 * model. Table cells and model items are numbered differently: item (0, 0) is table cell (1, 1),
 * "1000". A change made while a model exists goes through Rebuild, which wraps it in a model
 * reset.
 */
#include "window/grid_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/grid_of.h"
#include "tables/table_grid.h"

namespace tolvan::window {
namespace {

// A 3 x 3 table: the corner, two headings (one on two lines), two players.
tables::TableGrid SmallTable() {
    // One heading goes in with a carriage return and line feed; the model is expected to give it
    // with a bare line feed.
    return test_support::GridOf({
        {"Name", "RU's\r\nStart", "Ships"},
        {"Kit", "1000", ""},
        {"Lo&Ren", "", "2000*"},
    });
}

TEST(GridModel, GivesTheFixedRowAndColumnAsHeadersAndTheRestAsItems) {
    const tables::TableGrid grid = SmallTable();
    const GridModel model(grid);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.CellText(0, 0), "Name");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "RU's\nStart");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Ships");
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "Kit");
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "Lo&Ren");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "1000");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "2000*");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "");
}

TEST(GridModel, HasNoChildrenAndNothingOutsideTheTable) {
    const tables::TableGrid grid = SmallTable();
    const GridModel model(grid);
    const QModelIndex item = model.index(0, 0);
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(model.rowCount(item), 0);
    EXPECT_EQ(model.columnCount(item), 0);
    struct Outside {
        int section;
        Qt::Orientation orientation;
    };
    // A 3 x 3 table has sections 0 and 1 each way, so -1 and 2 are the nearest ones outside.
    for (const Outside o : {Outside{-1, Qt::Horizontal}, Outside{2, Qt::Horizontal},
                            Outside{-1, Qt::Vertical}, Outside{2, Qt::Vertical}}) {
        EXPECT_FALSE(model.headerData(o.section, o.orientation, Qt::DisplayRole).isValid())
            << o.section;
    }
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(item, Qt::DecorationRole).isValid());
    // CellText counts the header row and column, so the last row here is 2; outside the table it
    // gives an empty text.
    EXPECT_EQ(model.CellText(3, 0), "");
    EXPECT_EQ(model.CellText(0, -1), "");
}

TEST(GridModel, TableOfTheNameColumnAloneHasNoItemColumns) {
    tables::TableGrid grid = SmallTable();
    grid.SetCols(1);
    const GridModel model(grid);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "Lo&Ren");
}

TEST(GridModel, AnnouncesARebuildAsAReset) {
    tables::TableGrid grid = SmallTable();
    GridModel model(grid);
    QSignalSpy before(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy after(&model, &QAbstractItemModel::modelReset);
    int announcedBeforeChange = -1;
    // Counts the announcement from inside the change, which shows that views hear of the reset
    // before the rows differ.
    model.Rebuild([&] {
        announcedBeforeChange = static_cast<int>(before.count());
        grid.SetRows(5);
    });
    EXPECT_EQ(announcedBeforeChange, 1);
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
}

}  // namespace
}  // namespace tolvan::window
