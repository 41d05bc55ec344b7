// The export, import, undo, redo and find tools of a table dialog.
#include "exchange/UTable_Tools.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QToolButton>
#include <QUndoStack>

#include "localisation/Lang_Text.h"
#include "platform/Atomic_File.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "table_kit/Grid_Find.h"
#include "ui/Find_Bar.h"
#include "ui/Grid_Undo.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"
#include "ui/Table_Dialog_Frame.h"

namespace {

// Lang_Text entries of the tools.
constexpr int Text_Button = 2100, Text_Button_Hint = 2101;
constexpr int Text_Export = 2102, Text_Import = 2103, Text_Undo = 2104, Text_Redo = 2105, Text_Find = 2106;
constexpr int Text_Export_Title = 2107, Text_Import_Title = 2108, Text_Csv_Files = 2109, Text_All_Files = 2110;
constexpr int Text_Replace_Rows = 2111;
constexpr int Text_Find_Field = 2112, Text_Previous = 2113, Text_Next = 2114, Text_Not_Found = 2115;
constexpr int Text_Close_Find = 2116, Text_Not_Imported = 2117;

constexpr int Band_Margin = 16;
constexpr int Button_Top = 8;
constexpr int Find_Top = 40;

// Qt's file dialogs split a filter string at ";;", so the CSV filter comes first and the catch-all
// second.
QString Filters(const Text_Table& texts)
{
    return Q(texts[Text_Csv_Files]) + ";;" + Q(texts[Text_All_Files]);
}

} // namespace

Table_Tools::Table_Tools(Table_Dialog_Frame& dialog, Exchange_Table table, std::vector<Grid_View*> views)
    : QObject(&dialog), dialog_(dialog), table_(table), views_(std::move(views)),
      undo_(new Grid_Undo(&dialog, views_)), find_bar_(new Find_Bar(dialog.Title_Panel())),
      Btn_Table_Tools(new QToolButton(dialog.Title_Panel()))
{
    setObjectName("Table_Tools");
    const Text_Table& texts = dialog.State().Lang_Text;
    // Both choosers open real QFileDialog windows and return the path converted by S; a cancelled
    // dialog gives an empty path, which Export and Import take as doing nothing.
    Choose_Export_File = [this, &texts](const std::string& suggested) {
        return S(QFileDialog::getSaveFileName(&dialog_, Q(texts[Text_Export_Title]), Q(suggested), Filters(texts)));
    };
    Choose_Import_File = [this, &texts] {
        return S(QFileDialog::getOpenFileName(&dialog_, Q(texts[Text_Import_Title]),
                                              Q(dialog_.State().Active_Conf_Dir.string()), Filters(texts)));
    };
    Btn_Table_Tools->setObjectName("Btn_Table_Tools");
    Btn_Table_Tools->setPopupMode(QToolButton::InstantPopup);
    Btn_Table_Tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(Btn_Table_Tools);
    menu->setObjectName("Table_Tools_Menu");
    menu->addAction(Make_Action("Act_Export", Text_Export, {}, &Table_Tools::Export));
    menu->addAction(Make_Action("Act_Import", Text_Import, {}, &Table_Tools::Import));
    menu->addSeparator();
    // Undo and redo get no run method here because their triggers go straight to Grid_Undo in the
    // connects below.
    QAction* undo = Make_Action("Act_Undo", Text_Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, nullptr);
    QAction* redo = Make_Action("Act_Redo", Text_Redo,
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                                nullptr);
    connect(undo, &QAction::triggered, undo_, &Grid_Undo::Undo);
    connect(redo, &QAction::triggered, undo_, &Grid_Undo::Redo);
    // The stack signals only when its ability changes, so both actions start disabled to match an
    // empty history until the first edit turns them on.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(undo_->Stack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(undo_->Stack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    menu->addActions({undo, redo});
    menu->addSeparator();
    menu->addAction(Make_Action("Act_Find", Text_Find, {QKeySequence(Qt::CTRL | Qt::Key_F)}, &Table_Tools::Open_Find));
    Btn_Table_Tools->setMenu(menu);
    connect(find_bar_, &Find_Bar::Find_Requested, this, &Table_Tools::Find);
    // Each showing of the form starts with an empty history, so undo cannot reach back into edits
    // from an earlier showing, and with the find bar closed.
    connect(&dialog, &Table_Dialog_Frame::Form_Shown, this, [this] {
        undo_->Reset();
        find_bar_->hide();
    });
    connect(&dialog, &Table_Dialog_Frame::Relabelled, this, &Table_Tools::Relabel);
    // Watching the title panel lets eventFilter re-run Place whenever the panel is resized,
    // keeping the button anchored to its right edge.
    dialog.Title_Panel()->installEventFilter(this);
    // Must follow every Make_Action call, because the context entries are built from actions_ as
    // it stands at this point.
    Add_Context_Entries();
    Relabel();
}

