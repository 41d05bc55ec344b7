// Wiring the Data Array Map to the main window and the two table dialogs.
#include "data_map/UData_Map_Actions.h"

#include <QTimer>

#include "data_map/Map_Text.h"
#include "data_map/UData_Array_Map.h"
#include "shell/UVerdaliseFirmWare.h"
#include "state/Shell_State.h"
#include "tables/UIEC61850_Variables.h"
#include "tables/UModbus_TCP_Master_Set_Access.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

// Unused here: the line is numbered only because the file keeps the constant for its context
// entries further down.
constexpr int Context_Group = 20;   // after the row operations of other features

// Gives null when the form holds no map window or holds a widget of another type, so every caller
// checks before using it.
TFData_Array_Map* Map_Window(Main_Window_Forms& forms)
{
    return qobject_cast<TFData_Array_Map*>(forms.Data_Array_Map.Get());
}

// The row is used as given for the cell but as row - 1 for selectRow, so row 1 selects the view's
// first line.
void Select_Row(Grid_View* view, int column, int row)
{
    view->Set_Current_Cell(Grid_Cell{column, row});
    view->selectRow(row - 1);
    view->setFocus();
}

// The row's dialog and what selects the row in it.
struct Row_Target {
    QDialog* dialog = nullptr;
    std::function<void()> select;
};

// The Variables lane leads to the IEC 61850 dialog, while Read and Write share the Modbus dialog
// and pick its page; a dialog that is not made yet gives an empty target with a null dialog.
Row_Target Target_Of(Main_Window_Forms& forms, Map_Lane lane, int row)
{
    if (lane == Map_Lane::Variables) {
        auto* dialog = qobject_cast<TFIEC61850_Variables*>(forms.IEC61850_Variables.Get());
        if (!dialog)
            return {};
        // The dialog pointer and row are captured by value, so the selection can still run later
        // from a queued timer.
        return {dialog, [dialog, row] { Select_Row(dialog->Variables_Grid(), IEC_Col_Name, row); }};
    }
    auto* dialog = qobject_cast<TFModbus_TCP_Master_Set_Access*>(forms.Modbus_TCP_Master_Set_Access.Get());
    if (!dialog)
        return {};
    const Modbus_Page page = lane == Map_Lane::Read ? Modbus_Page::Read : Modbus_Page::Write;
    return {dialog, [dialog, page, row] {
                dialog->Show_Page(page);
                Select_Row(dialog->Page_Grid(page), Col_IP_Address, row);
            }};
}

// With the dialog already open, the map is closed and the row is selected at once; otherwise the
// dialog runs modally and the map reads the files again once it closes.
void Go_To_Row(Main_Window_Forms& forms, TFData_Array_Map& map, Map_Lane lane, int row)
{
    Row_Target target = Target_Of(forms, lane, row);
    if (!target.dialog)
        return;
    if (target.dialog->isVisible()) {
        // Ends the map's modal run before the row is selected in the dialog behind it.
        map.accept();
        target.select();
        return;
    }
    // The dialog loads its file when shown; the row is selected after that.
    QTimer::singleShot(0, target.dialog, target.select);
    target.dialog->exec();
    map.Refresh();
}

}   // namespace

void Attach_Data_Map(Main_Window_Forms& forms, Shell_State& state, Message_Box& boxes, QWidget* parent)
{
    // forms, state and boxes are captured by reference, so they must outlive every map this maker
    // creates.
    forms.Data_Array_Map.Set_Maker([&forms, &state, &boxes, parent] {
        auto* map = new TFData_Array_Map(state, boxes, parent);
        map->Go_To_Row = [&forms, map](Map_Lane lane, int row) { Go_To_Row(forms, *map, lane, row); };
        return map;
    });
    // Defaults: the files' rows, the Read lane, and row 0, which chooses no row.
    forms.Show_Data_Array_Map = [&forms] {
        if (TFData_Array_Map* map = Map_Window(forms))
            map->Show_Map();
    };
}

void Attach_Show_In_Map(TFIEC61850_Variables& dialog, Main_Window_Forms& forms, Shell_State& state)
{
    const Text_Table& texts = state.Lang_Text;
    Grid_View* view = dialog.Variables_Grid();
    // The label is looked up on each call, so a language change shows the next time the menu
    // opens.
    view->Add_Context_Entry({"Show_In_Map", Context_Group, [&texts] { return Q(texts[Map_Text::Show_In_Map]); },
                             [&forms, &dialog](Grid_Cell cell) {
                                 if (TFData_Array_Map* map = Map_Window(forms))
                                     map->Show_Map({&dialog.Grid(), nullptr, nullptr}, Map_Lane::Variables, cell.Row);
                             },
                             {}});
}

void Attach_Show_In_Map(TFModbus_TCP_Master_Set_Access& dialog, Main_Window_Forms& forms, Shell_State& state)
{
    const Text_Table& texts = state.Lang_Text;
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write}) {
        const Map_Lane lane = page == Modbus_Page::Read ? Map_Lane::Read : Map_Lane::Write;
        dialog.Page_Grid(page)->Add_Context_Entry(
            {"Show_In_Map", Context_Group, [&texts] { return Q(texts[Map_Text::Show_In_Map]); },
             [&forms, &dialog, lane](Grid_Cell cell) {
                 if (TFData_Array_Map* map = Map_Window(forms))
                     map->Show_Map({nullptr, &dialog.Table().Read, &dialog.Table().Write}, lane, cell.Row);
             },
             {}});
    }
}
