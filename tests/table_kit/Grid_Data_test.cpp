// The grid's first state (of all rows, of the rows after a point, of a row
// filled at once), its column mapping, the trimming rule, the end-of-table
// rule, its refusal of cells outside the grid and the state it keeps to tell
// later changes from.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

#include "Kit_Grid.h"

namespace {

TEST(Grid_Data, InitRowsNumbersAndEnablesEveryRow)
{
    Grid_Data data = Make_Data_Grid();
    // The cell is written first so that the checks below show Init_Rows overwrites earlier texts
    // and does not only describe a fresh grid.
    data.Set_Cell(2, 3, "x");
    data.Init_Rows();
    for (int r = 1; r <= Kit_Rows; ++r) {
        // Column 0 holds the row number as text, counted from 1, so row 3 reads "3".
        EXPECT_EQ(data.Cell(0, r), std::to_string(r));
        // Row_Texts skips column 0, so these are columns 1 to 5. Enable takes its Missing_Default
        // "Y", and every other column, the hidden one included, comes back empty.
        EXPECT_EQ(Row_Texts(data, r), (std::vector<std::string>{"Y", "", "", "", ""}));
    }
    Grid_Data boxes = Make_Box_Grid();
    // Unchecking row 2 first shows that Init_Rows restores the check box state as well as the
    // texts.
    boxes.Set_Checked(1, 2, false);
    boxes.Init_Rows();
    for (int r = 1; r <= Kit_Rows; ++r) {
        // In the box grid only the Enable column has real check boxes, and Init_Rows gives every
        // row one, checked and with an empty text.
        EXPECT_TRUE(boxes.Has_Check_Box(1, r));
        EXPECT_TRUE(boxes.Checked(1, r));
        EXPECT_EQ(boxes.Cell(1, r), "");
        EXPECT_FALSE(boxes.Has_Check_Box(2, r));
    }
}

// Every cell of rows 2 and 3 changed: other texts, check box states turned
// over, and row 3's Enable check box taken away where there is one.
Grid_Data Changed_Rows(Grid_Data grid)
{
    // Only rows 2 and 3 are changed, column 0 included, so a test can tell the rows an operation
    // touched from rows 1 and 4, which stay in their first state.
    for (int r = 2; r <= 3; ++r)
        for (int c = 0; c < grid.Column_Count(); ++c) {
            grid.Set_Cell(c, r, "old" + std::to_string(c));
            // Set_Checked where there is no check box changes nothing, as tested further down, so
            // only real boxes are flipped here.
            grid.Set_Checked(c, r, !grid.Checked(c, r));
        }
    // Only the box grid has a check box at column 1, row 3, so for the data grid this step does
    // nothing.
    if (grid.Has_Check_Box(1, 3))
        grid.Set_Has_Check_Box(1, 3, false);
    return grid;
}

std::vector<Grid_Data::Cell_Data> Row_Cells(const Grid_Data& grid, int row)
{
    // The slice assumes Cells() holds the rows in order with rows counted from 1. For row 2 of the
    // six-column data grid it covers indexes 6 up to 12.
    const auto first = grid.Cells().begin() + (row - 1) * grid.Column_Count();
    return {first, first + grid.Column_Count()};
}

// A filled row is the row as Init_Rows leaves it with Set_Cell of each given
// text over it; no other row changes.
TEST(Grid_Data, AFilledRowTakesItsTextsAndElsewhereItsFirstState)
{
    using Texts = std::vector<std::optional<std::string_view>>;
    // A disengaged text leaves that column as Init_Rows sets it, while an engaged empty text
    // writes "" over it.
    const std::optional<std::string_view> none;
    struct Case {
        const char* name;
        Grid_Data (*make)();
        Texts texts;
    };
    const Case cases[] = {
        {"every column", Make_Data_Grid, {"9", "N", "name", "Y", "hidden", "mnemonic"}},
        {"some columns, one empty", Make_Data_Grid, {none, none, "name", none, "", "m"}},
        {"texts for the first columns only", Make_Data_Grid, {none, "N"}},
        {"no text", Make_Data_Grid, {}},
        {"a text in a check box cell", Make_Box_Grid, {none, "text", "cert\r\nline", none}},
        {"no text, check boxes", Make_Box_Grid, {}},
    };
    for (const Case& c : cases)
        for (int row = 2; row <= 3; ++row) {
            // Each pass builds its own changed grid from the factory, so one case's fill cannot
            // carry into the next.
            const Grid_Data before = Changed_Rows(c.make());
            Grid_Data filled = before;
            filled.Fill_Row(row, c.texts);
            // The expected row is Init_Rows followed by Set_Cell for each engaged text, both
            // applied to the changed state. A row 3 whose Enable box was taken away therefore gets
            // it back.
            Grid_Data expected = before;
            expected.Init_Rows();
            for (std::size_t column = 0; column < c.texts.size(); ++column)
                if (c.texts[column])
                    expected.Set_Cell(static_cast<int>(column), row, *c.texts[column]);
            // Row_Cells compares whole Cell_Data values, so check states and the presence of boxes
            // count as well as texts. Every row except the filled one must equal the grid from
            // before.
            for (int r = 1; r <= Kit_Rows; ++r)
                EXPECT_TRUE(Row_Cells(filled, r) == Row_Cells(r == row ? expected : before, r))
                    << c.name << ", row " << row << ", looking at row " << r;
        }
    // Seven texts for six columns are refused, as are rows 0 and Kit_Rows + 1. Fewer texts than
    // columns, down to none, are accepted by the cases above.
    Grid_Data grid = Make_Data_Grid();
    const Texts too_many(static_cast<std::size_t>(grid.Column_Count()) + 1, "x");
    EXPECT_THROW(grid.Fill_Row(1, too_many), std::out_of_range);
    EXPECT_THROW(grid.Fill_Row(0, {}), std::out_of_range);
    EXPECT_THROW(grid.Fill_Row(Kit_Rows + 1, {}), std::out_of_range);
}

// The rows from a point on are as Init_Rows leaves them, the rows before
// keep what they held; past the last row nothing changes.
TEST(Grid_Data, RowsFromAPointOnStartAgain)
{
    for (Grid_Data (*make)() : {Make_Data_Grid, Make_Box_Grid})
        for (int first = 1; first <= Kit_Rows + 1; ++first) {
            const Grid_Data before = Changed_Rows(make());
            Grid_Data started = before;
            // Keeping the state first lets the test see whether Init_Rows_From counts as a touch.
            started.Keep_State();
            started.Init_Rows_From(first);
            Grid_Data all_started = before;
            all_started.Init_Rows();
            for (int r = 1; r <= Kit_Rows; ++r)
                EXPECT_TRUE(Row_Cells(started, r) == Row_Cells(r >= first ? all_started : before, r))
                    << "from row " << first << ", looking at row " << r;
            // Only the start past the last row, first = 5, leaves the grid untouched.
            EXPECT_EQ(started.Untouched_Since_Kept(), first > Kit_Rows) << "from row " << first;
            // The kept cells are the ones held when Keep_State was called, even though the restart
            // then overwrote them.
            EXPECT_TRUE(started.Kept_Cells() == before.Contents()) << "from row " << first;
        }
    Grid_Data grid = Make_Data_Grid();
    EXPECT_THROW(grid.Init_Rows_From(0), std::out_of_range);
    EXPECT_THROW(grid.Init_Rows_From(Kit_Rows + 2), std::out_of_range);
}

TEST(Grid_Data, AKeptStateIsCopiedAtTheFirstChangeAndComparedByContents)
{
    struct Case {
        const char* change;
        std::function<void(Grid_Data&)> make;
        bool differs;
    };
    // Differs_From_Kept compares contents, so an undone change or a text set to the value it
    // already had is no difference. Untouched_Since_Kept is true only for "nothing": any call that
    // sets a cell counts, even one that sets the same value.
    const Case cases[] = {
        {"nothing", [](Grid_Data&) {}, false},
        {"a text", [](Grid_Data& g) { g.Set_Cell(2, 4, "new"); }, true},
        {"a text and back", [](Grid_Data& g) { g.Set_Cell(2, 1, "new"); g.Set_Cell(2, 1, "loaded"); }, false},
        {"the same text again", [](Grid_Data& g) { g.Set_Cell(2, 1, "loaded"); }, false},
        {"a check box state", [](Grid_Data& g) { g.Set_Checked(1, 3, false); }, true},
        {"a check box and back", [](Grid_Data& g) { g.Set_Checked(1, 3, false); g.Set_Checked(1, 3, true); }, false},
        {"a check box taken away", [](Grid_Data& g) { g.Set_Has_Check_Box(1, 2, false); }, true},
        {"the rows started again", [](Grid_Data& g) { g.Init_Rows(); }, true},
        {"the rows from the first on started again", [](Grid_Data& g) { g.Init_Rows_From(1); }, true},
        {"a row filled",
         [](Grid_Data& g) {
             const std::optional<std::string_view> texts[] = {std::nullopt, std::nullopt, "filled"};
             g.Fill_Row(1, texts);
         },
         true},
        {"a row filled as it was",
         [](Grid_Data& g) {
             // Row 1 differs from its Init_Rows state only by "loaded" in column 2. Refilling it
             // with that text alone therefore leaves contents equal to the kept ones.
             const std::optional<std::string_view> texts[] = {std::nullopt, std::nullopt, "loaded"};
             g.Fill_Row(1, texts);
         },
         false},
    };
    for (const Case& c : cases) {
        Grid_Data grid = Make_Box_Grid();
        // This gives the "and back" and "as it was" cases a value that differs from the first
        // state.
        grid.Set_Cell(2, 1, "loaded");
        // A grid has no kept state until Keep_State is called.
        EXPECT_FALSE(grid.Has_Kept_State());
        grid.Keep_State();
        const std::vector<Grid_Data::Cell_Data> loaded = grid.Contents();
        c.make(grid);
        EXPECT_EQ(grid.Differs_From_Kept(), c.differs) << c.change;
        EXPECT_EQ(grid.Untouched_Since_Kept(), std::string(c.change) == "nothing") << c.change;
        EXPECT_TRUE(grid.Kept_Cells() == loaded) << c.change;
        grid.Keep_State();   // the next showing keeps what is there now
        EXPECT_FALSE(grid.Differs_From_Kept()) << c.change;
        EXPECT_TRUE(grid.Kept_Cells() == grid.Contents()) << c.change;
        // Once the kept state is dropped, later edits are not compared, and Differs_From_Kept
        // reports false.
        grid.Drop_Kept_State();
        grid.Set_Cell(2, 1, "reloaded");
        EXPECT_FALSE(grid.Has_Kept_State()) << c.change;
        EXPECT_FALSE(grid.Differs_From_Kept()) << c.change;
    }
}

TEST(Grid_Data, HiddenColumnsKeepTheirIndex)
{
    // Column 4 is hidden. Display positions 0 to 4 map to real columns 0, 1, 2, 3 and 5. Display 5
    // lies past the five visible columns and maps to -1, real column 4 has no display position,
    // and real column 6 lies past the six columns.
    Grid_Data grid = Make_Data_Grid();
    EXPECT_EQ(grid.Column_Count(), 6);
    EXPECT_EQ(grid.Visible_Column_Count(), 5);
    const int real_of_display[] = {0, 1, 2, 3, 5, -1};
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(grid.Display_To_Real(d), real_of_display[d]);
    EXPECT_EQ(grid.Real_To_Display(4), -1);
    EXPECT_EQ(grid.Real_To_Display(5), 4);
    EXPECT_EQ(grid.Real_To_Display(6), -1);
}

TEST(Grid_Data, CellsOutsideTheGridAreRefused)
{
    Grid_Data grid = Make_Data_Grid();
    // Valid cells are columns 0 to 5 and rows 1 to Kit_Rows, so row 0 is refused even in column 0.
    EXPECT_THROW(grid.Cell(0, 0), std::out_of_range);
    EXPECT_THROW(grid.Cell(6, 1), std::out_of_range);
    EXPECT_THROW(grid.Set_Cell(1, Kit_Rows + 1, "x"), std::out_of_range);
    EXPECT_THROW(grid.Column(-1), std::out_of_range);
    // Setting a state where there is no check box changes nothing.
    grid.Set_Checked(2, 1, true);
    // Column 2 is the Name text column and has no box, so it still reads unchecked.
    EXPECT_FALSE(grid.Checked(2, 1));
}

TEST(Grid_Data, TrimmingDropsControlCharactersAndBlanks)
{
    // Spaces, tabs, line ends and other control characters are blank. Trimmed drops them only at
    // the ends, which is why "a b" keeps its inner space.
    EXPECT_TRUE(Is_Blank(""));
    EXPECT_TRUE(Is_Blank(" \t\r\n\x01"));
    EXPECT_FALSE(Is_Blank(" a "));
    EXPECT_FALSE(Is_Blank("\xC2\xA0"));   // a no-break space is a character
    EXPECT_EQ(Trimmed("\t Y \n"), "Y");
    EXPECT_EQ(Trimmed("a b"), "a b");
}

TEST(Grid_Data, UsedRowsEndAtTheFirstBlankKey)
{
    Grid_Data grid = Make_Data_Grid();
    // A fresh grid has an empty key in row 1, so no row is in use.
    EXPECT_EQ(Used_Row_Count(grid, 2), 0);
    grid.Set_Cell(2, 1, "a");
    grid.Set_Cell(2, 2, " \t ");
    grid.Set_Cell(2, 3, "c");
    // The blank-looking key in row 2 ends the table, so the "c" in row 3 is not counted.
    EXPECT_EQ(Used_Row_Count(grid, 2), 1);
    grid.Set_Cell(2, 2, "b");
    grid.Set_Cell(2, 4, "d");
    EXPECT_EQ(Used_Row_Count(grid, 2), Kit_Rows);
}

TEST(Grid_Data, EnabledMeansYAfterTrimming)
{
    Grid_Data grid = Make_Data_Grid();
    // Only "Y" after trimming enables a row. Lower-case "y", an empty text and "N" do not.
    const std::pair<const char*, bool> cases[] = {{"Y", true}, {" Y ", true}, {"y", false}, {"", false}, {"N", false}};
    for (auto [text, enabled] : cases) {
        grid.Set_Cell(1, 1, text);
        EXPECT_EQ(Row_Enabled(grid, 1), enabled) << text;
    }
}

} // namespace
