// The Data Array Map window: binds the map's grid, legend and lists to the
// core map and hands "Go to row" to its opener.
#include "data_map/forms/Data_Map_Window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "data_map/Map_Footprints.h"
#include "data_map/Map_Gaps.h"
#include "data_map/Map_Text.h"
#include "data_map/forms/Map_Grid.h"
#include "localisation/Text_Fill.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"
#include "ui/Screen_Fit.h"
#include "ui/Wrapping_Delegate.h"

namespace {

// The order matters: the kind at position i takes text Window_Kind_First + i, and any kind not
// listed takes Window_Other_Kind.
constexpr Finding_Kind Named_Kinds[] = {Finding_Kind::Outside_Array, Finding_Kind::Read_Overlap,
                                        Finding_Kind::Variable_Overlap, Finding_Kind::Not_Connected,
                                        Finding_Kind::Partly_Covered, Finding_Kind::Unused_Rule};
constexpr int Window_Width = 1300, Window_Height = 720;
constexpr int Findings_Width = 420;        // the findings side's share at the first width
// A kind is expanded only when it shows 20 findings or fewer, so a kind with 21 starts folded.
constexpr int Large_Group = 20;            // a kind with more findings comes folded
// The selection handler skips lines whose value is below 0, so clicking a kind's line chooses
// nothing.
constexpr int Finding_Role = Qt::UserRole; // a finding's index; -1 on a kind's line

// A framed swatch draws only a coloured border, matching the grid's unconnected mark; an unframed
// one is filled.
QLabel* Swatch(QWidget* parent, const QColor& colour, bool frame)
{
    auto* swatch = new QLabel(parent);
    swatch->setFixedSize(14, 12);
    swatch->setStyleSheet(frame ? QString("border: 2px solid %1;").arg(colour.name())
                                : QString("background: %1;").arg(colour.name()));
    return swatch;
}

// Any severity that is neither Error nor Warning is drawn in grey.
QColor Severity_Colour(Severity severity)
{
    return severity == Severity::Error     ? QColor(190, 0, 0)
           : severity == Severity::Warning ? QColor(170, 90, 0)
                                           : QColor(90, 90, 90);
}

std::string Kind_Name(Finding_Kind kind, const Text_Table& texts)
{
    const auto* named = std::find(std::begin(Named_Kinds), std::end(Named_Kinds), kind);
    return named == std::end(Named_Kinds) ? texts[Data_Map_Text::Window_Other_Kind]
                                          : texts[Data_Map_Text::Window_Kind_First + int(named - std::begin(Named_Kinds))];
}

// Errors pass every filter; warnings pass All and Errors_And_Warnings; any other severity passes
// only All.
bool Shown_By(Severity_Filter filter, Severity severity)
{
    return filter == Severity_Filter::All || severity == Severity::Error
           || (filter == Severity_Filter::Errors_And_Warnings && severity == Severity::Warning);
}

// A range that the words give as "bits 20.4-21.3", byte.bit.
bool In_Byte_Dot_Bit(Bit_Range bits)
{
    // True only for a range that spans two or more bytes and does not start at bit 0 of its first
    // byte or does not end at bit 7 of its last. Bits 164..171 (20.4-21.3) qualify; bits 160..175
    // are whole bytes 20-21 and single-byte ranges never qualify.
    return !bits.Empty() && Byte_Of_Bit(bits.First) != Byte_Of_Bit(bits.Last)
           && (bits.First - Byte_Of_Bit(bits.First) * 8 != 0 || bits.Last - Byte_Of_Bit(bits.Last) * 8 != 7);
}

QLabel* Wrapping_Label(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}   // namespace

Data_Map_Window::Data_Map_Window(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes)
{
    Create_Widgets();
}

void Data_Map_Window::Create_Widgets()
{
    setObjectName("FData_Array_Map");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    band_ = Make_Title_Band(this, Q(state_.SW_Code));
    SP_Body = new QSplitter(Qt::Horizontal, this);
    SP_Body->setObjectName("SP_Body");
    // Neither side can be dragged down to nothing.
    SP_Body->setChildrenCollapsible(false);
    SP_Body->addWidget(Make_Map_Side());
    SP_Body->addWidget(Make_Findings_Side());
    // Index 1 is the findings side, so width gained by the window goes there.
    SP_Body->setStretchFactor(1, 1);

    Btn_Go_To_Row = new QPushButton(this);
    Btn_Go_To_Row->setObjectName("Btn_Go_To_Row");
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName("Btn_Close");
    // Return, wherever the focus is but on Close, goes to the chosen row.
    Btn_Close->setAutoDefault(false);
    Btn_Go_To_Row->setDefault(true);
    connect(Btn_Go_To_Row, &QPushButton::clicked, this, &Data_Map_Window::Go_To_Row_Clicked);
    // Close rejects, so a modal run of the map returns Rejected.
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Go_To_Row);
    buttons->addWidget(Btn_Close);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(16, 72, 16, 10);
    form->addWidget(SP_Body, 1);
    form->addLayout(buttons);
    resize(Window_Width, Window_Height);
    SP_Body->setSizes({Window_Width - Findings_Width, Findings_Width});
    // Tab moves from the grid straight to the severity box, past the scroll area.
    setTabOrder(Map_Cells, CB_Severity);
    // Set_Lang also fills the findings and restores the choice, so it can run only once every
    // widget exists.
    Set_Lang();
}

