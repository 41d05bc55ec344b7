// The table grid of a dialog: a QTableView over a Grid_Model with one
// delegate per column's editor kind, the column widths, colours and hidden
// columns of the column table, the row numbers in column 0, header hints,
// and the behaviour every table dialog shares: a click on a row number
// selects the whole row (ClickCell), a double click on a header cell or on
// its divider sizes the column when Enable_Auto_Size is on (DblClickCell),
// and Enter moves to the next cell when Enable_Jump_Field is on (KeyPress).
// The view's objectName is the grid's system name ("ACG", "ASG", ...).
//
// The grid's context menu is open to every feature that acts on a row: each
// adds its entries with Add_Context_Entry, and the menu lists them in the
// order added, a separator between groups.
#pragma once
#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

#include "table_kit/Row_Operations.h"

class Grid_Model;
class QMenu;
struct Shell_State;

// One entry of a grid's context menu. Its caption is read each time the menu
// opens, so a language change needs nothing more. `Run` gets the cell the
// menu was opened on (already the current cell); `Enabled`, when set, may
// grey the entry out for that cell.
struct Grid_Context_Entry {
    QString Name;                              // the action's objectName
    int Group = 0;                             // a separator between groups
    std::function<QString()> Caption;
    std::function<void(Grid_Cell cell)> Run;
    std::function<bool(Grid_Cell cell)> Enabled;
};

class Grid_View : public QTableView {
    Q_OBJECT
public:
    // The view builds its model over `grid`; grid and state outlive it.
    // data_row_height: pixels per data row, 0 for the style's default.
    Grid_View(Shell_State& state, Grid_Data& grid, const char* object_name, QWidget* parent = nullptr,
              int data_row_height = 0);

    Grid_Data& Grid();
    Grid_Model* Model() const { return model_; }

    // The current cell as (real column, grid row); row 0 when there is none.
    Grid_Cell Current_Cell() const;
    void Set_Current_Cell(Grid_Cell cell);
    // The current grid row, 0 when there is none.
    int Current_Row() const { return Current_Cell().Row; }

    // Enter moves to the next cell (when Enable_Jump_Field is on). On by
    // default; a grid that keeps the view's own Enter turns it off.
    void Set_Jump_On_Enter(bool on) { jump_on_enter_ = on; }

    // Writes the text of an open cell editor into the grid and closes the
    // editor (the dialog's buttons call it first, so that nothing typed is
    // lost and no editor outlives a row operation).
    void Commit_Editor();

    // Closes an open cell editor without writing it (a showing starts from
    // the file, so an editor left open when the dialog was closed is dropped).
    void Discard_Editor();

    void Add_Context_Entry(Grid_Context_Entry entry);
    // The context menu for a cell (what a right click on it shows), owned by
    // `parent`; empty when no feature added an entry.
    QMenu* Context_Menu(Grid_Cell cell, QWidget* parent);

    // After a language change: headers and hints are read anew, and every
    // column is set back to its width, widened where its header needs more
    // (broken into two lines at a space where the page would otherwise be
    // wider than its dialog gives it).
    void Texts_Changed();
    // The width the dialog gives the grid at the dialog's own size; 0 (the
    // default) for no limit.
    void Set_Page_Width(int pixels) { page_width_ = pixels; }

    // The handlers, callable from tests.
    void ClickCell(int column, int row);
    void DblClickCell(int column, int row);
    // Returns true when the key was consumed.
    bool KeyPress(char key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Set_Up_Columns();
    void Set_Up_Rows(int data_row_height);
    void Show_Context_Menu(const QPoint& position);
    void Fit_Columns_To_Headers();
    int Room_For_Columns() const;

    Shell_State& state_;
    Grid_Model* model_ = nullptr;
    bool jump_on_enter_ = true;
    int page_width_ = 0;
    std::vector<Grid_Context_Entry> context_entries_;
};
