// The row operations on a 4-row grid: moves, the freed rows, the copy buffer,
// the paste refusals and the in-use question, plain and check-box variants;
// the Enter jump's arithmetic.
#include <gtest/gtest.h>

#include "Kit_Grid.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "table_kit/Row_Operations.h"

namespace {

using Texts = std::vector<std::string>;

// Each test gets a fresh Shell_State with the default language texts loaded, so the expected
// messages are those texts. It also gets a Recording_Message_Box that records what is shown and
// returns the queued answers.
struct Row_Operations_Test : ::testing::Test {
    Row_Operations_Test() { Load_Default_Texts(state.Lang_Text); }
    Shell_State state;
    Recording_Message_Box boxes;
};

TEST_F(Row_Operations_Test, DeleteMovesEveryColumnUpAndEmptiesTheLastRowFully)
{
    Grid_Data grid = Make_Data_Grid();
    Fill_Data_Grid(grid);
    // Deleting row 1 moves rows 2 to 4 up by one in every column, the hidden one too. The last row
    // ends fully empty, without the "Y" that Init_Rows would put in Enable.
    Delete_Row(grid, 1);
    EXPECT_EQ(Row_Texts(grid, 1), (Texts{"N", "name2", "Y", "hidden2", "mn2"}));   // hidden column moved too
    EXPECT_EQ(Row_Texts(grid, 3), (Texts{"N", "name4", "Y", "hidden4", "mn4"}));
    EXPECT_EQ(Row_Texts(grid, 4), (Texts{"", "", "", "", ""}));                     // Enable neither Y nor N
    // Column 0 does not move, so rows keep the numbers 1 to 4.
    for (int r = 1; r <= Kit_Rows; ++r)
        EXPECT_EQ(grid.Cell(0, r), std::to_string(r));                               // row numbers stay

    Grid_Data last = Make_Data_Grid();
    Fill_Data_Grid(last);
    // Deleting the last row has nothing to move up and only empties that row.
    Delete_Row(last, Kit_Rows);
    EXPECT_EQ(Row_Texts(last, 3), (Texts{"N", "name3", "Y", "hidden3", "mn3"}));
    EXPECT_EQ(Row_Texts(last, 4), (Texts{"", "", "", "", ""}));
}

TEST_F(Row_Operations_Test, InsertDropsTheLastRowAndEnablesTheNewOne)
{
    Grid_Data grid = Make_Data_Grid();
    Fill_Data_Grid(grid);
    // Inserting at row 2 with true moves rows 2 and 3 down and gives the new row Enable "Y". The
    // old row 4 falls off the end, because the grid keeps its four rows.
    Insert_Row(grid, 2, true);
    EXPECT_EQ(Row_Texts(grid, 1), (Texts{"N", "name1", "Y", "hidden1", "mn1"}));
    EXPECT_EQ(Row_Texts(grid, 2), (Texts{"Y", "", "", "", ""}));
    EXPECT_EQ(Row_Texts(grid, 3), (Texts{"N", "name2", "Y", "hidden2", "mn2"}));
    EXPECT_EQ(Row_Texts(grid, 4), (Texts{"N", "name3", "Y", "hidden3", "mn3"}));   // former row 4 lost

    Grid_Data at_end = Make_Data_Grid();
    Fill_Data_Grid(at_end);
    // With false, the new row's Enable stays empty as well.
    Insert_Row(at_end, Kit_Rows, false);
    EXPECT_EQ(Row_Texts(at_end, 3), (Texts{"N", "name3", "Y", "hidden3", "mn3"}));
    EXPECT_EQ(Row_Texts(at_end, 4), (Texts{"", "", "", "", ""}));
}

TEST_F(Row_Operations_Test, RowsOutsideTheGridChangeNothing)
{
    Grid_Data grid = Make_Data_Grid();
    Fill_Data_Grid(grid);
    Grid_Data before = grid;
    // The marker shows that copying a row outside the grid leaves the buffer as it was.
    state.Clipboard.Cells = {"keep"};
    // The rows tried are 0, a negative row and one past the last.
    for (int row : {0, -1, Kit_Rows + 1}) {
        Delete_Row(grid, row);
        Insert_Row(grid, row, true);
        Copy_Row(state.Clipboard, grid, row);
        Paste_Row(state.Clipboard, state.Lang_Text, boxes, grid, row, true);
        Delete_Row_Check_Box(grid, row, true);
        Insert_Row_Check_Box(grid, row, true);
    }
    for (int r = 1; r <= Kit_Rows; ++r)
        EXPECT_EQ(Row_Texts(grid, r), Row_Texts(before, r));
    EXPECT_EQ(state.Clipboard.Cells, Texts{"keep"});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Row_Operations_Test, CopyTakesEveryColumnUntrimmedAndPasteRestoresIt)
{
    Grid_Data grid = Make_Data_Grid();
    // The leading and trailing spaces and the line break show that the copy keeps texts untrimmed.
    Set_Row(grid, 2, {"Y", "  spaced ", "N", "h", "line1\nline2"});
    // Seeding the flags shows that the plain Copy_Row leaves Check_Flags alone.
    state.Clipboard.Check_Flags = {true};
    Copy_Row(state.Clipboard, grid, 2);
    EXPECT_EQ(state.Clipboard.Cells, (Texts{"Y", "  spaced ", "N", "h", "line1\nline2"}));
    EXPECT_EQ(state.Clipboard.Check_Flags, std::vector<bool>{true});   // only the check-box copy writes flags

    // After Init_Rows, row 3 holds only Enable "Y", which does not count as in use, so no question
    // is asked.
    Paste_Row(state.Clipboard, state.Lang_Text, boxes, grid, 3, true);   // row 3 holds only its Enable: no question
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Row_Texts(grid, 3), Row_Texts(grid, 2));
}