// The grid, its legend and the unsaved lane's note, scrolling together
// when the window is smaller than they are.
QWidget* Data_Map_Window::Make_Map_Side()
{
    SB_Map = new QScrollArea(this);
    SB_Map->setObjectName("SB_Map");
    // The inner widget follows the viewport's size, and the scroll bars appear only when the grid
    // and legend need more room.
    SB_Map->setWidgetResizable(true);
    SB_Map->setFrameShape(QFrame::NoFrame);
    auto* inside = new QWidget(SB_Map);
    inside->setObjectName("P_Map");
    inside->setAutoFillBackground(false);
    Map_Cells = new Map_Grid(state_.Lang_Text, inside);
    // A click on a cell chooses that byte, as if it were picked in the window.
    Map_Cells->On_Choose = [this](int byte) { Choose_Byte(byte); };
    L_Unsaved = Wrapping_Label(inside, "L_Unsaved");
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 8, 0);
    column->addWidget(Map_Cells);
    column->addWidget(Make_Legend(inside));
    column->addWidget(L_Unsaved);
    column->addStretch();
    SB_Map->setWidget(inside);
    // Neither the inner widget nor the viewport fills its background, so the dialog's own
    // background shows behind the grid.
    SB_Map->viewport()->setAutoFillBackground(false);
    SB_Map->setMinimumWidth(200);
    SB_Map->setFocusPolicy(Qt::NoFocus);   // Tab goes to the grid itself
    return SB_Map;
}

