// The export, import, undo, redo and find tools of a table dialog.
#include "exchange/forms/Table_Tools.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QUndoStack>

#include "exchange/Exchange_Texts.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Atomic_File.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "table_kit/Grid_Find.h"
#include "tables/Tables_Texts.h"
#include "ui/Find_Bar.h"
#include "ui/Grid_Undo.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"
#include "ui/Table_Dialog_Frame.h"

namespace {

constexpr int Band_Margin = 16;
constexpr int Button_Top = 8;
constexpr int Find_Top = 40;
// Place puts the status this many pixels left of the button's left edge.
constexpr int Status_Gap = 8;   // between the status and the button

QString Filters(const Text_Table& texts)
{
    // The CSV filter comes first, ahead of the all-files filter, in Qt's ";;"-separated filter
    // string.
    return Q(texts[Exchange_Text::Csv_Files]) + ";;" + Q(texts[Exchange_Text::All_Files]);
}

} // namespace

Table_Tools::Table_Tools(Table_Dialog_Frame& dialog, Exchange_Table table, std::vector<Grid_View*> views)
    : QObject(&dialog), dialog_(dialog), table_(table), views_(std::move(views)),
      undo_(new Grid_Undo(&dialog, views_)), find_bar_(new Find_Bar(dialog.Title_Panel())),
      Btn_Table_Tools(new QToolButton(dialog.Title_Panel())), L_Table_Status(new QLabel(dialog.Title_Panel()))
{
    setObjectName("Table_Tools");
    const Text_Table& texts = dialog.State().Lang_Text;
    // Each chooser opens a QFileDialog; cancelling returns an empty path, which Export and Import
    // treat as doing nothing.
    Choose_Export_File = [this, &texts](const std::string& suggested) {
        return S(QFileDialog::getSaveFileName(&dialog_, Q(texts[Exchange_Text::Export_Title]), Q(suggested), Filters(texts)));
    };
    Choose_Import_File = [this, &texts] {
        return S(QFileDialog::getOpenFileName(&dialog_, Q(texts[Exchange_Text::Import_Title]),
                                              Q(dialog_.State().Configuration.Dir.string()), Filters(texts)));
    };
    L_Table_Status->setObjectName("L_Table_Status");
    L_Table_Status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The status stays hidden until Show_Status is given a text entry.
    L_Table_Status->hide();
    Btn_Table_Tools->setObjectName("Btn_Table_Tools");
    Btn_Table_Tools->setPopupMode(QToolButton::InstantPopup);
    Btn_Table_Tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(Btn_Table_Tools);
    menu->setObjectName("Table_Tools_Menu");
    menu->addAction(Make_Action("Act_Export", Exchange_Text::Export, {}, &Table_Tools::Export));
    menu->addAction(Make_Action("Act_Import", Exchange_Text::Import, {}, &Table_Tools::Import));
    menu->addSeparator();
    // No run method is passed for undo and redo; their triggered signals are wired to Grid_Undo
    // right after.
    QAction* undo = Make_Action("Act_Undo", Exchange_Text::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, nullptr);
    QAction* redo = Make_Action("Act_Redo", Exchange_Text::Redo,
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                                nullptr);
    connect(undo, &QAction::triggered, undo_, &Grid_Undo::Undo);
    connect(redo, &QAction::triggered, undo_, &Grid_Undo::Redo);
    // canUndoChanged and canRedoChanged fire only on changes, so the starting state is set by hand
    // to match an empty stack.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(undo_->Stack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(undo_->Stack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    menu->addActions({undo, redo});
    menu->addSeparator();
    menu->addAction(Make_Action("Act_Find", Exchange_Text::Find, {QKeySequence(Qt::CTRL | Qt::Key_F)}, &Table_Tools::Open_Find));
    Btn_Table_Tools->setMenu(menu);
    connect(find_bar_, &Find_Bar::Find_Requested, this, &Table_Tools::Find);
    // A fresh showing clears the history, closes the find bar and drops the status, so nothing
    // from the previous showing survives.
    connect(&dialog, &Table_Dialog_Frame::Form_Shown, this, [this] {
        undo_->Reset();
        find_bar_->hide();
        Show_Status({});
    });
    connect(&dialog, &Table_Dialog_Frame::Relabelled, this, &Table_Tools::Relabel);
    // The filter lets a panel resize re-run Place so the right-aligned widgets follow the panel's
    // edge.
    dialog.Title_Panel()->installEventFilter(this);
    // Built after all Make_Action calls, as it copies from actions_ once; an action added later
    // would not reach the context menus.
    Add_Context_Entries();
    Relabel();
}

