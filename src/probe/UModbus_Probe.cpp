// The rule test window: its widgets, the sweep thread and the results it
// posts back.
#include "probe/UModbus_Probe.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "probe/Probe_Texts.h"
#include "state/Shell_State.h"
#include "table_kit/Grid_Data.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Window_Width = 1440;
constexpr int Window_Height = 560;
constexpr int Title_Height = 69;
constexpr int Column_Count = 6;
// Column indexes in header order; 0 is the rule label and 1 the slave.
constexpr int Col_Result = 2, Col_Values = 3, Col_Data = 4, Col_Variables = 5;
// Registers per line in the Values column; bit rules get twice as many.
constexpr std::size_t Values_Per_Line = 8;
constexpr int Text_Page_Read = 1306;    // the Modbus dialog's page names
constexpr int Text_Page_Write = 1307;
constexpr int Result_Width = 260;

const QColor Answered(200, 240, 200);
const QColor Failed(255, 205, 205);
const QColor Not_Asked(255, 250, 200);

// Rows as high as their texts wrapped in the column's width (the view's own
// row heights count only the line breaks written into a text). Columns that
// size themselves to their contents never wrap.
class Wrapping_Delegate : public QStyledItemDelegate {
public:
    explicit Wrapping_Delegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

    // Columns sized to contents keep the base hint. Others measure the text word-wrapped in the
    // column width less padding, in a rect tall enough (1 << 20) never to clip, and take the
    // taller height; the max with 1 keeps a squeezed column's width positive.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (view_->header()->sectionResizeMode(index.column()) == QHeaderView::ResizeToContents)
            return size;
        const int width = std::max(view_->columnWidth(index.column()) - Cell_Padding, 1);
        QRect wrapped = option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap,
                                                        index.data().toString());
        size.setHeight(std::max(size.height(), wrapped.height() + Cell_Padding / 2));
        return size;
    }

private:
    static constexpr int Cell_Padding = 10;
    QTreeView* view_;
};

// One line per rule. Rule, slave, values and data bytes grow to their widest
// line; a result (a fault may be long) wraps in its column; the variables
// take the rest of the width.
QTreeWidget* Make_Result_List(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName("LV_Results");
    list->setColumnCount(Column_Count);
    list->setRootIsDecorated(false);
    list->setWordWrap(true);
    list->setItemDelegate(new Wrapping_Delegate(list));
    // Row heights depend on column widths through the delegate, so each column resize lays the
    // rows out again.
    QObject::connect(list->header(), &QHeaderView::sectionResized, list, [list] { list->doItemsLayout(); });
    list->header()->setStretchLastSection(true);
    // Every column before Variables sizes to contents, then Result is switched back to Interactive
    // at 260 px so it wraps; Variables, the last section, stretches.
    for (int c = 0; c < Col_Variables; ++c)
        list->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    list->header()->setSectionResizeMode(Col_Result, QHeaderView::Interactive);
    list->setColumnWidth(Col_Result, Result_Width);
    return list;
}

QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Not auto-default, so Enter in the dialog presses neither Stop nor Close.
    button->setAutoDefault(false);
    button->setMinimumSize(110, 28);
    return button;
}

// The page's own name ("Modbus Read 3"), then the rule's mnemonic.
std::string Rule_Label(const Probe_Rule& rule, const Text_Table& texts)
{
    std::string label = texts[rule.Page == Modbus_Page::Read ? Text_Page_Read : Text_Page_Write] + " "
                        + std::to_string(rule.Row);
    // A blank mnemonic leaves only page name and row; otherwise two spaces separate it.
    return Is_Blank(rule.Mnemonic) ? label : label + "  " + rule.Mnemonic;
}

QColor Colour_Of(const Probe_Result& result)
{
    if (result.Outcome == Probe_Outcome::Ok)
        return Answered;
    // Anything but Ok is red when Probe_Failed says so, yellow otherwise.
    return Probe_Failed(result) ? Failed : Not_Asked;
}

}   // namespace

