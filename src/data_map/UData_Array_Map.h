// Data Array Map: the window that lays the read rules, the write rules and
// the IEC 61850 variables over the data array (the grid of byte cells with
// its legend), lists the findings, and names the rows of a chosen finding or
// byte. "Go to row" hands the chosen row to whoever opened the map, which
// opens the row's dialog with the row selected. The map reflects the files;
// a dialog that opens it passes its own grids, saved or not, for its lane.
#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "data_map/Data_Array_Map.h"
#include "data_map/Map_Sources.h"
#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"

class QLabel;
class QListWidget;
class QPushButton;
class Map_Grid;
class Message_Box;
struct Shell_State;

// Grids that stand for lanes instead of the files (null: the file's rows).
struct Map_Lane_Grids {
    const Grid_Data* Variables = nullptr;
    const Grid_Data* Read = nullptr;
    const Grid_Data* Write = nullptr;
};

class TFData_Array_Map : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    TFData_Array_Map(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);

    // Reads the files, lays the lanes (with `open_dialog`'s grids where
    // given) and shows the window modally; `row` of `lane` (when not 0)
    // comes chosen, with the byte it starts in.
    int Show_Map(Map_Lane_Grids open_dialog = {}, Map_Lane lane = Map_Lane::Read, int row = 0);
    // Reads the files again and redraws (after a dialog saved).
    void Refresh();
    void Set_Lang() override;

    // Opens the row's dialog with the row selected; set by who shows the map.
    std::function<void(Map_Lane lane, int row)> Go_To_Row;

    // The handlers, callable from tests.
    void Choose_Finding(int index);
    void Choose_Byte(int byte);
    void Choose_Row(Map_Lane lane, int row);
    void Btn_Go_To_RowClick();

    const Data_Array_Map& Map() const { return map_; }

private:
    void FormCreate();
    QWidget* Make_Legend();
    void Fill_Findings();
    void Fill_Rows(const std::vector<std::size_t>& rows);

    Shell_State& state_;
    Message_Box& boxes_;
    Map_Sources sources_;
    Map_Lane_Grids open_dialog_;
    Data_Array_Map map_;
    std::vector<std::size_t> listed_rows_;   // footprints behind LB_Rows
    Title_Band band_;

    Map_Grid* Map_Cells = nullptr;
    QLabel* L_Legend[5] = {};
    QLabel* L_Unsaved = nullptr;
    QLabel* L_Findings = nullptr;
    QListWidget* LB_Findings = nullptr;
    QLabel* L_Summary = nullptr;
    QLabel* L_Rows = nullptr;
    QListWidget* LB_Rows = nullptr;
    QPushButton* Btn_Go_To_Row = nullptr;
    QPushButton* Btn_Close = nullptr;
};
