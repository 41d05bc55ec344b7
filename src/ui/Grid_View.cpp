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

namespace {

// The width `text` takes when drawn on one line, as the header lays it out.
int Line_Width(const QFontMetrics& metrics, const QString& text)
{
    return metrics.size(Qt::TextSingleLine, text).width();
}

// The width of the wider line when `text` is broken at the one space that
// makes its two lines most even; the whole text's width when it has no space.
int Widest_Of_Two_Lines(const QFontMetrics& metrics, const QString& text)
{
    int widest = Line_Width(metrics, text);
    for (qsizetype at = text.indexOf(' '); at > 0; at = text.indexOf(' ', at + 1))
        widest = std::min(widest, std::max(Line_Width(metrics, text.left(at)), Line_Width(metrics, text.mid(at + 1))));
    return widest;
}

} // namespace

// Every column starts again from its own width, so that widths do not pile
// up over several language changes, and grows where its header text in the
// form's font needs more (a longer translation). When the page would then
// be wider than the dialog gives it, the grown headers with a space break
// into two lines, those that save most first, until the page fits.
void Grid_View::Fit_Columns_To_Headers()
{
    QHeaderView* header = horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const Grid_Data& grid = model_->Grid();
    struct Break {
        int column, saving, width;
    };
    std::vector<Break> breaks;
    int total = 0;
    for (int c = 0; c < grid.Column_Count(); ++c) {
        if (isColumnHidden(c))
            continue;
        const QString text = model_->headerData(c, Qt::Horizontal).toString();
        const int one_line = Line_Width(metrics, text) + margin;
        const int width = std::max(grid.Column(c).Width, one_line);
        const int broken = std::max(grid.Column(c).Width, Widest_Of_Two_Lines(metrics, text) + margin);
        if (broken < width)
            breaks.push_back({c, width - broken, broken});
        setColumnWidth(c, width);
        total += width;
    }
    std::sort(breaks.begin(), breaks.end(), [](const Break& a, const Break& b) { return a.saving > b.saving; });
    bool two_lines = false;
    for (const Break& one : breaks) {
        if (page_width_ <= 0 || total <= Room_For_Columns())
            break;
        setColumnWidth(one.column, one.width);
        total -= one.saving;
        two_lines = true;
    }
    const Qt::Alignment centred = Qt::AlignCenter;
    header->setTextElideMode(Qt::ElideNone);
    header->setDefaultAlignment(two_lines ? centred | Qt::Alignment(Qt::TextWordWrap) : centred);
    header->setMinimumHeight(two_lines ? 2 * metrics.lineSpacing() + margin : 0);
}

// The page's width less the view's frame, its vertical scroll bar and the
// frame of a page control around it.
int Grid_View::Room_For_Columns() const
{
    constexpr int Page_Control_Frame = 8;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return page_width_ - 2 * frameWidth() - bar - Page_Control_Frame;
}

void Grid_View::ClickCell(int column, int row)
{
    if (column == 0 && model_->Grid().Is_Data_Row(row))
        selectRow(row - 1);
}

void Grid_View::DblClickCell(int column, int row)
{
    if (Auto_Size_Wanted(state_.Settings.Enable_Auto_Size, row))
        resizeColumnToContents(column);
}

bool Grid_View::KeyPress(char key)
{
    if (!jump_on_enter_)
        return false;
    Grid_Cell cell = Current_Cell();
    bool consumed = Jump_Next_Cell(state_.Settings.Enable_Jump_Field, model_->Grid(), cell, key);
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