TFModbus_Probe::TFModbus_Probe(Shell_State& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName("FModbus_Probe");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* title = new QWidget(this);
    title->setFixedHeight(Title_Height);
    // band_ keeps the title band's labels so Set_Lang can set the caption later.
    band_ = Make_Title_Band(title, Q(state_.SW_Code));

    LV_Results = Make_Result_List(this);
    PB_Progress = new QProgressBar(this);
    PB_Progress->setObjectName("PB_Progress");
    PB_Progress->setTextVisible(false);
    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    Btn_Stop = Make_Button(this, "Btn_Stop");
    Btn_Close = Make_Button(this, "Btn_Close");
    // Close goes through QDialog::close, which raises closeEvent and so also stops a running
    // sweep.
    connect(Btn_Stop, &QPushButton::clicked, this, [this] { Btn_StopClick(); });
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
    layout->addLayout(bottom);
    resize(Window_Width, Window_Height);
    Set_Lang();
}

TFModbus_Probe::~TFModbus_Probe()
{
    // Joins the worker before the members it uses are destroyed; a std::thread still joinable at
    // destruction would end the program through std::terminate.
    End_Sweep();
}

void TFModbus_Probe::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Text_Probe_Caption]));
    band_.L_SW_Desc->setText(Q(texts[Text_Probe_Caption]));
    band_.L_SW_Desc->adjustSize();
    QStringList headers;
    for (int c = 0; c < Column_Count; ++c)
        headers << Q(texts[Text_Probe_Col_Rule + c]);
    LV_Results->setHeaderLabels(headers);
    Btn_Stop->setText(Q(texts[Text_Probe_Stop]));
    Btn_Close->setText(Q(texts[Text_Probe_Close]));
}

// Stops a sweep that still runs and waits for its thread: every wait in it
// ends at once when stopped, so this is short.
void TFModbus_Probe::End_Sweep()
{
    // stop_ is null until the first sweep.
    if (stop_)
        stop_->Stop();
    if (worker_.joinable())
        worker_.join();
    finished_ = true;
}

void TFModbus_Probe::Start(std::vector<Probe_Rule> rules, Probe_Context context)
{
    // The old sweep must be stopped and joined first: Run_Sweep assigns worker_, which terminates
    // the program if the old thread is still joinable, and replaces stop_, which the old thread
    // points at. Set_Lang runs again so a changed language shows.
    End_Sweep();
    Set_Lang();
    rules_ = std::move(rules);
    context_ = std::move(context);
    // One result slot per rule, so Show_Result can index by the rule's place in rules_.
    results_.assign(rules_.size(), Probe_Result{});
    answered_ = 0;
    Fill_Lines();
    PB_Progress->setRange(0, static_cast<int>(rules_.size()));
    Update_Progress();
    Btn_Stop->setEnabled(true);
    show();
    raise();
    Run_Sweep();
}

void TFModbus_Probe::Fill_Lines()
{
    LV_Results->clear();
    for (const Probe_Rule& rule : rules_) {
        auto* item = new QTreeWidgetItem(LV_Results);
        item->setText(0, Q(Rule_Label(rule, state_.Lang_Text)));
        item->setToolTip(0, item->text(0));
        item->setText(1, Q(Slave_Text(rule)));
    }
    LV_Results->setCurrentItem(nullptr);   // every line shows its colour
}

