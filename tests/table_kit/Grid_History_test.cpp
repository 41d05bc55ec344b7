// The history of a grid: a reported change becomes the rows before and
// after, narrowed to those that differ; putting either back restores them;
// finding text in the cells shown as text.
#include <gtest/gtest.h>

#include "table_kit/Grid_Find.h"
#include "table_kit/Grid_History.h"
#include "table_kit/Kit_Grid.h"

namespace {

enum : int { Box_Enable = 1, Box_Certificate, Box_Mnemonic };

TEST(Grid_History, AChangeIsTheRowsThatDifferAndPutsBackBothWays)
{
    Grid_Data grid = Make_Box_Grid();
    grid.Set_Cell(Box_Certificate, 1, "A");
    grid.Set_Cell(Box_Certificate, 2, "B");
    Grid_History history;
    history.Reset(grid);
    EXPECT_FALSE(history.Changed(grid, 1, Kit_Rows));   // nothing changed

    Delete_Row_Check_Box(grid, 1, true);   // rows 1 ... 10 reported, rows 1 and 2 differ
    std::optional<Grid_Change> change = history.Changed(grid, 1, Kit_Rows);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->Before.First_Row, 1);
    EXPECT_EQ(change->Before.Row_Count(), 2);
    EXPECT_EQ(change->After.Row_Count(), 2);

    Put_Rows(grid, change->Before);
    EXPECT_EQ(grid.Cell(Box_Certificate, 1), "A");
    EXPECT_EQ(grid.Cell(Box_Certificate, 2), "B");
    history.Put_Back(change->Before);
    grid.Set_Checked(Box_Enable, 2, false);   // a check box alone is a change too
    change = history.Changed(grid, 2, 2);
    ASSERT_TRUE(change);
    EXPECT_TRUE(change->Before.Cells[Box_Enable].Checked);
    EXPECT_FALSE(change->After.Cells[Box_Enable].Checked);
}

// Just after a showing the history starts from the grid's kept state,
// which the grid copies only at the first change.
TEST(Grid_History, StartingFromAnUntouchedKeptStateTakesItAtTheFirstChange)
{
    Grid_Data grid = Make_Box_Grid();
    grid.Set_Cell(Box_Certificate, 1, "A");
    grid.Keep_State();
    Grid_History history;
    history.Reset(grid);
    EXPECT_TRUE(grid.Untouched_Since_Kept());   // the reset copied nothing
    EXPECT_FALSE(history.Changed(grid, 1, Kit_Rows));

    grid.Set_Cell(Box_Certificate, 1, "B");
    grid.Set_Checked(Box_Enable, 3, false);
    std::optional<Grid_Change> change = history.Changed(grid, 1, Kit_Rows);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->Before.First_Row, 1);
    EXPECT_EQ(change->Before.Row_Count(), 3);
    EXPECT_EQ(change->Before.Cells[Box_Certificate].Text, "A");
    EXPECT_EQ(change->After.Cells[Box_Certificate].Text, "B");
    EXPECT_TRUE(change->Before.Cells[2 * 4 + Box_Enable].Checked);

    Put_Rows(grid, change->Before);   // undone: the grid is as kept again
    history.Put_Back(change->Before);
    EXPECT_FALSE(grid.Differs_From_Kept());
    grid.Set_Cell(Box_Mnemonic, 4, "m");   // the known state followed the undo
    change = history.Changed(grid, 1, Kit_Rows);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->Before.First_Row, 4);
    EXPECT_EQ(change->Before.Row_Count(), 1);
}

TEST(Grid_Find, FindsTextInShownCellsRoundTheTableBothWays)
{
    Grid_Data grid = Make_Box_Grid();
    grid.Set_Cell(Box_Certificate, 2, "x Pressure_7");
    grid.Set_Cell(Box_Mnemonic, 3, "PRESSURE_7 \xC3\x9C" "ber");
    grid.Set_Cell(Box_Mnemonic, 4, "Y");
    using C = Grid_Cell;
    struct Case {
        std::string text;
        C from;
        bool forward;
        std::optional<C> found;
    };
    const Case cases[] = {
        {"pressure_7", C{0, 0}, true, C{Box_Certificate, 2}},
        {"pressure_7", C{Box_Certificate, 2}, true, C{Box_Mnemonic, 3}},
        {"pressure_7", C{Box_Mnemonic, 3}, true, C{Box_Certificate, 2}},   // round past the end
        {"pressure_7", C{Box_Certificate, 2}, false, C{Box_Mnemonic, 3}},
        {"pressure_7", C{Box_Enable, 3}, true, C{Box_Mnemonic, 3}},
        {"\xC3\xBC" "BER", C{0, 0}, true, C{Box_Mnemonic, 3}},
        {"y", C{0, 0}, true, C{Box_Mnemonic, 4}},   // the check boxes' "Y" is not searched
        {"absent", C{0, 0}, true, std::nullopt},
        {"", C{0, 0}, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find_Cell(grid, c.text, c.from, c.forward), c.found) << c.text;
}

} // namespace
