// The Data Array Map window: binds the map's grid, legend and lists to the
// core map and hands "Go to row" to its opener.
#include "data_map/UData_Array_Map.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data_map/Map_Footprints.h"
#include "data_map/Map_Text.h"
#include "data_map/UMap_Grid.h"
#include "localisation/Text_Fill.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

namespace {

// A 14×12 label. With `frame` it gets only a coloured 2-pixel border; otherwise it is filled with
// the colour.
QLabel* Swatch(QWidget* parent, const QColor& colour, bool frame)
{
    auto* swatch = new QLabel(parent);
    swatch->setFixedSize(14, 12);
    swatch->setStyleSheet(frame ? QString("border: 2px solid %1;").arg(colour.name())
                                : QString("background: %1;").arg(colour.name()));
    return swatch;
}

// Errors are red, warnings orange, and anything else, notes included, grey.
QColor Severity_Colour(Severity severity)
{
    return severity == Severity::Error     ? QColor(190, 0, 0)
           : severity == Severity::Warning ? QColor(170, 90, 0)
                                           : QColor(90, 90, 90);
}

}   // namespace

TFData_Array_Map::TFData_Array_Map(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes)
{
    FormCreate();
}

void TFData_Array_Map::FormCreate()
{
    setObjectName("FData_Array_Map");
    Apply_Form_Style(this);
    band_ = Make_Title_Band(this, Q(state_.SW_Code));
    Map_Cells = new Map_Grid(state_.Lang_Text, this);
    // Choosing a byte in the grid goes through Choose_Byte, the same path Show_Map uses to
    // preselect a row.
    Map_Cells->On_Choose = [this](int byte) { Choose_Byte(byte); };
    L_Unsaved = new QLabel(this);
    L_Unsaved->setObjectName("L_Unsaved");
    auto* left = new QVBoxLayout;
    left->addWidget(Map_Cells);
    left->addWidget(Make_Legend());
    left->addWidget(L_Unsaved);
    left->addStretch();

    L_Findings = new QLabel(this);
    LB_Findings = new QListWidget(this);
    LB_Findings->setObjectName("LB_Findings");
    LB_Findings->setWordWrap(true);
    L_Summary = new QLabel(this);
    L_Summary->setObjectName("L_Summary");
    L_Rows = new QLabel(this);
    LB_Rows = new QListWidget(this);
    LB_Rows->setObjectName("LB_Rows");
    LB_Rows->setMaximumHeight(130);
    // A choice, not the current row alone: a list that takes the focus
    // makes its first row current without the user choosing it.
    connect(LB_Findings, &QListWidget::itemSelectionChanged, this, [this] {
        if (!LB_Findings->selectedItems().isEmpty())
            Choose_Finding(LB_Findings->currentRow());
    });
    // A double-click on a listed row does the same as the Go to row button.
    connect(LB_Rows, &QListWidget::itemDoubleClicked, this, [this] { Btn_Go_To_RowClick(); });
    auto* right = new QVBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{L_Findings, LB_Findings, L_Summary, L_Rows, LB_Rows})
        right->addWidget(widget);

    Btn_Go_To_Row = new QPushButton(this);
    Btn_Go_To_Row->setObjectName("Btn_Go_To_Row");
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName("Btn_Close");
    connect(Btn_Go_To_Row, &QPushButton::clicked, this, &TFData_Array_Map::Btn_Go_To_RowClick);
    // Close rejects the dialog, so exec in Show_Map returns QDialog::Rejected.
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Go_To_Row);
    buttons->addWidget(Btn_Close);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(16, 72, 16, 10);
    form->addLayout(body, 1);
    form->addLayout(buttons);
    resize(1300, 720);
    // Set_Lang comes last because it sets text on every widget built above. It also calls
    // Fill_Findings, which at this point shows the still-empty map_.
    Set_Lang();
}

