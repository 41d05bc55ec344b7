// The rule test window: its widgets, the sweep thread and the results it
// posts back.
#include "probe/UModbus_Probe.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "probe/Probe_Texts.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Window_Width = 1100;
constexpr int Window_Height = 440;
constexpr int Title_Height = 69;
constexpr int Column_Count = 6;
constexpr int Col_Result = 2, Col_Values = 3, Col_Data = 4, Col_Variables = 5;
const int Column_Widths[Column_Count] = {150, 150, 190, 190, 210, 200};

const QColor Answered(200, 240, 200);
const QColor Failed(255, 205, 205);
const QColor Not_Asked(255, 250, 200);

QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(110, 28);
    return button;
}

QColor Colour_Of(const Probe_Result& result)
{
    if (result.Outcome == Probe_Outcome::Ok)
        return Answered;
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
    band_ = Make_Title_Band(title, Q(state_.SW_Code));

    LV_Results = new QTreeWidget(this);
    LV_Results->setObjectName("LV_Results");
    LV_Results->setColumnCount(Column_Count);
    LV_Results->setRootIsDecorated(false);
    LV_Results->setAlternatingRowColors(false);
    LV_Results->setWordWrap(false);
    for (int c = 0; c < Column_Count; ++c)
        LV_Results->setColumnWidth(c, Column_Widths[c]);
    PB_Progress = new QProgressBar(this);
    PB_Progress->setObjectName("PB_Progress");
    PB_Progress->setTextVisible(false);
    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    Btn_Stop = Make_Button(this, "Btn_Stop");
    Btn_Close = Make_Button(this, "Btn_Close");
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
    if (stop_)
        stop_->Stop();
    if (worker_.joinable())
        worker_.join();
    finished_ = true;
}

void TFModbus_Probe::Start(std::vector<Probe_Rule> rules, Probe_Context context)
{
    End_Sweep();
    Set_Lang();
    rules_ = std::move(rules);
    context_ = std::move(context);
    results_.assign(rules_.size(), Probe_Result{});
    answered_ = 0;
    LV_Results->clear();
    for (const Probe_Rule& rule : rules_) {
        auto* item = new QTreeWidgetItem(LV_Results);
        item->setText(0, Q(Rule_Name(rule)));
        item->setToolTip(0, Q(rule.Mnemonic));
        item->setText(1, Q(Slave_Text(rule)));
    }
    PB_Progress->setRange(0, static_cast<int>(rules_.size()));
    Update_Progress();
    Btn_Stop->setEnabled(true);
    show();
    raise();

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

void TFModbus_Probe::Show_Result(std::size_t index, const Probe_Result& result)
{
    QTreeWidgetItem* item = LV_Results->topLevelItem(static_cast<int>(index));
    if (item == nullptr)
        return;
    const Probe_Rule& rule = rules_[index];
    const Text_Table& texts = state_.Lang_Text;
    results_[index] = result;
    item->setText(Col_Result, Q(Result_Text(rule, result, texts, context_.Timeout_Ms)));
    if (result.Outcome == Probe_Outcome::Ok) {
        item->setText(Col_Values, Q(Values_Text(rule, result)));
        item->setText(Col_Data, Q(Data_Text(rule, Data_Array_Bytes(rule, result.Values), texts)));
        item->setText(Col_Variables, Q(Variables_Text(rule, result, context_, texts)));
    }
    for (int c = 0; c < Column_Count; ++c)
        item->setBackground(c, Colour_Of(result));
    for (int c = Col_Result; c < Column_Count; ++c)   // a long text is read whole on hovering
        item->setToolTip(c, item->text(c));
    ++answered_;
    Update_Progress();
}

void TFModbus_Probe::Sweep_Finished()
{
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
    std::string status = finished_ && answered_ == rules_.size()
                             ? Summary_Text(Summarise(results_), texts)
                             : texts[Text_Probe_Asked] + std::to_string(answered_) + texts[Text_Probe_Of]
                                   + std::to_string(rules_.size());
    if (!context_.Problem.empty())
        status += "  —  " + context_.Problem;
    L_Status->setText(Q(status));
}

void TFModbus_Probe::Btn_StopClick()
{
    if (stop_)
        stop_->Stop();
    Btn_Stop->setEnabled(false);
}

void TFModbus_Probe::closeEvent(QCloseEvent* event)
{
    Btn_StopClick();
    QDialog::closeEvent(event);
}
