// The undo stack over a dialog's grids and its one kind of step.
#include "ui/Grid_Undo.h"

#include <QEvent>
#include <QTabWidget>
#include <QUndoStack>

#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// One change of one grid: its rows before and after.
class Grid_Step : public QUndoCommand {
public:
    // A step holds its owner by reference and its grid by index into views_. The stack is a child
    // of the owner, so the steps end with it.
    Grid_Step(Grid_Undo& owner, std::size_t view, Grid_Change change)
        : owner_(owner), view_(view), change_(std::move(change))
    {
    }
    void undo() override { owner_.Put(view_, change_.Before); }
    // QUndoStack::push calls redo at once. done_ starts false, so that call only marks the step,
    // and later redos write After back.
    void redo() override
    {
        // Pushed after the change was made: the first redo has nothing to do.
        if (done_)
            owner_.Put(view_, change_.After);
        done_ = true;
    }

private:
    Grid_Undo& owner_;
    std::size_t view_;
    Grid_Change change_;
    bool done_ = false;
};

} // namespace

// Model rows are turned into grid rows (+1) for Rows_Changed. While quiet_ is set, changes make no
// step. Reset takes the first snapshot of every grid and empties the stack.
Grid_Undo::Grid_Undo(QWidget* dialog, std::vector<Grid_View*> views)
    : QObject(dialog), dialog_(dialog), views_(std::move(views)), histories_(views_.size()),
      stack_(new QUndoStack(this))
{
    for (std::size_t i = 0; i < views_.size(); ++i)
        connect(views_[i]->Model(), &QAbstractItemModel::dataChanged, this,
                [this, i](const QModelIndex& top_left, const QModelIndex& bottom_right) {
                    if (!quiet_)
                        Rows_Changed(i, top_left.row() + 1, bottom_right.row() + 1);
                });
    dialog_->installEventFilter(this);
    Reset();
}

// quiet_ stays set from here until Reset clears it, so the reload after a programmatic show adds
// no step.
bool Grid_Undo::eventFilter(QObject* watched, QEvent* event)
{
    // A showing reloads the grids before Reset: that is no step.
    if (watched == dialog_ && event->type() == QEvent::Show && !event->spontaneous())
        quiet_ = true;
    return QObject::eventFilter(watched, event);
}

void Grid_Undo::Reset()
{
    for (std::size_t i = 0; i < views_.size(); ++i)
        histories_[i].Reset(views_[i]->Grid());
    stack_->clear();
    quiet_ = false;
}

void Grid_Undo::Rows_Changed(std::size_t view, int first_row, int last_row)
{
    // Grid_History compares the changed rows with its snapshot. An empty optional pushes nothing.
    if (std::optional<Grid_Change> change = histories_[view].Changed(views_[view]->Grid(), first_row, last_row))
        stack_->push(new Grid_Step(*this, view, std::move(*change)));
}

void Grid_Undo::Commit_Editors()
{
    for (Grid_View* view : views_)
        view->Commit_Editor();
}

// An open edit is committed first, so it becomes its own step and the undo does not take back an
// older change.
void Grid_Undo::Undo()
{
    Commit_Editors();
    stack_->undo();
}

void Grid_Undo::Redo()
{
    Commit_Editors();
    stack_->redo();
}

void Grid_Undo::Begin_Step(const QString& text)
{
    stack_->beginMacro(text);
}

void Grid_Undo::End_Step()
{
    stack_->endMacro();
}

void Grid_Undo::Bring_To_Front(Grid_View* view)
{
    for (QTabWidget* pages : dialog_->findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(view))
                pages->setCurrentIndex(i);
}

// The open editor is dropped without committing, so it cannot overwrite the restored rows. The
// rows are written under quiet_ so no new step is pushed. The history then takes the restored
// rows, so the next comparison starts from them.
void Grid_Undo::Put(std::size_t view, const Grid_Rows& rows)
{
    Grid_View* grid_view = views_[view];
    grid_view->Discard_Editor();
    quiet_ = true;
    Put_Rows(grid_view->Grid(), rows);
    quiet_ = false;
    histories_[view].Put_Back(rows);
    Bring_To_Front(grid_view);
    const int column = grid_view->Current_Cell().Column;
    // The current column is kept unless it is the row-number column or there is no current cell
    // (both 0); then column 1 is used. The row is the first restored row.
    grid_view->Set_Current_Cell({column > 0 ? column : 1, rows.First_Row});
}