TEST_F(Row_Operations_Test, PasteRefusesWithoutACopyOrWithABufferOfAnotherWidth)
{
    struct Case {
        bool copied;
        Texts buffer;
        std::string message;
    };
    // A refusal without a copy gives the first message even when the buffer has the right width. A
    // buffer of 4, 0 or 6 texts, where the grid has 5 columns after column 0, gives the second.
    const Case cases[] = {
        {false, {"Y", "a", "N", "", "m"}, "Error!!! Copy a valid row before Paste it"},
        {true, {"Y", "a", "N", "m"}, "Error in the Copy values!!! Copy a valid row before Paste it"},
        {true, {}, "Error in the Copy values!!! Copy a valid row before Paste it"},
        {true, {"Y", "a", "N", "", "m", "x"}, "Error in the Copy values!!! Copy a valid row before Paste it"},
    };
    for (const Case& c : cases) {
        Grid_Data grid = Make_Data_Grid();
        Recording_Message_Box shown;
        state.Clipboard.Cells = c.buffer;
        Paste_Row(state.Clipboard, state.Lang_Text, shown, grid, 1, c.copied);
        ASSERT_EQ(shown.shown.size(), 1u);
        EXPECT_EQ(shown.shown[0].kind, "error");
        EXPECT_EQ(shown.shown[0].text, c.message);
        // A refused paste leaves the target row in its first state.
        EXPECT_EQ(Row_Texts(grid, 1), (Texts{"Y", "", "", "", ""}));
    }
}

