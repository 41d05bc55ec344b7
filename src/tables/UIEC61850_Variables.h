// Set Variables Access for IEC61850 (step 3): the 50 variables the device's
// IEC 61850 server publishes, each bound to a byte of the internal data
// array, in the grid ACG; saved to IEC61850_Variables.xml when OK passes
// Controllo_dati.
#pragma once
#include "tables/IEC61850_Variables_Table.h"
#include "ui/Table_Dialog_Frame.h"

class TFIEC61850_Variables : public Table_Dialog_Frame {
    Q_OBJECT
public:
    TFIEC61850_Variables(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);

    void Set_Lang() override;
    bool Controllo_dati() override;

    Grid_Data& Grid() { return grid_; }
    // The grid view, for features that add to its context menu or select a row.
    Grid_View* Variables_Grid() const { return ACG; }
    int NByte_IN = IEC61850_NByte_IN;

protected:
    void FormShow() override;
    bool Confirm_Save() override { return Confirm_Rows_Left_Out(ACG, IEC_Col_Name); }
    bool Save_File() override;
    Grid_View* Current_Grid() override { return ACG; }

private:
    void FormCreate();

    Grid_Data grid_;
    Grid_View* ACG = nullptr;
};
