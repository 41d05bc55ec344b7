// Data Array Map: the window that lays the read rules, the write rules and
// the IEC 61850 variables over the data array (the grid of byte cells under
// a ruler, with its legend), lists the findings grouped by kind with a
// count per kind and a filter by severity, and names the rows of a chosen
// finding, byte or row. A chosen finding or row is framed over all its
// bytes. "Go to row" (or Return) hands the chosen row to whoever opened the
// map, which opens the row's dialog with the row selected. The window is
// not modal itself: whoever shows it decides over which window it stands.
// The map reflects the files; a dialog that opens it passes its own grids,
// saved or not, for its lane. Reading the files again keeps the choice.
#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "data_map/Data_Array_Map.h"
#include "data_map/Map_Sources.h"
#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class Map_Grid;
class Message_Box;
struct Shell_State;

// Grids that stand for lanes instead of the files (null: the file's rows).
struct Map_Lane_Grids {
    const Grid_Data* Variables = nullptr;
    const Grid_Data* Read = nullptr;
    const Grid_Data* Write = nullptr;
};

// Which findings the list shows.
enum class Severity_Filter { All, Errors_And_Warnings, Errors };

class Data_Map_Window : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    Data_Map_Window(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);

    // Lays the lanes (with `open_dialog`'s grids where given) from the
    // files; `row` of `lane` (when not 0) comes chosen with its findings.
    // The window is then shown, fitted into the screen, and brought to the
    // front; it does not wait for its closing.
    void Show_Map(Map_Lane_Grids open_dialog = {}, Map_Lane lane = Map_Lane::Read, int row = 0);
    // The lanes from these grids (or the files) from now on, read anew.
    void Set_Lanes(Map_Lane_Grids open_dialog);
    // Reads the files again and redraws (after a dialog saved); the choice
    // (a byte, a finding or a row) stays where it still exists.
    void Refresh();
    void Set_Lang() override;

    // Opens the row's dialog with the row selected; set by who shows the map.
    std::function<void(Map_Lane lane, int row)> Go_To_Row;

    // The handlers, callable from tests.
    void Choose_Finding(int index);
    void Choose_Byte(int byte);
    void Choose_Row(Map_Lane lane, int row);
    void Set_Severity_Filter(Severity_Filter filter);
    void Go_To_Row_Clicked();

    const Data_Array_Map& Map() const { return map_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the user chose last, kept across a new reading of the files.
    struct Choice {
        enum class What { Nothing, Byte, Finding, Row } what = What::Nothing;
        int byte = -1;
        Map_Lane lane = Map_Lane::Read;
        int row = 0;
        Finding_Kind kind = Finding_Kind::Outside_Array;
        Bit_Range bits;

        static Choice Of_Byte(int byte)
        {
            Choice choice;
            choice.what = What::Byte;
            choice.byte = byte;
            return choice;
        }
        static Choice Of_Row(Map_Lane lane, int row, What what = What::Row)
        {
            Choice choice;
            choice.what = what;
            choice.lane = lane;
            choice.row = row;
            return choice;
        }
    };

    void Create_Widgets();
    QWidget* Make_Map_Side();
    QWidget* Make_Findings_Side();
    QWidget* Make_Legend(QWidget* parent);
    void Fill_Findings();
    void Fill_Rows(const std::vector<std::size_t>& rows, std::size_t current = 0);
    void Frame_Bytes(Bit_Range bits);
    void Scroll_To_Chosen();
    void Select_Findings(const std::vector<int>& indexes);
    QTreeWidgetItem* Finding_Item(int index) const;
    void Restore_Choice();
    void Show_Notation();
    std::string Finding_Detail(const Map_Finding& finding) const;

    Shell_State& state_;
    Message_Box& boxes_;
    Map_Sources sources_;
    Map_Lane_Grids open_dialog_;
    Data_Array_Map map_;
    std::vector<std::size_t> listed_rows_;   // footprints behind LB_Rows
    Severity_Filter filter_ = Severity_Filter::All;
    Choice choice_;
    Title_Band band_;

    QSplitter* SP_Body = nullptr;
    QScrollArea* SB_Map = nullptr;
    Map_Grid* Map_Cells = nullptr;
    QLabel* L_Legend[5] = {};
    QLabel* L_Unsaved = nullptr;
    QLabel* L_Findings = nullptr;
    QLabel* L_Filter = nullptr;
    QComboBox* CB_Severity = nullptr;
    QTreeWidget* TV_Findings = nullptr;
    QLabel* L_Summary = nullptr;
    QLabel* L_Notation = nullptr;
    QLabel* L_Rows = nullptr;
    QListWidget* LB_Rows = nullptr;
    QPushButton* Btn_Go_To_Row = nullptr;
    QPushButton* Btn_Close = nullptr;
};
