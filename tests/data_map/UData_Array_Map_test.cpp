// The Data Array Map window over a small configuration: its lists, "Go to
// row" opening the row's dialog with the row selected (from the main
// window's map, and from a dialog that opened the map with its unsaved
// rows), and the relabelling on a language change.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "data_map/Map_Text.h"
#include "data_map/UData_Array_Map.h"
#include "data_map/UData_Map_Actions.h"
#include "shell/UVerdaliseFirmWare.h"
#include "state/Shell_State.h"
#include "support/Modal.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/UIEC61850_Variables.h"
#include "tables/UModbus_TCP_Master_Set_Access.h"
#include "ui/Grid_View.h"

namespace {

// Two read rules of two holding registers each: rule 1 covers bytes 20-23 and rule 2 covers bytes
// 22-25, so they overlap on 22-23. The empty Modbus_Write element is still present.
const char* Rules_File =
    "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
    "<row IP_Address=\"127.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"2\""
    " PollTime=\"100\" MaxError=\"0\" Position=\"20\" Bit=\"\" Mnemonic=\"Flow\"/>"
    "<row IP_Address=\"127.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"2\""
    " PollTime=\"100\" MaxError=\"0\" Position=\"22\" Bit=\"\" Mnemonic=\"Pressure\"/>"
    "</Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master>";

// Flow fills bytes 20-23 under rule 1 and Level fills 24-25 under rule 2's last bytes. Spare at
// 40-41 lies under no rule, which gives the second warning.
const char* Variables_File =
    "<IEC61850_Variables><row Enable=\"Y\" Name=\"Flow\" Type=\"Float\" Length=\"4\" Position=\"20\"/>"
    "<row Enable=\"Y\" Name=\"Level\" Type=\"Int\" Length=\"2\" Position=\"24\"/>"
    "<row Enable=\"Y\" Name=\"Spare\" Type=\"Int\" Length=\"2\" Position=\"40\"/></IEC61850_Variables>";

struct Map_Window_Test : ::testing::Test {
    Map_Window_Test()
    {
        // The tests compare English texts, so the default texts are loaded before any window is
        // built.
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        // The folder is set before Set_Files so that the file paths point into it.
        state.Active_Conf_Dir = folder.Path();
        Set_Files(state);
        folder.Write("ModbusTCPM_SetAccess.xml", Rules_File);
        folder.Write("IEC61850_Variables.xml", Variables_File);
        variables = new TFIEC61850_Variables(state, boxes, &parent);
        modbus = new TFModbus_TCP_Master_Set_Access(state, boxes, &parent);
        forms.IEC61850_Variables = variables;
        forms.Modbus_TCP_Master_Set_Access = modbus;
        Attach_Data_Map(forms, state, boxes, &parent);
        Attach_Show_In_Map(*variables, forms, state);
        Attach_Show_In_Map(*modbus, forms, state);
        // The map window is read back from forms after Attach_Data_Map has run. qobject_cast gives
        // null if it is not a TFData_Array_Map, which the first test asserts against.
        map = qobject_cast<TFData_Array_Map*>(forms.Data_Array_Map.Get());
    }
    // Returns the texts of the named list in the map window. findChild returns null for an unknown
    // name, so the name must exist.
    QStringList Items(const char* list)
    {
        QStringList items;
        auto* widget = map->findChild<QListWidget*>(list);
        for (int i = 0; i < widget->count(); ++i)
            items << widget->item(i)->text();
        return items;
    }
    // Model rows count from 0, while the dialogs and finding texts number rows from 1, hence the +
    // 1.
    static std::vector<int> Selected_Rows(Grid_View* view)
    {
        std::vector<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedRows())
            rows.push_back(index.row() + 1);
        return rows;
    }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    // The dialogs are created with this widget as their Qt parent, so they are deleted with it.
    // Declared after state and boxes, it is destroyed before them, so the dialogs go while both
    // still exist.
    QWidget parent;
    Main_Window_Forms forms;
    TFIEC61850_Variables* variables = nullptr;
    TFModbus_TCP_Master_Set_Access* modbus = nullptr;
    TFData_Array_Map* map = nullptr;
};

TEST_F(Map_Window_Test, ListsTheFindingsAndTheRowsOfAChoice)
{
    ASSERT_NE(map, nullptr);
    map->Refresh();
    EXPECT_EQ(Items("LB_Findings"),
              (QStringList{"warning: read rules 1 and 2 both fill bytes 22-23 (Flow, Pressure)",
                           "warning: variable 3 is not connected: no read rule fills and no write rule drains bytes "
                           "40-41 (Spare)"}));
    EXPECT_EQ(map->findChild<QLabel*>("L_Summary")->text(), "0 errors, 2 warnings, 0 notes");
    // Byte 22 lies in both read rules and in variable 1, so all three rows are listed.
    map->Choose_Byte(22);
    EXPECT_EQ(Items("LB_Rows"), (QStringList{"read rule 1 (Flow): bytes 20-23", "read rule 2 (Pressure): bytes 22-25",
                                             "variable 1 (Flow): bytes 20-23"}));
    // The index counts from 0, so this is the unconnected Spare warning.
    map->Choose_Finding(1);
    EXPECT_EQ(Items("LB_Rows"), (QStringList{"variable 3 (Spare): bytes 40-41"}));
}

