// The rule test window: its widgets, the sweep thread and the results it
// posts back.
#include "probe/forms/Rule_Test_Window.h"

#include <QHideEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "probe/Probe_Line_Parts.h"
#include "probe/Probe_Texts.h"
#include "state/Shell_State.h"
#include "table_kit/Grid_Data.h"
#include "tables/Tables_Texts.h"
#include "ui/Qt_Text.h"
#include "ui/Screen_Fit.h"
#include "ui/Wrapping_Delegate.h"

namespace {

constexpr int Window_Width = 1440;
constexpr int Window_Height = 560;
constexpr int Title_Height = 69;
// What the IEC 61850 client reads first, then what the slave sent, then
// whom the rule asked.
enum Probe_Column { Col_Rule, Col_Result, Col_Variables, Col_Values, Col_Data, Col_Slave, Column_Count };
// The header of each column, as an offset from Probe_Text::Col_Rule.
constexpr int Header_Text[Column_Count] = {0, 2, 5, 3, 4, 1};
constexpr std::size_t Values_Per_Line = 8;
constexpr int Result_Width = 260;
constexpr int Variables_Width = 420;

const QColor Answered(200, 240, 200);
const QColor Failed(255, 205, 205);
const QColor Not_Asked(255, 250, 200);

// One line per rule. The rule, the values, the data bytes and the slave
// grow to their widest line; a result (a fault may be long) and the
// variables wrap in their columns, so that rule, result and variables fit
// at the window's first width; what does not fit scrolls sideways.
QTreeWidget* Make_Result_List(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName("LV_Results");
    list->setColumnCount(Column_Count);
    list->setRootIsDecorated(false);
    Wrapping_Delegate::Install(list);
    list->header()->setStretchLastSection(false);   // the slave stays on one line; the list scrolls
    for (int c = 0; c < Column_Count; ++c)
        list->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    for (auto [column, width] : {std::pair{Col_Result, Result_Width}, std::pair{Col_Variables, Variables_Width}}) {
        list->header()->setSectionResizeMode(column, QHeaderView::Interactive);
        list->setColumnWidth(column, width);
    }
    return list;
}

QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(110, 28);
    return button;
}

// The page's own name ("Modbus Read 3"), then the rule's mnemonic.
std::string Rule_Label(const Probe_Rule& rule, const Text_Table& texts)
{
    std::string label = texts[rule.Page == Modbus_Page::Read ? Tables_Text::Modbus_Read_Page : Tables_Text::Modbus_Write_Page] + " "
                        + std::to_string(rule.Row);
    return Is_Blank(rule.Mnemonic) ? label : label + "  " + rule.Mnemonic;
}

QColor Colour_Of(const Probe_Result& result)
{
    if (result.Outcome == Probe_Outcome::Ok)
        return Answered;
    return Probe_Failed(result) ? Failed : Not_Asked;
}

}   // namespace

Rule_Test_Window::Rule_Test_Window(Shell_State& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName("FModbus_Probe");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* title = new QWidget(this);
    title->setFixedHeight(Title_Height);
    band_ = Make_Title_Band(title, Q(state_.SW_Code));

    LV_Results = Make_Result_List(this);
    PB_Progress = new QProgressBar(this);
    PB_Progress->setObjectName("PB_Progress");
    PB_Progress->setTextVisible(false);
    L_Notes = new QLabel(this);
    L_Notes->setObjectName("L_Notes");
    L_Notes->setWordWrap(true);
    L_Notes->setContentsMargins(16, 4, 16, 0);
    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    Btn_Stop = Make_Button(this, "Btn_Stop");
    Btn_Close = Make_Button(this, "Btn_Close");
    connect(Btn_Stop, &QPushButton::clicked, this, [this] { Stop_Clicked(); });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::close);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 6, 16, 6);
    bottom->addWidget(L_Status, 1);
    bottom->addWidget(PB_Progress);
    bottom->addWidget(Btn_Stop);
    bottom->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(LV_Results, 1);
    layout->addWidget(L_Notes);
    layout->addLayout(bottom);
    resize(Window_Width, Window_Height);
    Set_Lang();
}

