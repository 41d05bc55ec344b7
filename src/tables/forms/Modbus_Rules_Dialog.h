// Set Modbus TCP Master Access (step 4): the read and write rules of the
// device's Modbus TCP master on two pages, Modbus Read and Modbus Write, of
// 512 rows each, saved to ModbusTCPM_SetAccess.xml. The row buttons act on
// the page in front; each page keeps its own copy flag, so a row copied on
// one page cannot be pasted on the other.
#pragma once
#include "tables/ModbusTCPM_SetAccess_Table.h"
#include "ui/Table_Dialog_Frame.h"

class QTabWidget;

class Modbus_Rules_Dialog : public Table_Dialog_Frame {
    Q_OBJECT
public:
    Modbus_Rules_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);

    void Set_Lang() override;
    void Copy_Row_Clicked() override;

    Modbus_Access_Table& Table() { return table_; }
    // A page's grid view, for features that add to its context menu or
    // select a row; Show_Page brings that page to the front.
    Grid_View* Page_Grid(Modbus_Page page) const;
    void Show_Page(Modbus_Page page);
    Modbus_Page Page_In_Front() const;
    bool Do_Copy_In_Read = false;
    bool Do_Copy_In_Write = false;

protected:
    void Load_For_Showing() override;
    bool Check_Data() override;
    bool Confirm_Save() override;
    bool Save_File() override;
    Grid_View* Current_Grid() override;
    bool& Copy_Flag() override;

private:
    void Create_Widgets();
    // The grid of the page brought to the front takes the focus, on its
    // first cell when it has no current cell yet.
    void Page_Changed();

    Modbus_Access_Table table_;
    QTabWidget* Page_Tabs = nullptr;
    QWidget* Read_Page = nullptr;
    QWidget* Write_Page = nullptr;
    Grid_View* Read_Grid = nullptr;
    Grid_View* Write_Grid = nullptr;
};