QAction* Table_Tools::Make_Action(const char* name, int text, const QList<QKeySequence>& keys,
                                  void (Table_Tools::*run)())
{
    // Parented to the dialog, so the dialog deletes it; the pair stored in actions_ only borrows
    // it.
    auto* action = new QAction(&dialog_);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // An action must belong to a widget for its shortcut to fire; actions without keys are reached
    // only through the menus.
    if (!keys.isEmpty())
        dialog_.addAction(action);   // the keys work wherever the focus is in the dialog
    if (run)
        connect(action, &QAction::triggered, this, run);
    // The text index is kept beside the action so Relabel and the context entries can fetch the
    // caption in the current language.
    actions_.emplace_back(action, text);
    return action;
}

// The grids' context menus offer the same entries, after any others.
void Table_Tools::Add_Context_Entries()
{
    const Text_Table& texts = dialog_.State().Lang_Text;
    for (Grid_View* view : views_)
        for (const auto& [action, text] : actions_) {
            Grid_Context_Entry entry;
            entry.Name = action->objectName();
            // Export and import fall in group 100, undo and redo in 101, find in 102, so each kind
            // forms its own block in the grid's menu.
            entry.Group = 100 + (text == Text_Undo || text == Text_Redo ? 1 : text == Text_Find ? 2 : 0);
            // The caption is looked up on each call, so a change of language shows in the next
            // context menu without rebuilding the entries.
            entry.Caption = [&texts, text = text] { return Q(texts[text]); };
            // Running and enabling both go through the QAction, so a context entry is greyed
            // exactly when the menu entry is, for example undo on an empty history.
            entry.Run = [action = action](Grid_Cell) { action->trigger(); };
            entry.Enabled = [action = action](Grid_Cell) { return action->isEnabled(); };
            view->Add_Context_Entry(std::move(entry));
        }
}

void Table_Tools::Relabel()
{
    const Text_Table& texts = dialog_.State().Lang_Text;
    Btn_Table_Tools->setText(Q(texts[Text_Button]));
    Btn_Table_Tools->setToolTip(Q(texts[Text_Button_Hint]));
    for (const auto& [action, text] : actions_)
        action->setText(Q(texts[text]));
    find_bar_->Set_Texts({Q(texts[Text_Find_Field]), Q(texts[Text_Previous]), Q(texts[Text_Next]),
                          Q(texts[Text_Not_Found]), Q(texts[Text_Close_Find])});
    // The button is resized to its new text before Place, because Place positions it from its
    // width; a longer caption moves its left edge further left.
    Btn_Table_Tools->adjustSize();
    Place();
}

bool Table_Tools::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched, never consumed, so the panel still handles its own resize.
    if (watched == dialog_.Title_Panel() && event->type() == QEvent::Resize)
        Place();
    return QObject::eventFilter(watched, event);
}

// Right-aligned in the title band: the button on the code's line, the find
// bar on the description's.
void Table_Tools::Place()
{
    const int width = dialog_.Title_Panel()->width();
    // For a panel 600 wide and a button 80 wide, the button's left edge lands at 600 - 16 - 80 =
    // 504.
    Btn_Table_Tools->move(width - Band_Margin - Btn_Table_Tools->width(), Button_Top);
    find_bar_->adjustSize();
    find_bar_->move(width - Band_Margin - find_bar_->width(), Find_Top);
}

