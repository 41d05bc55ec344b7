// Undo and redo of every change to a dialog's grids since it was shown: a
// cell edit, a check box, Delete, Insert and Paste Row, an import, each one
// step. The steps are taken from the grids themselves (every change reaches
// the views' models as changed rows; Grid_History turns that into the rows
// before and after), so the row operations and the dialogs stay as they are.
// One stack serves all grids of a dialog; undoing a step brings its grid's
// page to the front and selects its first changed row. A showing (which
// reloads the file) starts the history afresh.
#pragma once
#include <QObject>
#include <vector>

#include "table_kit/Grid_History.h"

class QUndoStack;
class Grid_View;

class Grid_Undo : public QObject {
    Q_OBJECT
public:
    // `dialog` is watched for its showings; `views` are its grids.
    Grid_Undo(QWidget* dialog, std::vector<Grid_View*> views);

    QUndoStack* Stack() const { return stack_; }

    // The grids as they are now are where undo stops (after a showing).
    void Reset();
    // Writes any open cell editor into its grid first, then one step.
    void Undo();
    void Redo();
    // The changes between the two calls are one step.
    void Begin_Step(const QString& text);
    void End_Step();

    // Puts rows of grid `view` back (the steps call it).
    void Put(std::size_t view, const Grid_Rows& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rows_Changed(std::size_t view, int first_row, int last_row);
    void Commit_Editors();
    void Bring_To_Front(Grid_View* view);

    QWidget* dialog_;
    std::vector<Grid_View*> views_;
    std::vector<Grid_History> histories_;
    QUndoStack* stack_;
    bool quiet_ = false;   // rows being put back, or a showing loading the file
};