QAction* Table_Tools::Make_Action(const char* name, int text, const QList<QKeySequence>& keys,
                                  void (Table_Tools::*run)())
{
    // The dialog owns the action; actions_ merely points at it.
    auto* action = new QAction(&dialog_);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!keys.isEmpty())
        dialog_.addAction(action);   // the keys work wherever the focus is in the dialog
    if (run)
        connect(action, &QAction::triggered, this, run);
    // The stored text index lets Relabel and the context captions reread the caption after a
    // language change.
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
            // Export and import get group 100, undo and redo 101, find 102, so the three kinds
            // stay in separate blocks.
            entry.Group = 100 + (text == Exchange_Text::Undo || text == Exchange_Text::Redo ? 1 : text == Exchange_Text::Find ? 2 : 0);
            // The lambda reads the text table each time the menu is built, so it always shows the
            // current language.
            entry.Caption = [&texts, text = text] { return Q(texts[text]); };
            entry.Run = [action = action](Grid_Cell) { action->trigger(); };
            // Enabled mirrors the QAction, so undo in a context menu is greyed exactly when the
            // menu's undo is.
            entry.Enabled = [action = action](Grid_Cell) { return action->isEnabled(); };
            view->Add_Context_Entry(std::move(entry));
        }
}

void Table_Tools::Relabel()
{
    const Text_Table& texts = dialog_.State().Lang_Text;
    Btn_Table_Tools->setText(Q(texts[Exchange_Text::Button]));
    Btn_Table_Tools->setToolTip(Q(texts[Exchange_Text::Button_Hint]));
    for (const auto& [action, text] : actions_)
        action->setText(Q(texts[text]));
    find_bar_->Set_Texts({Q(texts[Exchange_Text::Find_Field]), Q(texts[Exchange_Text::Previous]), Q(texts[Exchange_Text::Next]),
                          Q(texts[Exchange_Text::Not_Found]), Q(texts[Exchange_Text::Close_Find])});
    Btn_Table_Tools->adjustSize();
    // Re-showing the stored status renders it in the new language and, through Place, re-lays out
    // the button whose width may have changed.
    Show_Status(status_);
}

bool Table_Tools::eventFilter(QObject* watched, QEvent* event)
{
    // The watched event is passed on, never swallowed.
    if (watched == dialog_.Title_Panel() && event->type() == QEvent::Resize)
        Place();
    return QObject::eventFilter(watched, event);
}

// Right-aligned in the title band: the button on the code's line with the
// status left of it, the find bar on the description's.
void Table_Tools::Place()
{
    const int width = dialog_.Title_Panel()->width();
    // The button must be placed before the status, because the status is positioned from the
    // button's x.
    Btn_Table_Tools->move(width - Band_Margin - Btn_Table_Tools->width(), Button_Top);
    L_Table_Status->adjustSize();
    // Matching the button's height lets the vertical centring put the status text on the button's
    // text line.
    L_Table_Status->setFixedHeight(Btn_Table_Tools->height());
    // With the button at x 504, a status 120 wide sits at 504 - 8 - 120 = 376.
    L_Table_Status->move(Btn_Table_Tools->x() - Status_Gap - L_Table_Status->width(), Button_Top);
    find_bar_->adjustSize();
    find_bar_->move(width - Band_Margin - find_bar_->width(), Find_Top);
}

std::vector<Csv_Page> Table_Tools::Live_Pages() const
{
    std::vector<Grid_Data*> grids;
    for (Grid_View* view : views_)
        grids.push_back(&view->Grid());
    // The pages reference the live grids, so they see every committed edit.
    return Exchange_Pages(table_, grids);
}

std::string Table_Tools::Suggested_File() const
{
    std::filesystem::path name = Exchange_File_Name(table_);
    // Any extension of the table's file name becomes ".csv", or ".csv" is appended; the file lands
    // in the configuration directory.
    return (dialog_.State().Configuration.Dir / name.replace_extension(".csv")).string();
}

// The status beside the button: a text-table entry with its values, shown
// in the language of the moment (none without an entry).
void Table_Tools::Show_Status(const Tools_Status& status)
{
    // The status is kept so Relabel can redraw it in another language.
    status_ = status;
    const Text_Table& texts = dialog_.State().Lang_Text;
    // Fill_Text puts the values into the entry's text; a Text below zero shows an empty, hidden
    // label.
    L_Table_Status->setText(status.Text >= 0 ? Q(Fill_Text(texts[status.Text], status.Values)) : QString());
    L_Table_Status->setVisible(status.Text >= 0);
    // The label's width changed, so Place recomputes its x to keep it beside the button.
    Place();
}

void Table_Tools::Export()
{
    // Open cell editors are committed so unfinished typing is exported too.
    for (Grid_View* view : views_)
        view->Commit_Editor();
    const std::string file = Choose_Export_File(Suggested_File());
    if (file.empty())
        return;
    // The write either fully succeeds or reports a reason; on failure no status is shown.
    if (Write_Result written = Write_File_Atomic(file, Export_Csv(Live_Pages())); !written) {
        dialog_.Boxes().Error(Not_Written_Message(file, written.reason));
        return;
    }
    // Rows are counted from fresh live pages, which match what was just written, since nothing has
    // changed in between.
    const std::string rows = std::to_string(Exported_Rows(Live_Pages()));
    // The status shows only the file's name, not its folder, and the row count, for example a file
    // name with "12".
    Show_Status({Exchange_Text::Exported, {std::filesystem::path(file).filename().string(), rows}});
}

