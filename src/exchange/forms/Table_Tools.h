// The tools every table dialog gains beside what its Part places: export and
// import of its table as a CSV file, undo and redo, and find. They sit on the
// right of the title band (a small "Table" menu button and, when opened, the
// find bar below it), so no control of the dialog moves and its size stays;
// the same entries are in the grids' context menu, and Ctrl+Z, Ctrl+Shift+Z
// or Ctrl+Y, and Ctrl+F reach them from anywhere in the dialog.
//
// Import reads the whole file into copies of the grids and checks them as OK
// does; the pages the file replaces (a file of Read rules alone leaves the
// Write page) take them over only when both passed (asking first when those
// pages hold rows, naming the page when the other one stays), as one
// undoable step; the user reviews the rows and OK checks and saves as
// always. Left of the button, a status says how many rows an import brought
// in or an export wrote out, until the next showing.
#pragma once
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "exchange/Table_Exchange.h"

class QAction;
class QLabel;
class QToolButton;
class Find_Bar;
class Grid_Undo;
class Grid_View;
class Table_Dialog_Frame;

class Table_Tools : public QObject {
    Q_OBJECT
public:
    // `views`: the dialog's grids in the order of the table's pages.
    Table_Tools(Table_Dialog_Frame& dialog, Exchange_Table table, std::vector<Grid_View*> views);

    // The file dialogs, replaceable in tests; an empty result is a cancel.
    std::function<std::string(const std::string& suggested)> Choose_Export_File;
    std::function<std::string()> Choose_Import_File;

    void Export();
    void Import();
    void Open_Find();
    void Find(bool forward);
    Grid_Undo& Undo() { return *undo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tools_Status {
        int Text = -1;   // a text-table entry, -1: no status
        std::vector<std::string> Values;
    };

    QAction* Make_Action(const char* name, int text, const QList<QKeySequence>& keys, void (Table_Tools::*run)());
    void Add_Context_Entries();
    void Relabel();
    void Place();
    std::vector<Csv_Page> Live_Pages() const;
    std::string Suggested_File() const;
    bool Confirm_Replace(const Csv_Import_Report& report);
    void Show_Status(const Tools_Status& status);

    Table_Dialog_Frame& dialog_;
    Exchange_Table table_;
    std::vector<Grid_View*> views_;
    Grid_Undo* undo_;
    Find_Bar* find_bar_;
    QToolButton* Btn_Table_Tools;
    QLabel* L_Table_Status;
    Tools_Status status_;
    std::vector<std::pair<QAction*, int>> actions_;   // each with its text index
};

// Gives a table dialog its tools (they live as long as the dialog).
Table_Tools* Attach_Table_Tools(Table_Dialog_Frame& dialog, Exchange_Table table, std::vector<Grid_View*> views);