QWidget* Data_Map_Window::Make_Findings_Side()
{
    auto* side = new QWidget(this);
    L_Findings = new QLabel(side);
    L_Filter = new QLabel(side);
    CB_Severity = new QComboBox(side);
    CB_Severity->setObjectName("CB_Severity");
    L_Filter->setBuddy(CB_Severity);
    // activated fires only on a user's choice, not on setCurrentIndex, and the item index is cast
    // straight to Severity_Filter, so the items must follow the enum's order.
    connect(CB_Severity, &QComboBox::activated, this,
            [this](int index) { Set_Severity_Filter(static_cast<Severity_Filter>(index)); });
    auto* head = new QHBoxLayout;
    head->addWidget(L_Findings, 1);
    head->addWidget(L_Filter);
    head->addWidget(CB_Severity);

    TV_Findings = new QTreeWidget(side);
    TV_Findings->setObjectName("TV_Findings");
    TV_Findings->setHeaderHidden(true);
    TV_Findings->setColumnCount(1);
    TV_Findings->setUniformRowHeights(false);
    // Rows grow with wrapped text because uniform row heights are off.
    Wrapping_Delegate::Install(TV_Findings);
    TV_Findings->header()->setStretchLastSection(true);
    TV_Findings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A choice, not the current line alone: a list that takes the focus
    // makes its first line current without the user choosing it.
    connect(TV_Findings, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = TV_Findings->selectedItems();
        // Only a single selected finding line chooses, so a multiple selection made by
        // Select_Findings does not trigger a choice.
        if (selected.size() == 1 && selected.front()->data(0, Finding_Role).toInt() >= 0)
            Choose_Finding(selected.front()->data(0, Finding_Role).toInt());
    });
    L_Summary = Wrapping_Label(side, "L_Summary");
    L_Notation = Wrapping_Label(side, "L_Notation");
    L_Rows = Wrapping_Label(side, "L_Rows");
    LB_Rows = new QListWidget(side);
    LB_Rows->setObjectName("LB_Rows");
    LB_Rows->setMaximumHeight(130);
    LB_Rows->setMinimumHeight(60);
    connect(LB_Rows, &QListWidget::itemDoubleClicked, this, [this] { Go_To_Row_Clicked(); });
    connect(LB_Rows, &QListWidget::currentRowChanged, this,
            [this](int row) { Btn_Go_To_Row->setEnabled(row >= 0 && row < static_cast<int>(listed_rows_.size())); });

    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(8, 0, 0, 0);
    column->addLayout(head);
    column->addWidget(TV_Findings, 1);
    for (QWidget* widget : std::initializer_list<QWidget*>{L_Summary, L_Notation, L_Rows, LB_Rows})
        column->addWidget(widget);
    side->setMinimumWidth(220);
    return side;
}

QWidget* Data_Map_Window::Make_Legend(QWidget* parent)
{
    auto* legend = new QWidget(parent);
    legend->setObjectName("P_Legend");
    auto* row = new QHBoxLayout(legend);
    // The legend is indented by the grid's left margin, so the swatches line up under the cells
    // rather than under the line numbers.
    row->setContentsMargins(Map_Grid::Margin_Left, 4, 0, 0);
    // These five colours pair by index with the five legend texts in Set_Lang; index 4 is the
    // unconnected mark and is drawn as a frame.
    const QColor colours[5] = {Map_Colour::Read, Map_Colour::Write, Map_Colour::Variables, Map_Colour::Overlap,
                               Map_Colour::Unconnected};
    for (int i = 0; i < 5; ++i) {
        row->addWidget(Swatch(legend, colours[i], i == 4));
        L_Legend[i] = new QLabel(legend);
        row->addWidget(L_Legend[i]);
        row->addSpacing(12);
    }
    row->addStretch();
    return legend;
}

void Data_Map_Window::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Data_Map_Text::Caption]));
    band_.L_SW_Desc->setText(Q(texts[Data_Map_Text::Caption]));
    band_.L_SW_Desc->adjustSize();
    const Text_Index legend[5] = {Data_Map_Text::Lane_Read, Data_Map_Text::Lane_Write, Data_Map_Text::Lane_Variables,
                           Data_Map_Text::Legend_Overlap, Data_Map_Text::Legend_Unconnected};
    for (int i = 0; i < 5; ++i)
        L_Legend[i]->setText(Q(texts[legend[i]]));
    L_Findings->setText(Q(texts[Data_Map_Text::Findings]));
    L_Filter->setText(Q(texts[Data_Map_Text::Window_Show]));
    // The items are rebuilt in the current language, and the current filter is selected again
    // since clear drops it.
    CB_Severity->clear();
    for (int i = 0; i < 3; ++i)
        CB_Severity->addItem(Q(texts[Data_Map_Text::Window_Filter_First + i]));
    CB_Severity->setCurrentIndex(static_cast<int>(filter_));
    Btn_Go_To_Row->setText(Q(texts[Data_Map_Text::Go_To_Row]));
    Btn_Go_To_Row->setToolTip(Q(texts[Data_Map_Text::Go_To_Row_Hint]));
    Btn_Close->setText(Q(texts[Data_Map_Text::Close]));
    // The findings are rebuilt in the new language, which drops the selection, so the choice is
    // restored after.
    Fill_Findings();
    Restore_Choice();
}