// Asks before the rows of the pages the file replaces go: the general
// question when it replaces every page, else one naming the page it replaces
// and the page that stays. No question when those pages are empty.
bool Table_Tools::Confirm_Replace(const Csv_Import_Report& report)
{
    // Captions are used only when the table has several pages; page 0 gets the read caption, any
    // later page the write caption.
    const std::vector<Csv_Page> pages = Live_Pages();
    bool holds_rows = false, every_page = true;
    std::vector<std::string> replaced, kept;
    const Text_Table& texts = dialog_.State().Lang_Text;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string caption
            = pages.size() > 1 ? texts[p == 0 ? Tables_Text::Modbus_Read_Page : Tables_Text::Modbus_Write_Page] : std::string();
        // every_page stays true only while each page so far is replaced; one kept page turns it
        // false for good.
        every_page = every_page && report[p].Replaced;
        if (!report[p].Replaced) {
            kept.push_back(caption);
            continue;
        }
        replaced.push_back(caption);
        // Only pages the file replaces count, so rows on a page that stays never cause a question.
        holds_rows = holds_rows || Used_Row_Count(*pages[p].Grid, pages[p].Key_Column) > 0;
    }
    // Replacing nothing but empty pages needs no confirmation.
    if (!holds_rows)
        return true;
    if (every_page)
        return dialog_.Boxes().Question(texts[Exchange_Text::Replace_Rows]);
    // Reached only with a replaced page holding rows and a kept page, so both fronts exist; with
    // two pages and the first replaced, the text names the read page and then the write page.
    return dialog_.Boxes().Question(Fill_Text(texts[Exchange_Text::Replace_Page_Rows], {replaced.front(), kept.front()}));
}

// The file's rows go into copies of the grids and are checked there as OK
// checks them; only then, after the question, do the pages the file
// replaces take them over, as one undoable step.
void Table_Tools::Import()
{
    for (Grid_View* view : views_)
        view->Commit_Editor();
    const std::string file = Choose_Import_File();
    if (file.empty())
        return;
    const Text_Table& texts = dialog_.State().Lang_Text;
    Outcome<std::string> read = Read_Whole_File(file);
    if (!read) {
        dialog_.Boxes().Error(Not_Readable_Message(file, read.error().message));
        return;
    }
    const std::string& bytes = *read;
    std::vector<Grid_Data> copies;
    // The reserve keeps emplace_back from reallocating; a reallocation would leave the earlier
    // pointers in targets dangling.
    copies.reserve(views_.size());
    std::vector<Grid_Data*> targets;
    for (Grid_View* view : views_)
        targets.push_back(&copies.emplace_back(view->Grid()));
    Csv_Import_Report report;
    // Import_Checked fills the copies and the report; on a fault the live grids are untouched and
    // only the error is shown.
    if (Csv_Fault fault = Import_Checked(table_, bytes, targets, texts, report)) {
        dialog_.Boxes().Error(file + texts[Exchange_Text::Not_Imported] + Csv_Fault_Message(fault, texts));
        return;
    }
    // Declining the question leaves everything as it was; the copies are simply discarded.
    if (!Confirm_Replace(report))
        return;
    // All grid assignments up to End_Step form one undo step, so a single undo brings back every
    // replaced page.
    undo_->Begin_Step(Q(texts[Exchange_Text::Import]));
    for (std::size_t i = 0; i < views_.size(); ++i) {
        // Pages the file does not replace keep their live rows, for example a write page beside a
        // file of read rules alone.
        if (!report[i].Replaced)
            continue;
        views_[i]->Grid() = copies[i];
        // The whole grid was replaced, so a change of all its contents is announced.
        views_[i]->Grid().Notify_All_Changed();
    }
    undo_->End_Step();
    // The row count comes from the report, so it counts what the file brought in.
    const std::string rows = std::to_string(Imported_Rows(report));
    Show_Status({Exchange_Text::Imported, {std::filesystem::path(file).filename().string(), rows}});
}

void Table_Tools::Open_Find()
{
    // Place first so the bar opens anchored to the panel's present width.
    Place();
    find_bar_->Open();
}

void Table_Tools::Find(bool forward)
{
    // Searches only the grid in front; with none, the request does nothing.
    Grid_View* view = dialog_.Grid_In_Front();
    if (!view)
        return;
    // Committing makes the search see the value currently being edited.
    view->Commit_Editor();
    std::optional<Grid_Cell> found = Find_Cell(view->Grid(), S(find_bar_->Text()), view->Current_Cell(), forward);
    // The flag is refreshed on each search, so a later hit clears it.
    find_bar_->Show_Not_Found(!found);
    if (found)
        view->Set_Current_Cell(*found);
}

// The tools take the dialog as their QObject parent, so the dialog deletes them and the returned
// pointer is borrowed.
Table_Tools* Attach_Table_Tools(Table_Dialog_Frame& dialog, Exchange_Table table, std::vector<Grid_View*> views)
{
    return new Table_Tools(dialog, table, std::move(views));
}
