// The slave simulator's window.
#include "simulator/forms/Simulator_Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Message_Box.h"
#include "simulator/Simulator_Report.h"
#include "simulator/Simulator_Texts.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

namespace {

// Runs at most one Simulator at a time. Start asks the plan callback for the current plan, lists
// the rules left out, then builds and starts a Simulator with the stored options; when that
// succeeds it lists each served slave per endpoint. Stop, hiding and destruction all stop it, and
// Update_Controls reads Running() to choose the button and status texts, so it follows each of
// these. Writes reported on serving threads are queued to the window's thread and appended to a
// read-only view that keeps only the newest Writes_Kept blocks.
constexpr int Writes_Kept = 2000;   // lines of the write list; older ones scroll away

}   // namespace

Simulator_Window::Simulator_Window(Shell_State& state, Message_Box& boxes, std::function<Simulator_Plan()> plan,
                                   QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes), plan_(std::move(plan))
{
    setObjectName("Simulator_Window");
    Create_Widgets();
    Set_Lang();
    Update_Controls();
}

Simulator_Window::~Simulator_Window()
{
    // Stops serving before the members are destroyed, since the write callback captures this.
    Stop();
}

void Simulator_Window::Create_Widgets()
{
    auto* layout = new QVBoxLayout(this);
    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    L_Served = new QLabel(this);
    LW_Served = new QListWidget(this);
    LW_Served->setObjectName("LW_Served");
    L_Writes = new QLabel(this);
    TE_Writes = new QPlainTextEdit(this);
    TE_Writes->setObjectName("TE_Writes");
    TE_Writes->setReadOnly(true);
    // Beyond this count the view removes its oldest blocks.
    TE_Writes->setMaximumBlockCount(Writes_Kept);
    Btn_Start_Stop = new QPushButton(this);
    Btn_Start_Stop->setObjectName("Btn_Start_Stop");
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName("Btn_Close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(L_Status, 1);
    buttons->addWidget(Btn_Start_Stop);
    buttons->addWidget(Btn_Close);
    layout->addWidget(L_Served);
    layout->addWidget(LW_Served, 1);
    layout->addWidget(L_Writes);
    layout->addWidget(TE_Writes, 2);
    layout->addLayout(buttons);
    connect(Btn_Start_Stop, &QPushButton::clicked, this, &Simulator_Window::Start_Stop_Clicked);
    connect(Btn_Close, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 480);
}

void Simulator_Window::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Simulator_Text::Caption]));
    L_Served->setText(Q(texts[Simulator_Text::Served_Heading]));
    L_Writes->setText(Q(texts[Simulator_Text::Writes_Heading]));
    Btn_Close->setText(Q(texts[Simulator_Text::Close]));
    Update_Controls();
}

void Simulator_Window::Update_Controls()
{
    const Text_Table& texts = state_.Lang_Text;
    // Running() is false both without a simulator and with a stopped one, for example after a
    // failed start was reset.
    Btn_Start_Stop->setText(Q(texts[Running() ? Simulator_Text::Stop : Simulator_Text::Start]));
    L_Status->setText(Q(texts[Running() ? Simulator_Text::Running : Simulator_Text::Not_Running]));
}

void Simulator_Window::Start_Stop_Clicked()
{
    if (Running())
        Stop();
    else
        Start();
    Update_Controls();
}

void Simulator_Window::Start()
{
    const Text_Table& texts = state_.Lang_Text;
    // Taken once, so the served list below matches exactly the plan that was started.
    const Simulator_Plan plan = plan_();
    LW_Served->clear();
    for (const std::string& skipped : plan.Skipped_Rules)
        LW_Served->addItem(Q(Fill_Text(texts[Simulator_Text::Rule_Left_Out], {skipped})));
    // Replacing simulator_ destroys any stopped earlier simulator. Start is only reached when not
    // running.
    simulator_ = std::make_unique<Simulator>(plan, options_);
    // Writes arrive on the serving threads; they are shown on the window's.
    simulator_->On_Write([this](const Write_Record& record) {
        // The record is copied into the queued call, which runs later on the window's thread, not
        // the serving one.
        QMetaObject::invokeMethod(this, [this, record] { Show_Write(record); }, Qt::QueuedConnection);
    });
    const Simulator_Start start = simulator_->Start();
    if (!start.Ok()) {
        // Reset so that Running() reports false and no half-started simulator remains.
        simulator_.reset();
        boxes_.Error(Start_Fault_Message(start, texts));
        return;
    }
    // Each endpoint's slave keys are looked up in the plan to get their slave plans. A key without
    // a matching plan slave adds no line.
    for (const Served_Endpoint& endpoint : simulator_->Endpoints())
        for (const Slave_Key& key : endpoint.Slaves)
            for (const Slave_Plan& slave : plan.Slaves)
                if (slave.Key == key)
                    LW_Served->addItem(Q(Served_Line(slave, endpoint, texts)));
}

void Simulator_Window::Stop()
{
    if (simulator_)
        simulator_->Stop();
}

void Simulator_Window::Show_Write(const Write_Record& record)
{
    TE_Writes->appendPlainText(Q(Write_Line(record, state_.Lang_Text)));
}

void Simulator_Window::hideEvent(QHideEvent* event)
{
    // Close and the dialog's finished signal both end up hiding the window, so stopping here
    // covers every way of closing it.
    Stop();
    Update_Controls();
    QDialog::hideEvent(event);
}