TEST_F(Row_Operations_Test, PasteAsksOnlyForARowInUseAndKeepsItOnNo)
{
    struct Case {
        Texts target;
        bool asks;
    };
    // Only a text that is not blank after trimming, in a column other than a check box column,
    // puts a row in use. Name, the hidden column and Mnemonic count, whatever Enable and Flag
    // hold.
    const Case cases[] = {
        {{"Y", "", "", "", ""}, false},
        {{"N", "  ", "Y", "\t", " "}, false},   // blanks only and check-box texts: free
        {{"", "x", "", "", ""}, true},
        {{"Y", "", "", "hidden", ""}, true},   // the hidden column counts
        {{"Y", "", "", "", "m"}, true},
    };
    const Texts copied = {"N", "copied", "Y", "h", "mn"};
    for (const Case& c : cases) {
        for (bool answer : {false, true}) {
            Grid_Data grid = Make_Data_Grid();
            Recording_Message_Box shown;
            // The queued answer is used only when a question is asked. "No" keeps the target row.
            shown.answers = {answer};
            Set_Row(grid, 1, c.target);
            state.Clipboard.Cells = copied;
            Paste_Row(state.Clipboard, state.Lang_Text, shown, grid, 1, true);
            if (c.asks) {
                ASSERT_EQ(shown.shown.size(), 1u);
                EXPECT_EQ(shown.shown[0].kind, "question");
                EXPECT_EQ(shown.shown[0].text, "Row Already used. Do you want to overwrite the values?");
            } else {
                EXPECT_TRUE(shown.shown.empty());
            }
            // The copy lands unless a question was asked and answered no.
            bool pasted = !c.asks || answer;
            EXPECT_EQ(Row_Texts(grid, 1), pasted ? copied : c.target);
        }
    }
}

TEST_F(Row_Operations_Test, CheckBoxVariantsMoveStatesAndEnableTheFreedRow)
{
    Grid_Data grid = Make_Box_Grid();
    for (int r = 1; r <= Kit_Rows; ++r) {
        // r % 2 == 0 checks rows 2 and 4 and leaves rows 1 and 3 unchecked.
        grid.Set_Checked(1, r, r % 2 == 0);   // rows 2 and 4 checked
        grid.Set_Cell(2, r, "cert" + std::to_string(r));
    }
    // Row 3 (unchecked, cert3) and row 4 (checked, cert4) move up. With true, the freed row 4 is
    // checked and its texts are empty.
    Delete_Row_Check_Box(grid, 2, true);
    EXPECT_FALSE(grid.Checked(1, 2));
    EXPECT_EQ(grid.Cell(2, 2), "cert3");
    EXPECT_TRUE(grid.Checked(1, 3));
    EXPECT_EQ(grid.Cell(2, 3), "cert4");
    EXPECT_TRUE(grid.Checked(1, 4));
    EXPECT_EQ(Row_Texts(grid, 4), (Texts{"", "", ""}));

    // After this delete with false, rows 1 to 4 are cert3 unchecked, cert4 checked, empty checked,
    // and empty unchecked.
    Delete_Row_Check_Box(grid, 1, false);
    EXPECT_FALSE(grid.Checked(1, 4));

    // Inserting at row 1 with true gives a checked empty row and pushes the cert3 row to row 2.
    Insert_Row_Check_Box(grid, 1, true);
    EXPECT_TRUE(grid.Checked(1, 1));
    EXPECT_EQ(Row_Texts(grid, 1), (Texts{"", "", ""}));
    EXPECT_FALSE(grid.Checked(1, 2));   // the former row 1 (cert3, unchecked)
    EXPECT_EQ(grid.Cell(2, 2), "cert3");
}

TEST_F(Row_Operations_Test, CheckBoxCopyAndPasteCarryTheState)
{
    Grid_Data grid = Make_Box_Grid();
    grid.Set_Checked(1, 1, false);
    grid.Set_Cell(2, 1, "-----BEGIN-----\r\nabc\r\n");
    grid.Set_Cell(3, 1, " desc ");
    // The unchecked Enable is copied as the text "N". The flags mark which columns were check
    // boxes, and here only column 1 is one.
    Copy_Row_Check_Box(state.Clipboard, grid, 1);
    EXPECT_EQ(state.Clipboard.Cells, (Texts{"N", "-----BEGIN-----\r\nabc\r\n", " desc "}));
    EXPECT_EQ(state.Clipboard.Check_Flags, (std::vector<bool>{true, false, false}));

    // Row 3 holds only its checked box, so no question is asked. The pasted "N" then unchecks it.
    Paste_Row_Check_Box(state.Clipboard, state.Lang_Text, boxes, grid, 3, true);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(grid.Checked(1, 3));
    EXPECT_EQ(Row_Texts(grid, 3), Row_Texts(grid, 1));

    // Any entry but exactly "Y" unchecks.
    state.Clipboard.Cells[0] = "y";
    // Row 4 was left unchecked by the deletes above, so this check shows that "y" does not turn it
    // on.
    Paste_Row_Check_Box(state.Clipboard, state.Lang_Text, boxes, grid, 4, true);
    EXPECT_FALSE(grid.Checked(1, 4));
}