void Data_Map_Window::Show_Map(Map_Lane_Grids open_dialog, Map_Lane lane, int row)
{
    // The map is rebuilt first, so Choose_Row looks up the row in the new footprints; a row of 0
    // leaves the choice that Refresh restored.
    Set_Lanes(open_dialog);
    if (row > 0)
        Choose_Row(lane, row);
    if (!isVisible()) {
        // WA_Moved is unset until the window has been placed, and only then are the splitter sizes
        // reset to the fitted width.
        const bool first_showing = !testAttribute(Qt::WA_Moved);
        Fit_Into_Available_Screen(*this);
        // On a small screen the map scrolls; the findings keep their width.
        if (first_showing)
            SP_Body->setSizes({width() - Findings_Width, Findings_Width});
    }
    // This also runs for a window that is already open, bringing it to the front.
    show();
    raise();
    activateWindow();
}

void Data_Map_Window::Set_Lanes(Map_Lane_Grids open_dialog)
{
    // Only the pointers are kept and Refresh dereferences them on every call, so the grids they
    // point to must outlive their use here.
    open_dialog_ = open_dialog;
    Refresh();
}

void Data_Map_Window::Refresh()
{
    // Each problem gets its own error box, and the map is then built from whatever the sources
    // hold.
    for (const std::string& problem : Load_Map_Sources(state_.Configuration.Files, sources_))
        boxes_.Error(problem);
    // For each lane, the dialog's grid is used where one is given and the file's rows otherwise.
    map_ = Build_Data_Array_Map(Map_Footprints(open_dialog_.Variables ? *open_dialog_.Variables : sources_.Variables,
                                               open_dialog_.Read ? *open_dialog_.Read : sources_.Rules.Read,
                                               open_dialog_.Write ? *open_dialog_.Write : sources_.Rules.Write));
    // The grid keeps a pointer to the member map, which is reassigned in place, so the pointer
    // stays valid.
    Map_Cells->Set_Map(&map_);
    Fill_Findings();
    Restore_Choice();
}

// One line per kind present, in the order of the findings (errors first),
// naming its severity and how many there are, over the findings of that
// kind the filter lets through.
void Data_Map_Window::Fill_Findings()
{
    const Text_Table& texts = state_.Lang_Text;
    // Blocked so that clearing and refilling the tree does not run the selection handler and
    // choose a finding.
    const QSignalBlocker quiet(TV_Findings);
    TV_Findings->clear();
    std::vector<std::pair<Finding_Kind, QTreeWidgetItem*>> kinds;
    int hidden = 0;
    for (std::size_t i = 0; i < map_.Findings.size(); ++i) {
        const Map_Finding& finding = map_.Findings[i];
        const Severity severity = Severity_Of(finding.Kind);
        if (!Shown_By(filter_, severity)) {
            ++hidden;
            continue;
        }
        // Kinds get their lines in order of their first shown finding, and a linear search is used
        // because kinds are few.
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == finding.Kind; });
        if (kind == kinds.end()) {
            auto* group = new QTreeWidgetItem(TV_Findings);
            group->setData(0, Finding_Role, -1);
            group->setForeground(0, Severity_Colour(severity));
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setFlags(Qt::ItemIsEnabled);
            kind = kinds.insert(kinds.end(), {finding.Kind, group});
        }
        auto* item = new QTreeWidgetItem(kind->second, {Q(Finding_Detail(finding))});
        // The value stored is the finding's index in map_.Findings, not its place in the tree, so
        // hidden findings do not shift the others.
        item->setData(0, Finding_Role, static_cast<int>(i));
        item->setToolTip(0, item->text(0));
    }
    for (auto& [kind, group] : kinds) {
        // The count is the kind's shown findings only, not those the filter hides.
        group->setText(0, Q(Severity_Text(Severity_Of(kind), texts) + ": " + Kind_Name(kind, texts) + " ("
                            + std::to_string(group->childCount()) + ")"));
        group->setExpanded(group->childCount() <= Large_Group);
    }
    // The "no findings" line appears only when the map has none; when all are filtered out the
    // tree stays empty and the summary tells how many are hidden.
    if (map_.Findings.empty())
        new QTreeWidgetItem(TV_Findings, {Q(texts[Data_Map_Text::No_Findings])});
    // The summary counts the whole map, whatever the filter.
    std::string summary = Summary_Text(map_.Counts(), texts);
    if (hidden > 0)
        summary += "  " + Fill_Text(texts[Data_Map_Text::Window_Hidden], {std::to_string(hidden)});
    L_Summary->setText(Q(summary));
    // Only the Variables and Read grids are checked, and the note names Variables when that grid
    // is given, Read otherwise.
    const bool dialog_lane = open_dialog_.Variables || open_dialog_.Read;
    const Map_Lane lane = open_dialog_.Variables ? Map_Lane::Variables : Map_Lane::Read;
    L_Unsaved->setText(dialog_lane ? Q(Fill_Text(texts[Data_Map_Text::Unsaved_Lane], {Lane_Text(lane, texts)})) : QString());
    L_Rows->setText(QString());
    // The row list and its label are cleared here, so callers such as Restore_Choice have to
    // refill them.
    Fill_Rows({});
}