// The pages point into the live grids, not copies, so whatever is written reflects the grids as
// they are now.
std::vector<Csv_Page> Table_Tools::Live_Pages() const
{
    std::vector<Grid_Data*> grids;
    for (Grid_View* view : views_)
        grids.push_back(&view->Grid());
    return Exchange_Pages(table_, grids);
}

std::string Table_Tools::Suggested_File() const
{
    // replace_extension swaps any extension for ".csv" or adds it when there is none; the result
    // sits in the active configuration directory.
    std::filesystem::path name = Exchange_File_Name(table_);
    return (dialog_.State().Active_Conf_Dir / name.replace_extension(".csv")).string();
}

void Table_Tools::Export()
{
    // Pending cell edits are committed first so a value still being typed is part of the export.
    for (Grid_View* view : views_)
        view->Commit_Editor();
    const std::string file = Choose_Export_File(Suggested_File());
    if (file.empty())
        return;
    // The file is replaced in a single write step; on failure only an error box appears and the
    // grids are untouched.
    if (Write_Result written = Write_File_Atomic(file, Export_Csv(Live_Pages())); !written)
        dialog_.Boxes().Error(Not_Written_Message(file, written.reason));
}

void Table_Tools::Import()
{
    for (Grid_View* view : views_)
        view->Commit_Editor();
    const std::string file = Choose_Import_File();
    if (file.empty())
        return;
    const Text_Table& texts = dialog_.State().Lang_Text;
    std::string bytes, reason;
    if (!Read_Whole_File(file, bytes, reason)) {
        dialog_.Boxes().Error(Not_Readable_Message(file, reason));
        return;
    }
    // The reserve is required: emplace_back must never reallocate, or the pointers already stored
    // in targets would dangle.
    std::vector<Grid_Data> copies;
    copies.reserve(views_.size());
    std::vector<Grid_Data*> targets;
    for (Grid_View* view : views_)
        targets.push_back(&copies.emplace_back(view->Grid()));
    // The CSV is parsed into the copies only, so any fault leaves every live grid exactly as it
    // was.
    if (Csv_Fault fault = Import_Csv(bytes, Exchange_Pages(table_, targets))) {
        dialog_.Boxes().Error(file + texts[Text_Not_Imported] + Csv_Fault_Message(fault, texts));
        return;
    }
    // Any live page with a used row, keyed by its key column, is enough to ask before replacing.
    bool holds_rows = false;
    for (const Csv_Page& page : Live_Pages())
        holds_rows = holds_rows || Used_Row_Count(*page.Grid, page.Key_Column) > 0;
    if (holds_rows && !dialog_.Boxes().Question(texts[Text_Replace_Rows]))
        return;
    // Every grid assignment between Begin_Step and End_Step becomes one undo step, so a single
    // undo restores all pages.
    undo_->Begin_Step(Q(texts[Text_Import]));
    for (std::size_t i = 0; i < views_.size(); ++i) {
        views_[i]->Grid() = copies[i];
        // The grid is assigned as a whole, so each one announces a change of all its contents
        // afterwards.
        views_[i]->Grid().Notify_All_Changed();
    }
    undo_->End_Step();
}

void Table_Tools::Open_Find()
{
    // Place runs first so the find bar opens at the panel's current right edge with its current
    // size.
    Place();
    find_bar_->Open();
}

void Table_Tools::Find(bool forward)
{
    // Find works on the grid in front only; with no grid in front the request is ignored.
    Grid_View* view = dialog_.Grid_In_Front();
    if (!view)
        return;
    // The editor is committed so the cell being edited is searched with its new value.
    view->Commit_Editor();
    std::optional<Grid_Cell> found = Find_Cell(view->Grid(), S(find_bar_->Text()), view->Current_Cell(), forward);
    // The not-found flag is set on every search, so a later hit clears it again.
    find_bar_->Show_Not_Found(!found);
    if (found)
        view->Set_Current_Cell(*found);
}

Table_Tools* Attach_Table_Tools(Table_Dialog_Frame& dialog, Exchange_Table table, std::vector<Grid_View*> views)
{
    // The object is parented to the dialog through QObject, so the dialog owns it and the caller
    // must not delete it.
    return new Table_Tools(dialog, table, std::move(views));
}