TEST_F(Row_Operations_Test, CheckBoxPasteCountsBlanksAsInUse)
{
    Grid_Data grid = Make_Box_Grid();
    // Unlike the plain paste, the check-box paste treats a row holding only blanks as in use. The
    // answer "no" keeps the blanks.
    grid.Set_Cell(2, 2, "   ");
    Copy_Row_Check_Box(state.Clipboard, grid, 1);
    boxes.answers = {false};
    Paste_Row_Check_Box(state.Clipboard, state.Lang_Text, boxes, grid, 2, true);
    ASSERT_EQ(boxes.Texts(), Texts{"Row Already used. Do you want to overwrite the values?"});
    EXPECT_EQ(grid.Cell(2, 2), "   ");

    Recording_Message_Box none;
    // Without a copy, the paste is refused with an error even though the buffer holds a valid row.
    Paste_Row_Check_Box(state.Clipboard, state.Lang_Text, none, grid, 2, false);
    EXPECT_EQ(none.Texts(), Texts{"Error!!! Copy a valid row before Paste it"});
}

TEST_F(Row_Operations_Test, OperationsTellTheListenerWhichRowsChanged)
{
    Grid_Data grid = Make_Data_Grid();
    std::vector<std::pair<int, int>> told;
    // The listener receives the first and last row that each operation changed.
    grid.Set_Change_Listener([&](int first, int last) { told.emplace_back(first, last); });
    Delete_Row(grid, 2);
    Insert_Row(grid, 3, true);
    Copy_Row(state.Clipboard, grid, 1);
    Paste_Row(state.Clipboard, state.Lang_Text, boxes, grid, 4, true);
    // Delete at row 2 reports rows 2 to 4, and insert at row 3 reports rows 3 to 4. The copy
    // reports nothing, and the paste into row 4 reports only that row.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{2, 4}, {3, 4}, {4, 4}}));
}

TEST_F(Row_Operations_Test, EnterJumpsOverDisplayedColumnsAndWrapsToRowOne)
{
    // Displayed columns of the data grid: 0, 1, 2, 3, 5 (4 is hidden).
    struct Case {
        bool option;
        char key;
        Grid_Cell from;
        Grid_Cell to;
        bool consumed;
    };
    // Enter moves to the next displayed column in the same row. From column 5 it goes to column 1
    // of the next row, and from the last row back to row 1. Column 0 and row 0 consume Enter
    // without moving, while other keys, or Enter with the option off, pass through.
    const Case cases[] = {
        {true, Key_Enter, {1, 1}, {2, 1}, true},
        {true, Key_Enter, {3, 2}, {5, 2}, true},   // skips the hidden column
        {true, Key_Enter, {5, 2}, {1, 3}, true},
        {true, Key_Enter, {5, Kit_Rows}, {1, 1}, true},
        {true, Key_Enter, {0, 2}, {0, 2}, true},   // fixed cells: consumed, no move
        {true, Key_Enter, {2, 0}, {2, 0}, true},
        {true, 'a', {1, 1}, {1, 1}, false},
        {false, Key_Enter, {1, 1}, {1, 1}, false},
    };
    Grid_Data grid = Make_Data_Grid();
    for (const Case& c : cases) {
        state.Settings.Enable_Jump_Field = c.option;
        Grid_Cell cell = c.from;
        char key = c.key;
        EXPECT_EQ(Jump_Next_Cell(state.Settings.Enable_Jump_Field, grid, cell, key), c.consumed);
        EXPECT_EQ(cell, c.to) << c.from.Column << "," << c.from.Row;
        // A consumed key is cleared to No_Key, and any other key is left as it was.
        EXPECT_EQ(key, c.consumed ? No_Key : c.key);
    }
}

