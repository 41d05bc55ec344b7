// The grid model under Qt's model tester, its roles over both check-box
// kinds, the delegates' toggling and drop-down rules, and the view's shared
// behaviour: row selection from column 0, header double click, Enter jump.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "state/Shell_State.h"
#include "table_kit/Kit_Grid.h"
#include "table_kit/Row_Operations.h"
#include "ui/Grid_Delegates.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// Lang_Text is loaded before any model reads its header texts from it; data and boxes are separate
// grids for the two kinds of check box.
struct Grid_View_Test : ::testing::Test {
    Grid_View_Test() { Load_Default_Texts(state.Lang_Text); }
    Shell_State state;
    Grid_Data data = Make_Data_Grid();
    Grid_Data boxes = Make_Box_Grid();
};

TEST_F(Grid_View_Test, ModelPassesTheModelTesterThroughRowOperations)
{
    Grid_Model model(data, state.Lang_Text);
    // Fatal reporting stops the test at the first rule of the item-model contract that the model
    // breaks.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), Kit_Rows);
    EXPECT_EQ(model.columnCount(), 6);   // the hidden column stays in the model
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Deleting grid row 2 shifts every row below it up, so the single dataChanged runs from model
    // row 1 (grid row 2) to the last row, across all six columns.
    Fill_Data_Grid(data);
    Delete_Row(data, 2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(Kit_Rows - 1, 5));
    // Model rows count from 0 and grid rows from 1, and Cell takes the column first:
    // model.index(0, 2) is data.Cell(2, 1).
    EXPECT_TRUE(model.setData(model.index(0, 2), "typed"));
    EXPECT_EQ(data.Cell(2, 1), "typed");
    EXPECT_FALSE(model.setData(model.index(0, 0), "9"));   // row numbers are fixed
    EXPECT_EQ(data.Cell(0, 1), "1");
}

// After the grid is gone, the model answers as if empty; hiding and repainting make the header ask
// for its texts again, and the test reaching its end is the check.
TEST_F(Grid_View_Test, AViewOutlivingItsGridShowsNothing)
{
    // A dialog's grid member ends before the dialog's widgets are deleted.
    auto grid = std::make_unique<Grid_Data>(Make_Data_Grid());
    Grid_View view(state, *grid, "ACG");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    grid.reset();
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(view.model()->columnCount(), 0);
    EXPECT_FALSE(view.model()->headerData(1, Qt::Horizontal).isValid());
    view.hide();   // the header asks for its texts again
    view.repaint();

    // And a grid outliving its model no longer reaches it.
    {
        // The model ends here, so Delete_Row below must not signal to it.
        Grid_Model model(data, state.Lang_Text);
    }
    Delete_Row(data, 1);
}

