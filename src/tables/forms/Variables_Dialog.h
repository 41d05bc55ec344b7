// Set Variables Access for IEC61850 (step 3): the 50 variables the device's
// IEC 61850 server publishes, each bound to a byte of the internal data
// array, in the grid Variables_View; saved to IEC61850_Variables.xml when OK passes
// Check_Data.
#pragma once
#include "tables/IEC61850_Variables_Table.h"
#include "ui/Table_Dialog_Frame.h"

class Variables_Dialog : public Table_Dialog_Frame {
    Q_OBJECT
public:
    Variables_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);

    void Set_Lang() override;
    bool Check_Data() override;

    Grid_Data& Grid() { return grid_; }
    // The grid view, for features that add to its context menu or select a row.
    Grid_View* Variables_Grid() const { return Variables_View; }
    int NByte_IN = IEC61850_NByte_IN;

protected:
    void Load_For_Showing() override;
    bool Confirm_Save() override { return Confirm_Rows_Left_Out(Variables_View, IEC_Col_Name); }
    bool Save_File() override;
    Grid_View* Current_Grid() override { return Variables_View; }

private:
    void Create_Widgets();

    Grid_Data grid_;
    Grid_View* Variables_View = nullptr;
};