Rule_Test_Window::~Rule_Test_Window()
{
    End_Sweep();
}

void Rule_Test_Window::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Probe_Text::Caption]));
    band_.L_SW_Desc->setText(Q(texts[Probe_Text::Caption]));
    band_.L_SW_Desc->adjustSize();
    QStringList headers;
    for (int c = 0; c < Column_Count; ++c)
        headers << Q(texts[Probe_Text::Col_Rule + Header_Text[c]]);
    LV_Results->setHeaderLabels(headers);
    Btn_Stop->setText(Q(texts[Probe_Text::Stop]));
    Btn_Close->setText(Q(texts[Probe_Text::Close]));
}

// Stops a sweep that still runs and waits for its thread: every wait in it
// ends at once when stopped, so this is short.
void Rule_Test_Window::End_Sweep()
{
    if (stop_)
        stop_->Stop();
    if (worker_.joinable())
        worker_.join();
    finished_ = true;
}

void Rule_Test_Window::Start(std::vector<Probe_Rule> rules, Probe_Context context, std::vector<Probe_Rule> read_rules)
{
    End_Sweep();
    Set_Lang();
    rules_ = std::move(rules);
    context_ = std::move(context);
    read_rules_ = read_rules.empty() ? rules_ : std::move(read_rules);
    results_.assign(rules_.size(), Probe_Result{});
    settled_ = asked_ = 0;
    notes_.clear();
    Show_Legend();
    Fill_Lines();
    PB_Progress->setRange(0, static_cast<int>(rules_.size()));
    Update_Progress();
    Btn_Stop->setEnabled(true);
    if (!isVisible())
        Fit_Into_Available_Screen(*this);
    show();
    raise();
    Run_Sweep();
}

void Rule_Test_Window::Fill_Lines()
{
    LV_Results->clear();
    for (const Probe_Rule& rule : rules_) {
        auto* item = new QTreeWidgetItem(LV_Results);
        item->setText(Col_Rule, Q(Rule_Label(rule, state_.Lang_Text)));
        item->setToolTip(Col_Rule, item->text(Col_Rule));
        item->setText(Col_Slave, Q(Slave_Text(rule)));
    }
    LV_Results->setCurrentItem(nullptr);   // every line shows its colour
}