// In the data grid, columns 1 and 3 are check boxes, reading "Y" as checked and "" as unchecked,
// while column 2 is text and has no check state.
TEST_F(Grid_View_Test, RolesFollowTheColumnTable)
{
    Grid_Model model(data, state.Lang_Text);
    data.Set_Cell(1, 1, "Y");
    data.Set_Cell(3, 1, "");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(0, 3), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::CheckStateRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 216, 176));
    // Column 2 takes its header and its tooltip from the text table.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QString::fromStdString(state.Lang_Text[3]));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QString::fromStdString(state.Lang_Text[13]));
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());   // no hint on "N"
    // Check-box cells toggle but take no typed text; row numbers take neither.
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    // A data check box takes "Y"/"N"; a real check box keeps its text.
    EXPECT_TRUE(model.setData(model.index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(data.Cell(1, 1), "N");
    // In the box grid, model index (1, 1) is column 1 of grid row 2; unchecking clears its flag
    // and leaves its text "" as it was.
    Grid_Model box_model(boxes, state.Lang_Text);
    EXPECT_TRUE(box_model.setData(box_model.index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(boxes.Checked(1, 2));
    EXPECT_EQ(boxes.Cell(1, 2), "");
}

TEST_F(Grid_View_Test, ClickOnACheckBoxTogglesIt)
{
    Grid_View view(state, data, "ACG");
    view.resize(600, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // An empty cell counts as unchecked, so the first click writes "Y" and the second writes "N".
    data.Set_Cell(3, 2, "");
    QRect cell = view.visualRect(view.Model()->Cell_Index(3, 2));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(data.Cell(3, 2), "Y");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(data.Cell(3, 2), "N");
}

TEST_F(Grid_View_Test, DropDownListKeepsAValueItDoesNotOffer)
{
    std::vector<Grid_Column> columns = data.Columns();
    // Only the copied columns are changed, so the fixture's data grid keeps its own list.
    columns[4].Items = {"Int", "Float"};
    Grid_Data grid(columns, Kit_Rows);
    grid.Set_Cell(4, 1, "DIGITAL (BIT)");
    Grid_Model model(grid, state.Lang_Text);
    Drop_Down_Delegate list(false);
    QWidget parent;
    QModelIndex index = model.Cell_Index(4, 1);
    // The editor is parented to parent, which deletes it at the end of the test.
    auto* combo = static_cast<QComboBox*>(list.createEditor(&parent, {}, index));
    list.setEditorData(combo, index);
    EXPECT_EQ(combo->count(), 2);
    // Committing without a choice keeps the value the list does not offer instead of replacing it
    // with the first item.
    list.setModelData(combo, &model, index);
    EXPECT_EQ(grid.Cell(4, 1), "DIGITAL (BIT)");
    combo->setCurrentIndex(1);
    list.setModelData(combo, &model, index);
    EXPECT_EQ(grid.Cell(4, 1), "Float");

    // The editable form writes whatever text was typed, even if it is not among the items.
    Drop_Down_Delegate editable(true);
    auto* free = static_cast<QComboBox*>(editable.createEditor(&parent, {}, index));
    free->setEditText("2,5");
    editable.setModelData(free, &model, index);
    EXPECT_EQ(grid.Cell(4, 1), "2,5");
}

TEST_F(Grid_View_Test, MultiLineEditorKeepsAnUntouchedCertificateExactly)
{
    boxes.Set_Cell(2, 1, "line1\r\nline2\r\n");
    Grid_Model model(boxes, state.Lang_Text);
    Multi_Line_Delegate delegate;
    QWidget parent;
    QModelIndex index = model.Cell_Index(2, 1);
    auto* editor = static_cast<QPlainTextEdit*>(delegate.createEditor(&parent, {}, index));
    delegate.setEditorData(editor, index);
    // An untouched editor writes back the "\r\n" breaks exactly; once the text is changed, the
    // typed "\n" breaks are stored.
    delegate.setModelData(editor, &model, index);
    EXPECT_EQ(boxes.Cell(2, 1), "line1\r\nline2\r\n");
    editor->setPlainText("new1\nnew2");
    delegate.setModelData(editor, &model, index);
    EXPECT_EQ(boxes.Cell(2, 1), "new1\nnew2");
}

TEST_F(Grid_View_Test, ClickOnTheRowNumberSelectsTheRow)
{
    Grid_View view(state, data, "ACG");
    // ClickCell takes the column first; a click in column 0 of row 3 selects model row 2 across
    // all six columns, but a click in a data column selects nothing.
    view.ClickCell(0, 3);
    QModelIndexList selected = view.selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 6);   // every column of row 3, the hidden one too
    for (const QModelIndex& index : selected)
        EXPECT_EQ(index.row(), 2);
    view.clearSelection();
    view.ClickCell(2, 3);
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(Grid_View_Test, HeaderDoubleClickSizesOnlyWithTheOption)
{
    Grid_View view(state, data, "ACG");
    data.Set_Cell(5, 1, "a rather long mnemonic that needs room to be read");
    const int before = view.columnWidth(5);
    // The header counts as row 0 of DblClickCell: without Enable_Auto_Size it leaves the width
    // alone, and a double click on a cell never sizes.
    view.DblClickCell(5, 0);
    EXPECT_EQ(view.columnWidth(5), before);
    state.Settings.Enable_Auto_Size = true;
    view.DblClickCell(5, 1);
    EXPECT_EQ(view.columnWidth(5), before);
    view.DblClickCell(5, 0);
    EXPECT_GT(view.columnWidth(5), before);
}

TEST_F(Grid_View_Test, DividerDoubleClickSizesOnlyWithTheOption)
{
    Grid_View view(state, data, "ACG");
    view.resize(700, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    data.Set_Cell(5, 1, "a rather long mnemonic that needs room to be read");
    QHeaderView* header = view.horizontalHeader();
    const int before = view.columnWidth(5);
    auto double_click_divider = [&] {
        // One pixel inside the right edge of section 5, halfway down the header, where the header
        // treats a double click as one on the divider.
        QPoint divider(header->sectionViewportPosition(5) + header->sectionSize(5) - 1, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider);
    };
    double_click_divider();
    EXPECT_EQ(view.columnWidth(5), before);
    state.Settings.Enable_Auto_Size = true;
    double_click_divider();
    EXPECT_GT(view.columnWidth(5), before);
}

TEST_F(Grid_View_Test, EnterMovesToTheNextDisplayedCellWhenTheOptionIsOn)
{
    Grid_View view(state, data, "ACG");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Column 4 is hidden, so the jump from (3, 1) skips it and lands on (5, 1); Enter from the
    // last column wraps to column 1 of the next row, not to the row number.
    EXPECT_TRUE(view.isColumnHidden(4));
    view.Set_Current_Cell({3, 1});
    state.Settings.Enable_Jump_Field = true;
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.Current_Cell(), (Grid_Cell{5, 1}));
    QTest::keyClick(&view, Qt::Key_Enter);
    EXPECT_EQ(view.Current_Cell(), (Grid_Cell{1, 2}));

    // Enter in an open editor commits the text and then jumps.
    view.Set_Current_Cell({2, 2});
    view.edit(view.currentIndex());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &view);
    QTest::keyClicks(editor, "abc");
    // The editor commits "abc" to (2, 2) before the jump moves to (3, 2); processEvents lets the
    // queued commit and move run.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(data.Cell(2, 2), "abc");
    EXPECT_EQ(view.Current_Cell(), (Grid_Cell{3, 2}));

    state.Settings.Enable_Jump_Field = false;
    view.Set_Current_Cell({1, 1});
    // With the option off, KeyPress reports Enter as not handled and the current cell stays.
    EXPECT_FALSE(view.KeyPress(Key_Enter));
    EXPECT_EQ(view.Current_Cell(), (Grid_Cell{1, 1}));
}

} // namespace

TEST_F(Grid_View_Test, ContextMenuListsTheAddedEntriesForTheClickedCell)
{
    Grid_View view(state, data, "ACG");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QString caption = "First";
    std::vector<Grid_Cell> ran;
    // The second field groups the entries: a change of group between Act_Second and Act_Other adds
    // a separator, so there are four actions; the last field decides whether an entry is enabled
    // for the clicked cell.
    view.Add_Context_Entry({"Act_First", 0, [&] { return caption; }, [&](Grid_Cell cell) { ran.push_back(cell); }, {}});
    view.Add_Context_Entry({"Act_Second", 0, [] { return QString("Second"); }, {},
                            [](Grid_Cell cell) { return cell.Row != 2; }});
    view.Add_Context_Entry({"Act_Other", 1, [] { return QString("Other"); }, {}, {}});

    // Captions are read when the menu opens, so the caption set after adding the entry is the one
    // shown.
    caption = "First, relabelled";   // captions are read when the menu opens
    std::unique_ptr<QMenu> menu(view.Context_Menu({2, 2}, nullptr));
    QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->objectName(), "Act_First");
    EXPECT_EQ(actions[0]->text(), "First, relabelled");
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->objectName(), "Act_Other");
    actions[0]->trigger();
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], (Grid_Cell{2, 2}));

    // A right click makes the cell under the pointer current and pops the menu up.
    QPoint centre = view.visualRect(view.model()->index(2, 5)).center();
    emit view.customContextMenuRequested(centre);
    EXPECT_EQ(view.Current_Cell(), (Grid_Cell{5, 3}));
    auto* shown = view.findChild<QMenu*>("Grid_Context_Menu");
    ASSERT_NE(shown, nullptr);
    shown->close();
}
