// The grid view every table dialog shows.
#include "ui/Grid_View.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

#include "state/Shell_State.h"
#include "ui/Grid_Delegates.h"
#include "ui/Grid_Model.h"

Grid_View::Grid_View(Shell_State& state, Grid_Data& grid, const char* object_name, QWidget* parent,
                     int data_row_height)
    : QTableView(parent), state_(state), model_(new Grid_Model(grid, state.Lang_Text, this))
{
    setObjectName(object_name);
    setModel(model_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setMinimumSectionSize(8);
    Set_Up_Columns();
    Set_Up_Rows(data_row_height);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { ClickCell(index.column(), index.row() + 1); });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { DblClickCell(index.column(), index.row() + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int column) { DblClickCell(column, 0); });
    // The view sizes a column on a double click of its divider by itself;
    // here only Enable_Auto_Size decides, as for the header cell.
    disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int column) { DblClickCell(column, 0); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &Grid_View::Show_Context_Menu);
}

Grid_Data& Grid_View::Grid()
{
    return model_->Grid();
}

void Grid_View::Set_Up_Columns()
{
    const Grid_Data& grid = model_->Grid();
    for (int c = 0; c < grid.Column_Count(); ++c) {
        const Grid_Column& column = grid.Column(c);
        if (QStyledItemDelegate* delegate = Make_Delegate(column.Editor, this))
            setItemDelegateForColumn(c, delegate);
        setColumnWidth(c, column.Width);
        setColumnHidden(c, column.Hidden);
    }
}

void Grid_View::Set_Up_Rows(int data_row_height)
{
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(data_row_height > 0 ? data_row_height : fontMetrics().height() + 6);
    if (data_row_height > 0)
        setWordWrap(true);
}

Grid_Cell Grid_View::Current_Cell() const
{
    QModelIndex index = currentIndex();
    if (!index.isValid())
        return Grid_Cell{0, 0};
    return Grid_Cell{index.column(), index.row() + 1};
}

void Grid_View::Set_Current_Cell(Grid_Cell cell)
{
    if (cell.Row < 1)
        return;
    QModelIndex index = model_->Cell_Index(cell.Column, cell.Row);
    setCurrentIndex(index);
    scrollTo(index);
}

void Grid_View::Commit_Editor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // Editors are children of the viewport; the focus may sit in a part of
    // one (the line of an editable drop-down).
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Grid_View::Discard_Editor()
{
    if (state() == QAbstractItemView::EditingState)
        reset();   // releases every editor without committing it
}

void Grid_View::Add_Context_Entry(Grid_Context_Entry entry)
{
    context_entries_.push_back(std::move(entry));
}

QMenu* Grid_View::Context_Menu(Grid_Cell cell, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName("Grid_Context_Menu");
    for (std::size_t i = 0; i < context_entries_.size(); ++i) {
        const Grid_Context_Entry& entry = context_entries_[i];
        if (i > 0 && context_entries_[i - 1].Group != entry.Group)
            menu->addSeparator();
        QAction* action = menu->addAction(entry.Caption ? entry.Caption() : QString());
        action->setObjectName(entry.Name);
        action->setEnabled(!entry.Enabled || entry.Enabled(cell));
        auto run = entry.Run;
        connect(action, &QAction::triggered, this, [run, cell] {
            if (run)
                run(cell);
        });
    }
    return menu;
}

// A right click on a data cell makes it current and offers the entries for it.
void Grid_View::Show_Context_Menu(const QPoint& position)
{
    QModelIndex index = indexAt(position);
    if (context_entries_.empty() || !index.isValid())
        return;
    Commit_Editor();
    Grid_Cell cell{index.column(), index.row() + 1};
    Set_Current_Cell(cell);
    QMenu* menu = Context_Menu(cell, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(viewport()->mapToGlobal(position));
}

void Grid_View::Texts_Changed()
{
    model_->Texts_Changed();
    Fit_Columns_To_Headers();
}

// Every column starts again from its own width, so that widths do not pile
// up over several language changes; a column whose header text in the
// form's font needs more (a longer translation) grows to show it whole.
void Grid_View::Fit_Columns_To_Headers()
{
    QHeaderView* header = horizontalHeader();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const Grid_Data& grid = model_->Grid();
    for (int c = 0; c < grid.Column_Count(); ++c) {
        if (isColumnHidden(c))
            continue;
        QString text = model_->headerData(c, Qt::Horizontal).toString();
        setColumnWidth(c, std::max(grid.Column(c).Width, header->fontMetrics().horizontalAdvance(text) + margin));
    }
}

void Grid_View::ClickCell(int column, int row)
{
    if (column == 0 && model_->Grid().Is_Data_Row(row))
        selectRow(row - 1);
}

void Grid_View::DblClickCell(int column, int row)
{
    if (Auto_Size_Wanted(state_, row))
        resizeColumnToContents(column);
}

bool Grid_View::KeyPress(char key)
{
    if (!jump_on_enter_)
        return false;
    Grid_Cell cell = Current_Cell();
    bool consumed = Jump_Next_Cell(state_, model_->Grid(), cell, key);
    if (consumed && cell != Current_Cell())
        Set_Current_Cell(cell);
    return consumed;
}

// Enter reaches the view also from an open one-line editor or drop-down
// (they leave Return to their parent); moving the current cell commits the
// editor first. A multi-line editor keeps Enter for its line breaks.
void Grid_View::keyPressEvent(QKeyEvent* event)
{
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && KeyPress(Key_Enter)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