QWidget* TFData_Array_Map::Make_Legend()
{
    auto* legend = new QWidget(this);
    legend->setObjectName("P_Legend");
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(Map_Grid::Margin_Left, 4, 0, 0);
    // This order must match the text indices in Set_Lang. Only the fifth swatch, the unconnected
    // one, is drawn as a frame.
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

void TFData_Array_Map::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Map_Text::Caption]));
    band_.L_SW_Desc->setText(Q(texts[Map_Text::Caption]));
    band_.L_SW_Desc->adjustSize();
    const int legend[5] = {Map_Text::Lane_Read, Map_Text::Lane_Write, Map_Text::Lane_Variables,
                           Map_Text::Legend_Overlap, Map_Text::Legend_Unconnected};
    for (int i = 0; i < 5; ++i)
        L_Legend[i]->setText(Q(texts[legend[i]]));
    L_Findings->setText(Q(texts[Map_Text::Findings]));
    Btn_Go_To_Row->setText(Q(texts[Map_Text::Go_To_Row]));
    Btn_Go_To_Row->setToolTip(Q(texts[Map_Text::Go_To_Row_Hint]));
    Btn_Close->setText(Q(texts[Map_Text::Close]));
    // Refilling rebuilds the finding sentences in the new language. It also empties the rows list
    // and its heading.
    Fill_Findings();
}

int TFData_Array_Map::Show_Map(Map_Lane_Grids open_dialog, Map_Lane lane, int row)
{
    // open_dialog_ lets the grids of an open dialog, with their unsaved rows, stand in for the
    // file rows during this showing. It is reset after exec so later refreshes read the files
    // alone.
    open_dialog_ = open_dialog;
    Refresh();
    // Preselects the byte of the row the map was opened from, if that row has mapped bits.
    Choose_Row(lane, row);
    const int result = exec();
    open_dialog_ = {};
    return result;
}

void TFData_Array_Map::Refresh()
{
    // Every refresh reads both files again, and each unreadable file shows its own error box
    // before the map is built.
    for (const std::string& problem : Load_Map_Sources(state_, sources_))
        boxes_.Error(problem);
    // Each lane takes the open dialog's grid when one is given, and the loaded grid otherwise.
    map_ = Build_Data_Array_Map(Map_Footprints(open_dialog_.Variables ? *open_dialog_.Variables : sources_.Variables,
                                               open_dialog_.Read ? *open_dialog_.Read : sources_.Rules.Read,
                                               open_dialog_.Write ? *open_dialog_.Write : sources_.Rules.Write));
    // The grid keeps a pointer to map_, so map_ must not be replaced without calling Set_Map
    // again. Set_Chosen(-1) clears any byte still chosen from the previous map.
    Map_Cells->Set_Map(&map_);
    Map_Cells->Set_Chosen(-1);
    Fill_Findings();
}

void TFData_Array_Map::Fill_Findings()
{
    const Text_Table& texts = state_.Lang_Text;
    // Blocking signals keeps the clear and refill from firing itemSelectionChanged, and through it
    // Choose_Finding, on a half-built list.
    const QSignalBlocker quiet(LB_Findings);
    LB_Findings->clear();
    for (const Map_Finding& finding : map_.Findings) {
        auto* item = new QListWidgetItem(Q(Finding_Line(map_, finding, texts)), LB_Findings);
        item->setForeground(Severity_Colour(Severity_Of(finding.Kind)));
    }
    if (map_.Findings.empty())
        new QListWidgetItem(Q(texts[Map_Text::No_Findings]), LB_Findings);
    L_Summary->setText(Q(Summary_Text(map_.Counts(), texts)));
    // The unsaved note names the variables lane when the variables grid is open, otherwise the
    // read lane. It is shown only when one of those two grids comes from a dialog.
    const bool dialog_lane = open_dialog_.Variables || open_dialog_.Read;
    const Map_Lane lane = open_dialog_.Variables ? Map_Lane::Variables : Map_Lane::Read;
    L_Unsaved->setText(dialog_lane ? Q(Fill_Text(texts[Map_Text::Unsaved_Lane], {Lane_Text(lane, texts)})) : QString());
    L_Rows->setText(QString());
    Fill_Rows({});
}

