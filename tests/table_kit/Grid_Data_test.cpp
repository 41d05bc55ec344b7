// The grid's first state, its column mapping, the trimming rule, the
// end-of-table rule, its refusal of cells outside the grid and the state it
// keeps to tell later changes from.
#include <gtest/gtest.h>

#include <functional>

#include "Kit_Grid.h"

namespace {

TEST(Grid_Data, InitRowsNumbersAndEnablesEveryRow)
{
    Grid_Data data = Make_Data_Grid();
    data.Set_Cell(2, 3, "x");
    data.Init_Rows();
    for (int r = 1; r <= Kit_Rows; ++r) {
        EXPECT_EQ(data.Cell(0, r), std::to_string(r));
        EXPECT_EQ(Row_Texts(data, r), (std::vector<std::string>{"Y", "", "", "", ""}));
    }
    Grid_Data boxes = Make_Box_Grid();
    boxes.Set_Checked(1, 2, false);
    boxes.Init_Rows();
    for (int r = 1; r <= Kit_Rows; ++r) {
        EXPECT_TRUE(boxes.Has_Check_Box(1, r));
        EXPECT_TRUE(boxes.Checked(1, r));
        EXPECT_EQ(boxes.Cell(1, r), "");
        EXPECT_FALSE(boxes.Has_Check_Box(2, r));
    }
}

TEST(Grid_Data, AKeptStateIsCopiedAtTheFirstChangeAndComparedByContents)
{
    struct Case {
        const char* change;
        std::function<void(Grid_Data&)> make;
        bool differs;
    };
    const Case cases[] = {
        {"nothing", [](Grid_Data&) {}, false},
        {"a text", [](Grid_Data& g) { g.Set_Cell(2, 4, "new"); }, true},
        {"a text and back", [](Grid_Data& g) { g.Set_Cell(2, 1, "new"); g.Set_Cell(2, 1, "loaded"); }, false},
        {"the same text again", [](Grid_Data& g) { g.Set_Cell(2, 1, "loaded"); }, false},
        {"a check box state", [](Grid_Data& g) { g.Set_Checked(1, 3, false); }, true},
        {"a check box and back", [](Grid_Data& g) { g.Set_Checked(1, 3, false); g.Set_Checked(1, 3, true); }, false},
        {"a check box taken away", [](Grid_Data& g) { g.Set_Has_Check_Box(1, 2, false); }, true},
        {"the rows started again", [](Grid_Data& g) { g.Init_Rows(); }, true},
    };
    for (const Case& c : cases) {
        Grid_Data grid = Make_Box_Grid();
        grid.Set_Cell(2, 1, "loaded");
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
        grid.Drop_Kept_State();
        grid.Set_Cell(2, 1, "reloaded");
        EXPECT_FALSE(grid.Has_Kept_State()) << c.change;
        EXPECT_FALSE(grid.Differs_From_Kept()) << c.change;
    }
}

TEST(Grid_Data, HiddenColumnsKeepTheirIndex)
{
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
    EXPECT_THROW(grid.Cell(0, 0), std::out_of_range);
    EXPECT_THROW(grid.Cell(6, 1), std::out_of_range);
    EXPECT_THROW(grid.Set_Cell(1, Kit_Rows + 1, "x"), std::out_of_range);
    EXPECT_THROW(grid.Column(-1), std::out_of_range);
    // Setting a state where there is no check box changes nothing.
    grid.Set_Checked(2, 1, true);
    EXPECT_FALSE(grid.Checked(2, 1));
}

TEST(Grid_Data, TrimmingDropsControlCharactersAndBlanks)
{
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
    EXPECT_EQ(Used_Row_Count(grid, 2), 0);
    grid.Set_Cell(2, 1, "a");
    grid.Set_Cell(2, 2, " \t ");
    grid.Set_Cell(2, 3, "c");
    EXPECT_EQ(Used_Row_Count(grid, 2), 1);
    grid.Set_Cell(2, 2, "b");
    grid.Set_Cell(2, 4, "d");
    EXPECT_EQ(Used_Row_Count(grid, 2), Kit_Rows);
}

TEST(Grid_Data, EnabledMeansYAfterTrimming)
{
    Grid_Data grid = Make_Data_Grid();
    const std::pair<const char*, bool> cases[] = {{"Y", true}, {" Y ", true}, {"y", false}, {"", false}, {"N", false}};
    for (auto [text, enabled] : cases) {
        grid.Set_Cell(1, 1, text);
        EXPECT_EQ(Row_Enabled(grid, 1), enabled) << text;
    }
}

} // namespace