// The finding's sentence and, for a partly covered variable, what it misses.
std::string Data_Map_Window::Finding_Detail(const Map_Finding& finding) const
{
    std::string text = Finding_Text(map_, finding, state_.Lang_Text);
    const std::string missing = Missing_Text(map_, finding, state_.Lang_Text);
    return missing.empty() ? text : text + "; " + missing;
}

void Data_Map_Window::Fill_Rows(const std::vector<std::size_t>& rows, std::size_t current)
{
    const Text_Table& texts = state_.Lang_Text;
    listed_rows_ = rows;
    LB_Rows->clear();
    for (std::size_t index : rows) {
        const Footprint& footprint = map_.Footprints[index];
        std::string text = Row_Text(footprint, texts);
        if (!footprint.Label.empty())
            text += " (" + std::string(footprint.Label) + ")";
        new QListWidgetItem(Q(text + ": " + Range_Text(footprint.Bits, texts)), LB_Rows);
    }
    LB_Rows->setCurrentRow(rows.empty() ? -1 : static_cast<int>(std::min(current, rows.size() - 1)));
    Btn_Go_To_Row->setEnabled(!rows.empty());
    Show_Notation();
}

// The byte.bit notation is explained while a shown line uses it.
void Data_Map_Window::Show_Notation()
{
    bool used = false;
    for (std::size_t index : listed_rows_)
        used = used || In_Byte_Dot_Bit(map_.Footprints[index].Bits);
    for (const Map_Finding& finding : map_.Findings) {
        used = used || (Shown_By(filter_, Severity_Of(finding.Kind)) && In_Byte_Dot_Bit(finding.Bits));
        // Each finding's uncovered gaps are checked too, since the finding's text may name them.
        for (const Bit_Range& gap : Uncovered_Bits(map_, finding))
            used = used || In_Byte_Dot_Bit(gap);
    }
    L_Notation->setText(used ? Q(state_.Lang_Text[Data_Map_Text::Window_Notation]) : QString());
    L_Notation->setVisible(used);
}

// Frames the bytes of a range inside the array and scrolls them into view.
void Data_Map_Window::Frame_Bytes(Bit_Range bits)
{
    // Clipped to the array, so a range lying wholly outside it leaves nothing chosen.
    const Bit_Range inside = Inside_Array(bits);
    if (inside.Empty()) {
        Map_Cells->Set_Chosen(-1);
        return;
    }
    const int first = static_cast<int>(Byte_Of_Bit(inside.First)), last = static_cast<int>(Byte_Of_Bit(inside.Last));
    Map_Cells->Set_Chosen_Range(first, last);
    Scroll_To_Chosen();
}