TEST_F(Row_Operations_Test, RowsNotSavedCountsTheRowsInUseFromTheFirstBlankKey)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<std::string>>> rows;   // row -> columns 1 ... 5
        Rows_Left_Out expected;
    };
    // First_Blank_Row is the first row whose column-2 key is blank, or 0 when every key is filled.
    // Filled_Rows counts the rows from it on that hold content. For "several left out", row 1's
    // key is blank and rows 2 and 3 hold texts, which gives {1, 2}.
    const Case cases[] = {
        {"fresh grid", {}, {1, 0}},
        {"every row named", {{1, {"Y", "a", "", "", ""}}, {2, {"Y", "b", "", "", ""}},
                             {3, {"Y", "c", "", "", ""}}, {4, {"Y", "d", "", "", ""}}}, {0, 0}},
        {"a name below a blank row", {{1, {"Y", "a", "", "", ""}}, {3, {"Y", "c", "", "", ""}}}, {2, 1}},
        {"the blank-key row itself filled", {{1, {"Y", "a", "", "", ""}}, {2, {"Y", " ", "", "", "mn"}}}, {2, 1}},
        {"a hidden cell counts", {{1, {"Y", "a", "", "", ""}}, {4, {"", "", "", "h", ""}}}, {2, 1}},
        {"check boxes and blanks do not", {{1, {"Y", "a", "", "", ""}}, {3, {"N", "  ", "Y", "", " "}}}, {2, 0}},
        {"several left out", {{2, {"Y", "b", "", "", ""}}, {3, {"", "", "", "", "x"}}}, {1, 2}},
    };
    for (const Case& c : cases) {
        Grid_Data grid = Make_Data_Grid();
        for (const auto& [row, texts] : c.rows)
            Set_Row(grid, row, texts);
        Rows_Left_Out left_out = Rows_Not_Saved(grid, 2);
        EXPECT_EQ(left_out.First_Blank_Row, c.expected.First_Blank_Row) << c.what;
        EXPECT_EQ(left_out.Filled_Rows, c.expected.Filled_Rows) << c.what;
    }

    // In the box grid column 2 is Certificate. Unchecking row 3 adds no content, but "client" in
    // row 4, below the blank key in row 2, does.
    Grid_Data boxes = Make_Box_Grid();   // a real check box is no content either
    boxes.Set_Cell(2, 1, "cert");
    boxes.Set_Checked(1, 3, false);
    EXPECT_EQ(Rows_Not_Saved(boxes, 2).Filled_Rows, 0);
    boxes.Set_Cell(3, 4, "client");
    EXPECT_EQ(Rows_Not_Saved(boxes, 2).First_Blank_Row, 2);
    EXPECT_EQ(Rows_Not_Saved(boxes, 2).Filled_Rows, 1);
}

TEST_F(Row_Operations_Test, AutoSizeOnlyForTheHeaderWithTheOptionOn)
{
    // Auto-size is wanted only for row 0, the header, and only when the option is on.
    state.Settings.Enable_Auto_Size = false;
    EXPECT_FALSE(Auto_Size_Wanted(state.Settings.Enable_Auto_Size, 0));
    state.Settings.Enable_Auto_Size = true;
    EXPECT_TRUE(Auto_Size_Wanted(state.Settings.Enable_Auto_Size, 0));
    EXPECT_FALSE(Auto_Size_Wanted(state.Settings.Enable_Auto_Size, 1));
}

} // namespace