TEST_F(Map_Window_Test, GoToRowOpensTheDialogWithTheRowSelected)
{
    map->Refresh();
    map->Choose_Finding(0);
    map->findChild<QListWidget*>("LB_Rows")->setCurrentRow(1);   // read rule 2
    std::vector<int> selected;
    bool write_page = true;
    // The callback runs when the dialog opened by Go to row shows modal. The click blocks until
    // the dialog is rejected, so the results are read inside the callback.
    When_Modal_Shows([&](QWidget* dialog) {
        // Lets pending events run so that the row chosen on opening is selected before it is read.
        QTest::qWait(20);
        Grid_View* read = modbus->Page_Grid(Modbus_Page::Read);
        selected = Selected_Rows(read);
        // If the read page's grid is hidden, another page of the dialog is in front.
        write_page = !read->isVisible();
        static_cast<QDialog*>(dialog)->reject();
    });
    map->findChild<QPushButton*>("Btn_Go_To_Row")->click();
    EXPECT_EQ(selected, (std::vector<int>{2}));
    EXPECT_FALSE(write_page);
    // The dialog keeps read rule 2 as its current row after it is closed.
    EXPECT_EQ(modbus->Page_Grid(Modbus_Page::Read)->Current_Row(), 2);

    // A variable's row in the variables dialog.
    map->Choose_Byte(40);
    When_Modal_Shows([&](QWidget* dialog) {
        QTest::qWait(20);
        selected = Selected_Rows(variables->Variables_Grid());
        static_cast<QDialog*>(dialog)->reject();
    });
    // Byte 40 is covered only by variable 3, so that is the row gone to.
    map->Btn_Go_To_RowClick();
    EXPECT_EQ(selected, (std::vector<int>{3}));
}

TEST_F(Map_Window_Test, FromADialogTheMapShowsItsUnsavedRowsAndGoesBackToThem)
{
    variables->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(variables));
    // Unsaved: the third variable moves onto the second read rule's last bytes.
    variables->Grid().Set_Cell(IEC_Col_Position, 3, "24");
    QStringList findings;
    // Here the map opens modal from the dialog's Show in map, so these checks run in the callback
    // while trigger() below is blocked.
    When_Modal_Shows([&](QWidget*) {
        findings = Items("LB_Findings");
        EXPECT_EQ(Items("LB_Rows").value(0), "read rule 2 (Pressure): bytes 22-25");   // the row's byte comes chosen
        // Byte 24 lies in read rule 2, variable 2 and the moved variable 3, so index 2 is variable
        // 3.
        map->Choose_Byte(24);
        map->findChild<QListWidget*>("LB_Rows")->setCurrentRow(2);   // variable 3
        // Go to row closes the map and returns to the variables dialog, which lets the blocked
        // trigger() return.
        map->Btn_Go_To_RowClick();
    });
    Grid_View* view = variables->Variables_Grid();
    // The unique_ptr owns the menu and deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(view->Context_Menu({IEC_Col_Name, 3}, nullptr));
    QAction* show_in_map = menu->findChild<QAction*>("Show_In_Map");
    ASSERT_NE(show_in_map, nullptr);
    EXPECT_EQ(show_in_map->text(), "Show in map");
    show_in_map->trigger();
    // The overlap comes from the unsaved grid value 24; the file still places Spare at byte 40.
    EXPECT_TRUE(findings.contains("warning: variables 2 and 3 both use bytes 24-25 (Level, Spare)"));
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(Selected_Rows(view), (std::vector<int>{3}));
    EXPECT_EQ(variables->Grid().Cell(IEC_Col_Position, 3), "24");   // the dialog kept its edit
    variables->hide();
}

TEST_F(Map_Window_Test, RelabelledOnALanguageChange)
{
    state.Lang_Text.Set(Map_Text::Go_To_Row, "Zur Zeile");
    state.Lang_Text.Set(Map_Text::Caption, "Datenfeld-Karte");
    // Set_Lang relabels the open window from the texts just set.
    map->Set_Lang();
    EXPECT_EQ(map->findChild<QPushButton*>("Btn_Go_To_Row")->text(), "Zur Zeile");
    EXPECT_EQ(map->windowTitle(), "Datenfeld-Karte");
}

}   // namespace