// The first chosen byte into view, with the line numbers where the width
// allows. Only a shown, laid out window knows
// how much it shows; a window being shown scrolls once it is (showEvent).
void Data_Map_Window::Scroll_To_Chosen()
{
    // A hidden window cannot scroll yet; showEvent tries again once the window is shown.
    if (Map_Cells->Chosen() < 0 || !isVisible())
        return;
    const QRect frame = Map_Cells->Cell_Rect(Map_Cells->Chosen());
    // Converted to the coordinates of the scrolled content, which ensureVisible expects.
    const QPoint centre = Map_Cells->mapTo(SB_Map->widget(), frame.center());
    // As far left as the line numbers, then as far right as the byte needs.
    SB_Map->ensureVisible(0, centre.y(), 0, frame.height() / 2 + 20);
    SB_Map->ensureVisible(centre.x(), centre.y(), frame.width() / 2 + 20, frame.height() / 2 + 20);
}

void Data_Map_Window::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Queued to the next pass of the event loop, after the layout has sized the window.
    QTimer::singleShot(0, this, [this] { Scroll_To_Chosen(); });
}

QTreeWidgetItem* Data_Map_Window::Finding_Item(int index) const
{
    // Searches every kind's children; it gives null for a finding the filter hides.
    for (int g = 0; g < TV_Findings->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = TV_Findings->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (group->child(c)->data(0, Finding_Role).toInt() == index)
                return group->child(c);
    }
    return nullptr;
}

// Selects the findings' lines (those the filter shows), unfolding their
// kinds, without choosing any of them anew.
void Data_Map_Window::Select_Findings(const std::vector<int>& indexes)
{
    const QSignalBlocker quiet(TV_Findings);
    TV_Findings->clearSelection();
    QTreeWidgetItem* first = nullptr;
    for (int index : indexes)
        if (QTreeWidgetItem* item = Finding_Item(index)) {
            // Unfolds the kind even when Large_Group had folded it.
            item->parent()->setExpanded(true);
            item->setSelected(true);
            first = first ? first : item;
        }
    if (first) {
        // NoUpdate makes the line current without changing the selection just made.
        TV_Findings->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        TV_Findings->scrollToItem(first);
    }
}

void Data_Map_Window::Choose_Finding(int index)
{
    if (index < 0 || index >= static_cast<int>(map_.Findings.size()))
        return;
    const Map_Finding& finding = map_.Findings[static_cast<std::size_t>(index)];
    // The finding's first row is remembered with its kind and bits, so that Restore_Choice can
    // find the same finding after a new reading.
    const Footprint& first_row = map_.Row_Of(finding);
    choice_ = Choice::Of_Row(first_row.Lane, first_row.Row, Choice::What::Finding);
    choice_.kind = finding.Kind;
    choice_.bits = finding.Bits;
    // Signals stay blocked inside, so selecting the line does not call Choose_Finding again.
    Select_Findings({index});
    Frame_Bytes(finding.Bits);
    L_Rows->setText(Q(Finding_Detail(finding)));
    const auto rows = map_.Rows_Of(finding);
    Fill_Rows(std::vector<std::size_t>(rows.begin(), rows.end()));
}

void Data_Map_Window::Choose_Byte(int byte)
{
    if (byte < 0 || byte >= Data_Array_Bytes)
        return;
    choice_ = Choice::Of_Byte(byte);
    // A byte's eight bits: byte 3 covers bits 24..31.
    Frame_Bytes({std::int64_t{byte} * 8, std::int64_t{byte} * 8 + 7});
    {
        // Blocked so that clearing the selection does not choose anything.
        const QSignalBlocker quiet(TV_Findings);
        TV_Findings->clearSelection();
    }
    L_Rows->setText(Q(Fill_Text(state_.Lang_Text[Data_Map_Text::Hover_Byte], {std::to_string(byte)})));
    Fill_Rows(map_.Rows_At_Byte(byte));
}

