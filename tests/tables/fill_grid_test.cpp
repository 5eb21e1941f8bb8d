/*
 * Checks what FillGrid does around the figures of a view: the number of rows and columns, the
 * heading row's height, the column widths, and what stays of an earlier fill. The tests make a
 * record by hand or through ReadStatsText, fill a grid from it with a text measure, and read the
 * grid back. HundredPerChar lets a width be worked out from the length of a text; the tests of
 * rounding and of single lines bring measures of their own.
 */
#include "tables/fill_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "stats/stats_reader.h"
#include "tables/table_test_support.h"

namespace tolvan::tables {
namespace {

using test::HundredPerChar;
using test::RecordOf;
using test::RowTexts;

TEST(FillGrid, EmptyRecordGivesHeaderAndOneEmptyPlayerRow) {
    for (const ViewCode view : {-1, 0, 1, 2, 9, 13}) {
        SCOPED_TRACE(view);
        stats::StatsRecord record;
        stats::ReadStatsText("", record);
        ASSERT_EQ(record.PlayerCount, 0);
        TableGrid grid;
        FillGrid(view, record, grid, std::nullopt, HundredPerChar);
        EXPECT_EQ(record.PlayerCount, 0);  // the one row is the table's own
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(grid.FixedCols(), 1);
        EXPECT_EQ(grid.Text(0, 0), "Name");
        EXPECT_EQ(grid.Text(1, 0), "");
        EXPECT_EQ(grid.RowHeight(0), 400);
    }
}

TEST(FillGrid, OtherViewCodesKeepTheFrameAndColumnOne) {
    for (const ViewCode view : {-1, 14, 99, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(view);
        stats::StatsRecord record = RecordOf(2);
        record.Resources[stats::Started][1] = 100;
        record.Resources[stats::Started][2] = 200;
        TableGrid grid;
        // This fill leaves twelve columns and two player rows behind. The next one, with one
        // player and a code that has no columns of its own, must cut the grid to two rows and two
        // columns, and column 1 keeps the heading and the 100 written here.
        FillGrid(kResourceView, record, grid, std::nullopt, HundredPerChar);
        ASSERT_EQ(grid.Cols(), 12);

        record.PlayerCount = 1;
        record.Names[1] = "Ann";
        FillGrid(view, record, grid, std::nullopt, HundredPerChar);
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.Cols(), 2);
        EXPECT_EQ(RowTexts(grid, 0), (std::vector<std::string>{"Name", "RU's\r\nStart"}));
        EXPECT_EQ(RowTexts(grid, 1), (std::vector<std::string>{"Ann", "100"}));
        // The old cells are sized like any other: "Start" is 5 characters.
        EXPECT_EQ(grid.ColWidth(1), 600);
    }
}

TEST(FillGrid, ShowsOnlyTheEightPlayersTheRecordHolds) {
    std::string text;
    // Eleven players are three more than the grid shows. Player j does j damage to victim 0, so
    // the 8 expected in row 8 proves that the last row is player 8's and not a later one's.
    for (int j = 1; j <= 11; ++j) {
        text += "Player Name: Player" + std::to_string(j) + "\r\n";
        text += "Total Damage to Player 0: " + std::to_string(j) + "\r\n";
    }
    stats::StatsRecord record;
    stats::ReadStatsText(text, record);
    ASSERT_EQ(record.PlayerCount, 11);

    TableGrid grid;
    FillGrid(kDamageView, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(record.PlayerCount, 11);
    ASSERT_EQ(grid.Rows(), 9);
    ASSERT_EQ(grid.Cols(), 10);  // name, time of death, vs 0 to vs 7
    EXPECT_EQ(grid.Text(0, 9), "Damage\r\nvs 7");
    EXPECT_EQ(grid.Text(8, 0), "Player8");
    EXPECT_EQ(grid.Text(8, 2), "8");
    EXPECT_EQ(grid.Text(8, 3), "---");

    for (const ViewCode view : {kResourceView, ViewCode{4}}) {
        FillGrid(view, record, grid, std::nullopt, HundredPerChar);
        EXPECT_EQ(grid.Rows(), 9) << view;
    }
}

// Every cell of the record holds a figure of its own, player 0 and the ByClass list included.
stats::StatsRecord FullRecord(std::int16_t playerCount) {
    stats::StatsRecord record;
    record.PlayerCount = playerCount;
    // Counting up before each store gives no two cells the same figure, so a cell overwritten with
    // another's would show in a comparison. The first figure stored is -499, which brings in
    // negative ones.
    std::int32_t figure = -500;
    for (int p = 0; p <= stats::kMaxPlayers; ++p) {
        const auto pl = static_cast<std::size_t>(p);
        record.Names[pl] = "P" + std::to_string(p);
        record.TimeOfDeath[pl] = ++figure;
        for (auto& stat : record.Resources) stat[pl] = ++figure;
        for (auto& victim : record.Damage) victim[pl] = ++figure;
        for (auto& lists : record.Ships) {
            for (auto& list : lists) list[pl] = ++figure;
        }
    }
    return record;
}

TEST(FillGrid, ShowingATableLeavesTheRecordAsItWas) {
    // The counts 0 and 12 matter most: the grid then has more or fewer player rows than
    // PlayerCount says, and the count must still not be adjusted.
    const stats::StatsRecord records[] = {stats::StatsRecord{}, FullRecord(0), FullRecord(3),
                                          FullRecord(8), FullRecord(12)};
    for (const stats::StatsRecord& before : records) {
        SCOPED_TRACE(before.PlayerCount);
        stats::StatsRecord record = before;
        TableGrid grid;
        // One grid serves all the views in turn, so each fill after the first also starts from the
        // cells that the one before it left.
        for (ViewCode view = -1; view <= 14; ++view) {
            SCOPED_TRACE(view);
            for (const std::optional<std::int32_t> map : {std::optional<std::int32_t>{}, {1575}}) {
                FillGrid(view, record, grid, map, HundredPerChar);
                EXPECT_TRUE(record == before);
            }
        }
    }
}

TEST(FillGrid, RowHeightsOfPlayerRowsStayAsTheyWere) {
    stats::StatsRecord record = RecordOf(3);
    TableGrid grid;
    // A new grid already has row 1, so its height can be set before the fill. Row 3 comes with the
    // fill and is expected at 240, while the heading row is set to 400.
    grid.SetRowHeight(1, 777);
    FillGrid(kDamageView, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(grid.RowHeight(0), 400);
    EXPECT_EQ(grid.RowHeight(1), 777);
    EXPECT_EQ(grid.RowHeight(3), 240);
}

// Column widths with 100 twips per character: the widest text plus 100.
struct SizingCase {
    const char* what;
    std::string name;  // of the one player
    ViewCode view;
    int col;
    int width;
};

// googletest finds this function through the type's namespace and prints a case with it; without
// it a failure would show the bytes of the struct.
void PrintTo(const SizingCase& c, std::ostream* os) {
    *os << c.what;
}

class ColumnSizing : public testing::TestWithParam<SizingCase> {};

TEST_P(ColumnSizing, WidestTextPlusMargin) {
    const SizingCase c = GetParam();
    stats::StatsRecord record = RecordOf(1);
    record.Names[1] = c.name;
    // Nine digits give 9 * 100 + 100 = 1000 in column 2. The negative figure below is shown as
    // 123456*, seven characters, so column 3 comes to 800.
    record.Resources[stats::Collected][1] = 123456789;
    record.Resources[stats::Spent][1] = -123456;
    TableGrid grid;
    FillGrid(c.view, record, grid, std::nullopt, HundredPerChar);
    EXPECT_EQ(grid.ColWidth(c.col), c.width);
}

// A name of 326 characters gives 32600 + 100 = 32700. One character more would give 32800, beyond
// 32767, and the width is held there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSizing,
    testing::Values(
        SizingCase{"Name wider than the player's name", "Al", kResourceView, 0, 500},
        SizingCase{"player's name wider than Name", "Annabel", kResourceView, 0, 800},
        SizingCase{"empty record row keeps Name", "", kDamageView, 0, 500},
        SizingCase{"two-line heading by its longer line", "Al", kResourceView, 1, 600},
        SizingCase{"Generate is the longer line", "Al", kResourceView, 8, 900},
        SizingCase{"a figure wider than its heading", "Al", kResourceView, 2, 1000},
        SizingCase{"warning figure with its star", "Al", kResourceView, 3, 800},
        SizingCase{"Time of / Death", "Al", kDamageView, 1, 800},
        SizingCase{"326 characters fit", std::string(326, 'x'), kResourceView, 0, 32700},
        SizingCase{"width beyond 16 bits held", std::string(327, 'x'), kResourceView, 0, 32767},
        SizingCase{"measure beyond 16 bits held", std::string(400, 'x'), kResourceView, 0, 32767},
        SizingCase{"frame alone", "Al", kNoView, 0, 500}),
    [](const testing::TestParamInfo<SizingCase>& param) {
        // googletest allows only letters, digits and underscores in these names and wants each one
        // once, so the descriptions must still differ after CaseName.
        return test::CaseName(param.param.what);
    });

TEST(FillGrid, MeasureIsRoundedHalvesToEven) {
    // Column 0 holds "Name" and the player's name; only the widest counts, rounded.
    struct Case {
        double nameWidth, playerWidth;
        int width;
    };
    // Rounding comes before the margin: 402.6 goes to 403 and gives 503, whichever of the two
    // texts has it. A NaN gives way to the 450 beside it, and measures below zero leave just the
    // margin of 100.
    const Case cases[] = {
        {402.5, 0, 502},  // 402.5 goes to the even 402
        {403.5, 0, 504},  // 403.5 goes to the even 404
        {402.4, 402.6, 503},
        {402.6, 402.4, 503},
        {0.4, 0, 100},
        {32767.4, 0, 32767},
        {32767.5, 0, 32767},  // rounds to 32768, beyond 16 bits
        {std::numeric_limits<double>::infinity(), 0, 32767},
        {std::numeric_limits<double>::quiet_NaN(), 450, 550},
        {-5000, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameWidth);
        stats::StatsRecord record = RecordOf(1);
        record.Names[1] = "player";
        const std::map<std::string, double> widths = {{"Name", c.nameWidth},
                                                      {"player", c.playerWidth}};
        TableGrid grid;
        FillGrid(kNoView, record, grid, std::nullopt, [&](std::string_view text) {
            const auto it = widths.find(std::string(text));
            return it == widths.end() ? 0.0 : it->second;
        });
        EXPECT_EQ(grid.ColWidth(0), c.width);
    }
}

TEST(FillGrid, NoMeasureLeavesTheMarginAlone) {
    stats::StatsRecord record = RecordOf(1);
    TableGrid grid;
    // With an empty measure there is nothing to call, and each text counts as 0 wide.
    FillGrid(kDamageView, record, grid, std::nullopt, TextMeasure{});
    for (int col = 0; col < grid.Cols(); ++col) EXPECT_EQ(grid.ColWidth(col), 100);
}

TEST(FillGrid, MeasureIsHandedOneLineAtATime) {
    stats::StatsRecord record = RecordOf(2);
    std::vector<std::string> measured;
    TableGrid grid;
    FillGrid(kResourceView, record, grid, std::nullopt, [&](std::string_view text) {
        measured.emplace_back(text);
        return 0.0;
    });
    // With nothing measured, the loop below would check nothing and pass.
    ASSERT_FALSE(measured.empty());
    for (const std::string& text : measured) {
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    }
    EXPECT_NE(std::find(measured.begin(), measured.end(), "Generate"), measured.end());
    EXPECT_NE(std::find(measured.begin(), measured.end(), "RU's"), measured.end());
}

}  // namespace
}  // namespace tolvan::tables