// The sweep's thread posts each result, and its end, back to the window.
void Rule_Test_Window::Run_Sweep()
{
    const int number = ++sweep_number_;
    stop_ = std::make_unique<Probe_Stop>();
    finished_ = false;
    Probe_Options options;
    options.Timeout_Ms = context_.Timeout_Ms;
    worker_ = std::thread([this, number, options, rules = rules_, stop = stop_.get()] {
        Run_Probe(rules, options, *stop, [this, number](std::size_t index, const Probe_Result& result) {
            QMetaObject::invokeMethod(this, [this, number, index, result] {
                if (number == sweep_number_)
                    Show_Result(index, result);
            }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(this, [this, number] {
            if (number == sweep_number_)
                Sweep_Finished();
        }, Qt::QueuedConnection);
    });
}

void Rule_Test_Window::Show_Result(std::size_t index, const Probe_Result& result)
{
    QTreeWidgetItem* item = LV_Results->topLevelItem(static_cast<int>(index));
    if (item == nullptr)
        return;
    const Probe_Rule& rule = rules_[index];
    const Text_Table& texts = state_.Lang_Text;
    results_[index] = result;
    item->setText(Col_Result, Q(Result_Text(rule, result, texts, context_.Timeout_Ms)));
    for (int c = Col_Result; c < Column_Count; ++c)   // a long text is read whole on hovering
        item->setToolTip(c, item->text(c));
    if (result.Outcome == Probe_Outcome::Ok) {
        item->setText(Col_Values, Q(Values_Text(rule, result, Values_Per_Line)));
        item->setToolTip(Col_Values, item->text(Col_Values));
        // The bytes, marked with the notes on the order they are shown in.
        QString data = Q(Data_Bytes_Text(Data_Array_Bytes(rule, result.Values)));
        for (int note : Data_Order_Notes(rule))
            data += " " + Mark(note);
        item->setText(Col_Data, data);
        item->setToolTip(Col_Data, data + "\n" + Q(Data_Order_Text(rule, texts)));
        QString hint;
        item->setText(Col_Variables, Variables_Cell(rule, result, hint));
        item->setToolTip(Col_Variables, hint);
    }
    for (int c = 0; c < Column_Count; ++c)
        item->setBackground(c, Colour_Of(result));
    LV_Results->doItemsLayout();   // row heights follow the wrapped texts
    ++settled_;
    if (result.Outcome != Probe_Outcome::Not_Asked)
        ++asked_;
    Show_Legend();
    Update_Progress();
}

// One variable a line: its value, the marks of its notes, and below it the
// rules that fill it too. The hint spells the notes out.
QString Rule_Test_Window::Variables_Cell(const Probe_Rule& rule, const Probe_Result& result, QString& hint)
{
    const Text_Table& texts = state_.Lang_Text;
    QStringList lines, hints;
    for (const Line_Variable& line : Line_Variables(rule, result, context_, read_rules_)) {
        Variable_Value bare = line.Value;
        bare.Notes.clear();
        QString text = Q(Variable_Text(bare, texts));
        for (int note : line.Value.Notes)
            text += " " + Mark(note);
        QString full = Q(Variable_Text(line.Value, texts, Note_Layout::Own_Lines));
        if (const std::string overlap = Overlap_Text(rule.Row, line.Also_Filled_By, texts); !overlap.empty()) {
            text += "\n    " + Q(overlap);
            full += "\n    " + Q(overlap);
        }
        lines << text;
        hints << full;
    }
    hint = hints.join('\n');
    return lines.join('\n');
}

// "[n]": the note's number in the legend, given on its first use.
QString Rule_Test_Window::Mark(int note)
{
    auto found = std::find(notes_.begin(), notes_.end(), note);
    if (found == notes_.end())
        found = notes_.insert(notes_.end(), note);
    return QString("[%1]").arg(found - notes_.begin() + 1);
}

void Rule_Test_Window::Show_Legend()
{
    QStringList entries;
    for (std::size_t i = 0; i < notes_.size(); ++i)
        entries << QString("[%1] %2").arg(i + 1).arg(Q(state_.Lang_Text[notes_[i]]));
    L_Notes->setText(entries.join("     "));
    L_Notes->setVisible(!entries.isEmpty());
}

void Rule_Test_Window::Sweep_Finished()
{
    if (worker_.joinable())
        worker_.join();
    finished_ = true;
    Btn_Stop->setEnabled(false);
    Update_Progress();
    Keep_For_Report();
}

void Rule_Test_Window::Keep_For_Report()
{
    if (settled_ != rules_.size() || rules_.empty())
        return;
    Session_Probe& kept = state_.Last_Probe;
    kept.Conf_Dir = state_.Configuration.Dir;
    kept.Lines.clear();
    for (std::size_t i = 0; i < rules_.size(); ++i)
        kept.Lines.push_back(Probe_Line(rules_[i], results_[i], context_, state_.Lang_Text));
    kept.Lines.push_back(Summary_Text(Summarise(results_), state_.Lang_Text));
}

void Rule_Test_Window::Update_Progress()
{
    const Text_Table& texts = state_.Lang_Text;
    // The rules asked, not those a stop or a fault left unasked.
    PB_Progress->setValue(static_cast<int>(asked_));
    std::string status = finished_ && settled_ == rules_.size()
                             ? Summary_Text(Summarise(results_), texts)
                             : texts[Probe_Text::Asked] + std::to_string(asked_) + texts[Probe_Text::Of]
                                   + std::to_string(rules_.size());
    if (!context_.Problem.empty())
        status += "  —  " + context_.Problem;
    L_Status->setText(Q(status));
}

void Rule_Test_Window::Stop_Clicked()
{
    if (stop_)
        stop_->Stop();
    Btn_Stop->setEnabled(false);
}

// Escape (reject), the close box, Close and the Modbus dialog's closing all
// hide the window; whichever it was, the sweep stops. A hide the window
// system sends (the window minimised) does not.
void Rule_Test_Window::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        Stop_Clicked();
    QDialog::hideEvent(event);
}