// The row framed over all its bytes, listed with the rows it meets (itself
// current), and its findings selected.
void Data_Map_Window::Choose_Row(Map_Lane lane, int row)
{
    const auto found = std::find_if(map_.Footprints.begin(), map_.Footprints.end(),
                                    [&](const Footprint& f) { return f.Lane == lane && f.Row == row; });
    if (found == map_.Footprints.end()) {   // not (or no longer) an enabled row
        choice_ = {};
        Map_Cells->Set_Chosen(-1);
        return;
    }
    // The row's own index goes first in the list, ahead of the rows it meets.
    const std::size_t self = static_cast<std::size_t>(found - map_.Footprints.begin());
    choice_ = Choice::Of_Row(lane, row);
    // The bytes framed come from the mapped bits, while the label below shows the row's Bits.
    const Bit_Range bits = found->Mapped_Bits();
    Frame_Bytes(bits);
    std::vector<std::size_t> rows{self};
    // Walks every byte the row covers and adds each row found there once, in the order it is first
    // met.
    if (!bits.Empty())
        for (std::int64_t byte = Byte_Of_Bit(bits.First); byte <= Byte_Of_Bit(bits.Last); ++byte)
            for (std::size_t index : map_.Rows_At_Byte(static_cast<int>(byte)))
                if (std::find(rows.begin(), rows.end(), index) == rows.end())
                    rows.push_back(index);
    std::vector<int> findings;
    // Every finding that involves the row is selected, not only the finding it was reached from.
    for (std::size_t i = 0; i < map_.Findings.size(); ++i) {
        const auto involved = map_.Rows_Of(map_.Findings[i]);
        if (std::find(involved.begin(), involved.end(), self) != involved.end())
            findings.push_back(static_cast<int>(i));
    }
    Select_Findings(findings);
    std::string text = Row_Text(*found, state_.Lang_Text);
    if (!found->Label.empty())
        text += " (" + std::string(found->Label) + ")";
    L_Rows->setText(Q(text + ": " + Range_Text(found->Bits, state_.Lang_Text)));
    Fill_Rows(rows);
}

// After a new reading: the same finding (same kind, bits and first row),
// the same row or the same byte, where it still exists.
void Data_Map_Window::Restore_Choice()
{
    // A copy is taken because each Choose_ call below overwrites choice_.
    const Choice was = choice_;
    switch (was.what) {
    case Choice::What::Nothing: Map_Cells->Set_Chosen(-1); return;
    case Choice::What::Byte: Choose_Byte(was.byte); return;
    case Choice::What::Row: Choose_Row(was.lane, was.row); return;
    case Choice::What::Finding: break;
    }
    for (std::size_t i = 0; i < map_.Findings.size(); ++i) {
        const Map_Finding& finding = map_.Findings[i];
        const Footprint& first_row = map_.Row_Of(finding);
        if (finding.Kind == was.kind && finding.Bits == was.bits && first_row.Lane == was.lane
            && first_row.Row == was.row) {
            Choose_Finding(static_cast<int>(i));
            return;
        }
    }
    // When the finding is gone, the choice falls back to its first row; if that row is gone too,
    // Choose_Row clears the choice.
    Choose_Row(was.lane, was.row);
}

void Data_Map_Window::Set_Severity_Filter(Severity_Filter filter)
{
    filter_ = filter;
    // When the change came from the box, its index already matches and is left alone.
    if (CB_Severity->currentIndex() != static_cast<int>(filter))
        CB_Severity->setCurrentIndex(static_cast<int>(filter));
    // The tree is rebuilt under the new filter, then the choice is shown again; a finding that is
    // now hidden stays unselected.
    Fill_Findings();
    Restore_Choice();
}

void Data_Map_Window::Go_To_Row_Clicked()
{
    const int current = LB_Rows->currentRow();
    // Nothing happens with no current line or when no opener has set Go_To_Row.
    if (current < 0 || current >= static_cast<int>(listed_rows_.size()) || !Go_To_Row)
        return;
    // The listed index leads back to the footprint, whose lane and row go to the opener.
    const Footprint& footprint = map_.Footprints[listed_rows_[static_cast<std::size_t>(current)]];
    Go_To_Row(footprint.Lane, footprint.Row);
}