// The sweep's thread posts each result, and its end, back to the window.
void TFModbus_Probe::Run_Sweep()
{
    // Each sweep gets a new number; results queued by an earlier sweep that arrive after a new
    // Start fail the number check and are dropped.
    const int number = ++sweep_number_;
    stop_ = std::make_unique<Probe_Stop>();
    finished_ = false;
    Probe_Options options;
    options.Timeout_Ms = context_.Timeout_Ms;
    // The thread gets its own copy of the rules and a raw pointer to the stop object; stop_
    // outlives it because it is replaced only after End_Sweep has joined.
    worker_ = std::thread([this, number, options, rules = rules_, stop = stop_.get()] {
        Run_Probe(rules, options, *stop, [this, number](std::size_t index, const Probe_Result& result) {
            // Queued to the window's thread, so widgets and results_ are touched only there; the
            // result is copied into the call.
            QMetaObject::invokeMethod(this, [this, number, index, result] {
                if (number == sweep_number_)
                    Show_Result(index, result);
            }, Qt::QueuedConnection);
        });
        // Posted last from the same thread, after every result of the sweep.
        QMetaObject::invokeMethod(this, [this, number] {
            if (number == sweep_number_)
                Sweep_Finished();
        }, Qt::QueuedConnection);
    });
}

void TFModbus_Probe::Show_Result(std::size_t index, const Probe_Result& result)
{
    QTreeWidgetItem* item = LV_Results->topLevelItem(static_cast<int>(index));
    // An index with no line is ignored.
    if (item == nullptr)
        return;
    const Probe_Rule& rule = rules_[index];
    const Text_Table& texts = state_.Lang_Text;
    results_[index] = result;
    item->setText(Col_Result, Q(Result_Text(rule, result, texts, context_.Timeout_Ms)));
    // Values, data bytes and variables are filled only for an answered rule; any other outcome
    // leaves those columns empty.
    if (result.Outcome == Probe_Outcome::Ok) {
        item->setText(Col_Values, Q(Values_Text(rule, result, Values_Per_Line)));
        // Bytes above the order they are shown in; one variable per line.
        item->setText(Col_Data, Q(Data_Bytes_Text(Data_Array_Bytes(rule, result.Values)) + "\n"
                                  + Data_Order_Text(rule, texts)));
        item->setText(Col_Variables, Q(Variables_Text(rule, result, context_, texts, "\n", Note_Layout::Own_Lines)));
    }
    for (int c = 0; c < Column_Count; ++c)
        item->setBackground(c, Colour_Of(result));
    for (int c = Col_Result; c < Column_Count; ++c)   // a long text is read whole on hovering
        item->setToolTip(c, item->text(c));
    LV_Results->doItemsLayout();   // row heights follow the wrapped texts
    // answered_ counts shown results and drives both the progress bar and the count in the status.
    ++answered_;
    Update_Progress();
}

void TFModbus_Probe::Sweep_Finished()
{
    // Posting this is the thread's last act, so the join waits only for it to return.
    if (worker_.joinable())
        worker_.join();
    finished_ = true;
    Btn_Stop->setEnabled(false);
    Update_Progress();
}

void TFModbus_Probe::Update_Progress()
{
    const Text_Table& texts = state_.Lang_Text;
    PB_Progress->setValue(static_cast<int>(answered_));
    // The summary only once the sweep has ended with a result for every rule; otherwise the count
    // "Asked n of m".
    std::string status = finished_ && answered_ == rules_.size()
                             ? Summary_Text(Summarise(results_), texts)
                             : texts[Text_Probe_Asked] + std::to_string(answered_) + texts[Text_Probe_Of]
                                   + std::to_string(rules_.size());
    // A problem reading the variables stays in view in both cases.
    if (!context_.Problem.empty())
        status += "  —  " + context_.Problem;
    L_Status->setText(Q(status));
}

void TFModbus_Probe::Btn_StopClick()
{
    // Only signals the thread; it ends on its own, and Sweep_Finished joins it when its last
    // notice arrives.
    if (stop_)
        stop_->Stop();
    Btn_Stop->setEnabled(false);
}

void TFModbus_Probe::closeEvent(QCloseEvent* event)
{
    // Stops without joining; the join comes with the finished notice, the next Start or the
    // destructor.
    Btn_StopClick();
    QDialog::closeEvent(event);
}
