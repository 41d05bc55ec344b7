// The frame every table dialog shares: the title band (title_band, 69 pixels,
// L_SW_Code and L_SW_Desc), the body (one Grid_View, or a page control
// holding several) and the button band (button_band, 40 pixels) with the six
// 110 x 28 buttons at top 6 and left 16, 134, 252, 370, 488, 606: Btn_OK,
// Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow. The window
// is sizeable, 337 pixels high, in the shared background and font; it opens
// inside the screen, narrowed or lowered where the screen is smaller (the
// grid then scrolls, the bands stay in view).
//
// The buttons run the shared behaviour on the grid the dialog names as
// current: OK runs Check_Data and, when it passes, Save_File and closes
// with Accepted (asking first when filled rows lie below the end of the
// table, which the save would leave out); Cancel (and Escape, and the close box) closes with Rejected
// and writes nothing, asking first when a cell changed since the showing;
// Delete asks
// "<question text><row number>" and deletes on Yes; Insert inserts an
// enabled blank row; Copy copies and sets the grid's copy flag; Paste pastes
// with that flag. Grids with real check boxes use the check-box variants.
//
// A dialog derives from the frame, builds its grid(s) in its constructor,
// calls Set_Body, and implements Load_For_Showing (run at every showing),
// Check_Data, Save_File and Current_Grid. Set_Lang of the dialog calls
// Set_Frame_Lang and then labels its own parts.
#pragma once
#include <QDialog>
#include <filesystem>
#include <utility>
#include <vector>

#include "table_kit/Row_Operations.h"
#include "table_kit/Table_File.h"
#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"

class QPushButton;
class Grid_View;
class Message_Box;
struct Shell_State;

// Lang_Text indexes of the frame's texts. A caption of No_Text leaves the
// button's caption alone (the dialog sets a fixed text itself).
struct Frame_Texts {
    int Caption = No_Text;       // window title
    int Desc = No_Text;          // L_SW_Desc
    int Ok = No_Text, Ok_Hint = No_Text;
    int Cancel = No_Text, Cancel_Hint = No_Text;
    int Del_Row = No_Text, Del_Row_Hint = No_Text;
    int Ins_Row = No_Text, Ins_Row_Hint = No_Text;
    int Copy_Row = No_Text, Copy_Row_Hint = No_Text;
    int Paste_Row = No_Text, Paste_Row_Hint = No_Text;
    int Delete_Question = No_Text;   // "Are you sure to delete the Row number "
};

enum class Row_Kind { Plain, Check_Box };

class Table_Dialog_Frame : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    // object_name: the form's name ("FIEC61850_Variables"); client_width:
    // the dialog's width in pixels (the height is 337 for every table dialog).
    Table_Dialog_Frame(Shell_State& state, Message_Box& boxes, QWidget* parent, const char* object_name,
                       int client_width, const Frame_Texts& texts, Row_Kind rows);

    // Button handlers; virtual so that a dialog with several grids can add to
    // them (the Modbus dialog clears the other page's flag on Copy).
    virtual void Accept_Clicked();
    // Cancel, Escape and the window's close box: asks before dropping what
    // was changed since the showing; No keeps the dialog open.
    virtual void Cancel_Clicked();
    void reject() override;
    virtual void Delete_Row_Clicked();
    virtual void Insert_Row_Clicked();
    virtual void Copy_Row_Clicked();
    virtual void Paste_Row_Clicked();

    // Runs Set_Frame_Lang; a dialog overrides it to label its grid(s) too.
    void Set_Lang() override;

    // The copy flag of a dialog with one grid (Do_Copy).
    bool Do_Copy = false;

    // For tools attached to the dialog (export and import, undo, find): the
    // grid the row buttons act on, the shared state, the message boxes and
    // the title band, whose right-hand side is theirs.
    Grid_View* Grid_In_Front() { return Current_Grid(); }
    Shell_State& State() { return state_; }
    Message_Box& Boxes() { return boxes_; }
    QWidget* Title_Panel() { return title_band; }
    // A button of an attached tool at the right end of the button band,
    // right of the row buttons, which stay where they are. Added buttons keep
    // their order from left to right, follow the band's right edge when the
    // dialog is resized, and never cover a row button. The frame labels it
    // with the Lang_Text indexes `caption` and `hint` now and whenever it
    // labels itself.
    QPushButton* Add_Band_Button(const char* name, int caption, int hint);

signals:
    // A showing is about to reload the dialog's file into its grid(s).
    void Form_Showing();
    // A showing has loaded the dialog's file into its grid(s).
    void Form_Shown();
    // The frame's texts were set anew (creation, language change).
    void Relabelled();

protected:
    void showEvent(QShowEvent* event) override;
    // What every showing does: open cell editors dropped, the file loaded
    // (Load_For_Showing), the loaded contents kept to tell later changes from them.
    void Show_Contents();

    // Rebuilds the grid(s) and reloads the file (every showing).
    virtual void Load_For_Showing() = 0;
    // The dialog's check; shows one error box and returns false on a fault.
    virtual bool Check_Data() = 0;
    // Runs after the check passed, before the file is written: false keeps
    // the dialog open with nothing written. The dialogs ask about rows the
    // end-of-table rule would leave out (Confirm_Rows_Left_Out).
    virtual bool Confirm_Save() { return true; }
    // Writes the dialog's file; false (after an error box) keeps the dialog open.
    virtual bool Save_File() = 0;
    // The grid the row buttons act on (the page in front).
    virtual Grid_View* Current_Grid() = 0;
    // The copy flag of the current grid; Do_Copy unless overridden.
    virtual bool& Copy_Flag() { return Do_Copy; }

    // Places the body (grid or page control) between the two bands; its
    // grids fit their columns to the dialog's width (before Set_Lang).
    void Set_Body(QWidget* body);
    void Set_Frame_Lang();

    // Loads the dialog's file at a showing: shows the error box for a file
    // that exists but is not readable; true when the document may be read.
    bool Load_Table(pugi::xml_document& doc, const std::filesystem::path& file);
    // Saves the document; false after an error box naming the file.
    bool Save_Table(const pugi::xml_document& doc, const std::filesystem::path& file);

    Shell_State& state_;
    Message_Box& boxes_;
    Frame_Texts texts_;
    Row_Kind rows_;
    int client_width_;
    Table_File_State file_state_;

    QWidget* title_band = nullptr;
    QWidget* button_band = nullptr;
    Title_Band band_;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;

    // Writes the text of any open cell editor into its grid; every button
    // handler runs it first.
    void Commit_Edits();

    // When rows in use lie at or below the first row whose key cell is blank
    // (the save would leave them out), asks whether to save all the same,
    // naming that row, the key column and how many rows are left out; No
    // puts the user on the blank key cell and returns false. `prefix` goes
    // before the question (the page of a dialog with several grids).
    bool Confirm_Rows_Left_Out(Grid_View* grid, int key_column, const std::string& prefix = {});

    // Puts the user on a cell (after a check named it): current cell, in
    // view, with the focus.
    static void Go_To_Cell(Grid_View* grid, Grid_Cell cell);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Create_Bands(int client_width);
    void Place_Band_Buttons();
    void Label_Band_Buttons();
    struct Band_Button {
        QPushButton* Button = nullptr;
        int Caption = No_Text, Hint = No_Text;
    };
    std::vector<Band_Button> band_buttons_;
    // What every grid held at the end of the showing, and whether any grid
    // holds something else now.
    void Keep_Shown_Contents();
    bool Changed_Since_Showing() const;
    std::vector<Grid_View*> shown_grids_;
    QPushButton* Make_Button(const char* name, int left);
};