void TFData_Array_Map::Fill_Rows(const std::vector<std::size_t>& rows)
{
    const Text_Table& texts = state_.Lang_Text;
    // listed_rows_ stays parallel to LB_Rows's items, so Btn_Go_To_RowClick can map a list row
    // back to its footprint index.
    listed_rows_ = rows;
    LB_Rows->clear();
    for (std::size_t index : rows) {
        const Footprint& footprint = map_.Footprints[index];
        std::string text = Row_Text(footprint, texts);
        if (!footprint.Label.empty())
            text += " (" + std::string(footprint.Label) + ")";
        new QListWidgetItem(Q(text + ": " + Range_Text(footprint.Bits, texts)), LB_Rows);
    }
    // Making the first row current lets Go to row work without the user picking a row first. The
    // button is disabled when the list is empty.
    LB_Rows->setCurrentRow(rows.empty() ? -1 : 0);
    Btn_Go_To_Row->setEnabled(!rows.empty());
}

void TFData_Array_Map::Choose_Finding(int index)
{
    // Rejects the no-findings placeholder and stale indices.
    if (index < 0 || index >= static_cast<int>(map_.Findings.size()))
        return;
    const Map_Finding& finding = map_.Findings[static_cast<std::size_t>(index)];
    // Syncing the current row with signals blocked avoids re-entering this method through
    // itemSelectionChanged.
    if (LB_Findings->currentRow() != index) {
        const QSignalBlocker quiet(LB_Findings);
        LB_Findings->setCurrentRow(index);
    }
    // The grid marks the first byte of the finding that lies inside the array. A finding wholly
    // outside the array leaves no byte chosen.
    const Bit_Range inside = Inside_Array(finding.Bits);
    Map_Cells->Set_Chosen(inside.Empty() ? -1 : static_cast<int>(Byte_Of_Bit(inside.First)));
    L_Rows->setText(Q(Finding_Text(map_, finding, state_.Lang_Text)));
    L_Rows->setWordWrap(true);
    const auto rows = map_.Rows_Of(finding);
    Fill_Rows(std::vector<std::size_t>(rows.begin(), rows.end()));
}

void TFData_Array_Map::Choose_Byte(int byte)
{
    if (byte < 0 || byte >= Data_Array_Bytes)
        return;
    Map_Cells->Set_Chosen(byte);
    // This clears the selection, and the selection handler then finds nothing selected, so it does
    // not call Choose_Finding.
    LB_Findings->clearSelection();
    L_Rows->setText(Q(Fill_Text(state_.Lang_Text[Map_Text::Hover_Byte], {std::to_string(byte)})));
    Fill_Rows(map_.Rows_At_Byte(byte));
}

void TFData_Array_Map::Choose_Row(Map_Lane lane, int row)
{
    // Takes the first footprint of that lane and row that has mapped bits. A row that is disabled,
    // unplaced or fully outside leaves the map as it is.
    for (const Footprint& footprint : map_.Footprints)
        if (footprint.Lane == lane && footprint.Row == row && !footprint.Mapped_Bits().Empty()) {
            Choose_Byte(static_cast<int>(Byte_Of_Bit(footprint.Mapped_Bits().First)));
            return;
        }
}

void TFData_Array_Map::Btn_Go_To_RowClick()
{
    const int current = LB_Rows->currentRow();
    // Does nothing when no row is current or when no opener has set Go_To_Row.
    if (current < 0 || current >= static_cast<int>(listed_rows_.size()) || !Go_To_Row)
        return;
    const Footprint& footprint = map_.Footprints[listed_rows_[static_cast<std::size_t>(current)]];
    Go_To_Row(footprint.Lane, footprint.Row);
}
