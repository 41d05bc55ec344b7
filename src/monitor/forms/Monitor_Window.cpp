// The monitor window: its widgets, the monitor it runs, the refresh timer
// and the CSV recording the monitor's threads write to.
#include "monitor/forms/Monitor_Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "monitor/Monitor_Texts.h"
#include "monitor/forms/Monitor_Models.h"
#include "monitor/forms/Trend_Loader.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"
#include "ui/Screen_Fit.h"

namespace {

constexpr int Window_Width = 1400;
constexpr int Window_Height = 900;
// This is the fixed height of the container that holds the title band.
constexpr int Title_Height = 69;
// The log keeps at most this many lines; setMaximumBlockCount drops the oldest ones first.
constexpr int Log_Lines = 2000;
// The first heights of the tables, the trend and the log (the user moves
// the splitters between them).
constexpr int Tables_Height = 230;
constexpr int Trend_Height = 430;
constexpr int Log_Height = 150;

QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // With auto-default off, pressing Enter in the dialog does not press whichever button last had
    // focus.
    button->setAutoDefault(false);
    button->setMinimumSize(110, 28);
    return button;
}

QTableView* Make_Table(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return table;
}

// The samples as plain values for the trend's module.
std::vector<Trend_Point> Trend_Points(const std::vector<Trend_Sample>& samples)
{
    // Each sample's time is turned into whole milliseconds since the clock's epoch, the plain
    // number the trend's module takes.
    std::vector<Trend_Point> points;
    points.reserve(samples.size());
    for (const Trend_Sample& sample : samples)
        points.push_back({sample.Variable,
                          std::chrono::duration_cast<std::chrono::milliseconds>(sample.Time.time_since_epoch()).count(),
                          sample.Value});
    return points;
}

}   // namespace

// The recording the monitor's threads append to, one poll at a time.
struct Monitor_Window::Recorder {
    // The mutex guards File and the fields below. The window's thread holds it to open, finish or
    // query the file, and the monitor's threads hold it on every poll.
    std::mutex Mutex;
    Csv_Recording File;
    // This points at the window's rules_. It is set in Start_Monitor before any monitor exists,
    // and while it is null Heard writes nothing.
    const std::vector<Monitor_Rule>* Rules = nullptr;
    std::size_t Variable_Count = 0;
    int Timeout_Ms = 0;
    const Text_Table* Texts = nullptr;

    void Heard(const Monitor_Poll& poll)
    {
        std::lock_guard lock(Mutex);
        // A poll that arrives while no file is open is dropped. poll.Rule indexes the rules the
        // monitor was built with.
        if (File.Is_Open() && Rules != nullptr)
            File.Append(Monitor_Csv_Record((*Rules)[poll.Rule], poll, Variable_Count, *Texts, Timeout_Ms));
    }
};

Monitor_Window::Monitor_Window(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes), recorder_(std::make_unique<Recorder>())
{
    setObjectName("FModbus_Monitor");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Create_Widgets();
    // The refresh timer is created here but only starts in Start_Monitor, and Stop stops it again.
    refresh_ = new QTimer(this);
    refresh_->setInterval(Refresh_Ms);
    connect(refresh_, &QTimer::timeout, this, &Monitor_Window::Refresh);
    resize(Window_Width, Window_Height);
    // Labels every widget once they all exist; Set_Lang needs the models and buttons that
    // Create_Widgets makes.
    Set_Lang();
}

Monitor_Window::~Monitor_Window()
{
    // Stopping here ends the polling and finishes any recording before the members they use are
    // destroyed.
    Stop();
}

void Monitor_Window::Create_Widgets()
{
    auto* title = new QWidget(this);
    title->setFixedHeight(Title_Height);
    band_ = Make_Title_Band(title, Q(state_.SW_Code));
    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    Btn_Start_Stop = Make_Button(this, "Btn_Start_Stop");
    Btn_Record = Make_Button(this, "Btn_Record");
    Btn_Close = Make_Button(this, "Btn_Close");
    connect(Btn_Start_Stop, &QPushButton::clicked, this, &Monitor_Window::Start_Stop_Clicked);
    connect(Btn_Record, &QPushButton::clicked, this, &Monitor_Window::Record_Clicked);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::close);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(Make_Tables());
    split->addWidget(Make_Trend());
    split->addWidget(Make_Log());
    split->setSizes({Tables_Height, Trend_Height, Log_Height});

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 6, 16, 6);
    bottom->addWidget(L_Status, 1);
    bottom->addWidget(Btn_Start_Stop);
    bottom->addWidget(Btn_Record);
    bottom->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
}

QWidget* Monitor_Window::Make_Tables()
{
    // The models are made before the tables that show them and before Set_Lang relabels them.
    rule_model_ = new Rule_Status_Model(state_.Lang_Text, this);
    variable_model_ = new Variable_Status_Model(state_.Lang_Text, this);
    connect(variable_model_, &Variable_Status_Model::Trend_Changed, this, &Monitor_Window::Trend_Changed);
    auto* split = new QSplitter(Qt::Horizontal, this);
    TV_Variables = Make_Table(split, "TV_Variables", variable_model_);
    TV_Rules = Make_Table(split, "TV_Rules", rule_model_);
    TV_Variables->setColumnWidth(Variable_Status_Model::Col_Name, 180);
    TV_Variables->setColumnWidth(Variable_Status_Model::Col_Raw, 90);
    TV_Rules->setColumnWidth(Rule_Status_Model::Col_Rule, 80);
    TV_Rules->setColumnWidth(Rule_Status_Model::Col_Slave, 200);
    TV_Rules->setColumnWidth(Rule_Status_Model::Col_Poll, 90);
    TV_Rules->setColumnWidth(Rule_Status_Model::Col_Last, 200);
    for (int column = Rule_Status_Model::Col_Answers; column < Rule_Status_Model::Column_Count; ++column)
        TV_Rules->setColumnWidth(column, 80);
    split->addWidget(TV_Variables);
    split->addWidget(TV_Rules);
    // Of the 1400-pixel width, 560 go to the variables and 840 to the rules.
    split->setSizes({Window_Width * 2 / 5, Window_Width * 3 / 5});
    return split;
}

// The trend's controls; the trend itself comes with Open_Trend.
QWidget* Monitor_Window::Make_Trend()
{
    auto* box = new QWidget(this);
    CB_Pause = new QCheckBox(box);
    CB_Pause->setObjectName("CB_Pause");
    // trend_ stays null until Open_Trend loads the module; until then, and when loading fails,
    // these controls change nothing.
    connect(CB_Pause, &QCheckBox::toggled, this, [this](bool paused) {
        if (trend_)
            trend_->Set_Paused(paused);
    });
    Btn_Reset_Zoom = Make_Button(box, "Btn_Reset_Zoom");
    connect(Btn_Reset_Zoom, &QPushButton::clicked, this, [this] {
        if (trend_)
            trend_->Reset_Zoom();
    });
    L_Minutes = new QLabel(box);
    SB_Minutes = new QSpinBox(box);
    SB_Minutes->setObjectName("SB_Minutes");
    SB_Minutes->setRange(1, Trend_View::Longest_Minutes);
    SB_Minutes->setValue(5);
    // The range tops out at the trend view's Longest_Minutes; the window starts at 5.
    connect(SB_Minutes, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (trend_)
            trend_->Set_Minutes(minutes);
    });
    L_Trend_Hint = new QLabel(box);
    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(16, 4, 16, 0);
    controls->addWidget(L_Trend_Hint, 1);
    controls->addWidget(L_Minutes);
    controls->addWidget(SB_Minutes);
    controls->addWidget(CB_Pause);
    controls->addWidget(Btn_Reset_Zoom);
    trend_layout_ = new QVBoxLayout(box);
    trend_layout_->setContentsMargins(0, 0, 0, 0);
    trend_layout_->addLayout(controls);
    trend_layout_->addStretch(1);   // until Open_Trend puts the trend here
    return box;
}

// Loads the trend's module on the window's first opening (not before:
// most sessions never open the monitor). Without it the window works on
// and the trend area says why there is no trend.
void Monitor_Window::Open_Trend()
{
    // Runs only once per window: after the first call, either the trend or the label explaining
    // its absence exists.
    if (trend_ != nullptr || L_Trend_Missing != nullptr)
        return;
    QWidget* box = CB_Pause->parentWidget();
    // takeAt hands the stretch item back to the caller, so it is deleted here. The trend or the
    // label then fills the space.
    delete trend_layout_->takeAt(trend_layout_->count() - 1);   // the stretch
    const Trend_Load load = Load_Trend_View(Trend_Module_Folders(state_), box);
    if (load.View == nullptr) {
        // Found tells a missing module from one that failed to load; Set_Trend_Lang picks the text
        // from it.
        trend_module_found_ = load.Found;
        trend_failure_ = load.Detail;
        L_Trend_Missing = new QLabel(box);
        L_Trend_Missing->setObjectName("L_Trend_Missing");
        L_Trend_Missing->setWordWrap(true);
        L_Trend_Missing->setAlignment(Qt::AlignCenter);
        L_Trend_Missing->setTextInteractionFlags(Qt::TextSelectableByMouse);
        trend_layout_->addWidget(L_Trend_Missing, 1);
        // These controls are disabled because no trend exists for them to drive.
        for (QWidget* control : std::initializer_list<QWidget*>{CB_Pause, Btn_Reset_Zoom, SB_Minutes})
            control->setEnabled(false);
    } else {
        trend_ = load.View;
        // Carries over any minutes or pause state chosen before the trend existed.
        trend_->Set_Minutes(SB_Minutes->value());
        trend_->Set_Paused(CB_Pause->isChecked());
        trend_layout_->addWidget(trend_->Widget(), 1);
    }
    Set_Trend_Lang();
}

void Monitor_Window::Set_Trend_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    if (trend_)
        trend_->Set_Time_Title(Q(texts[Monitor_Text::Time_Axis]));
    if (L_Trend_Missing)
        L_Trend_Missing->setText(Q(Fill_Text(
            texts[trend_module_found_ ? Monitor_Text::Trend_Not_Loaded : Monitor_Text::Trend_Not_Found],
            {Trend_Module_File, trend_failure_})));
}

QWidget* Monitor_Window::Make_Log()
{
    auto* box = new QWidget(this);
    L_Log = new QLabel(box);
    CB_Log_Rule = new QComboBox(box);
    CB_Log_Rule->setObjectName("CB_Log_Rule");
    CB_Log_Rule->setMinimumWidth(320);
    connect(CB_Log_Rule, &QComboBox::currentIndexChanged, this, &Monitor_Window::Log_Rule_Chosen);
    TE_Log = new QPlainTextEdit(box);
    TE_Log->setObjectName("TE_Log");
    TE_Log->setReadOnly(true);
    TE_Log->setMaximumBlockCount(Log_Lines);
    TE_Log->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* choice = new QHBoxLayout;
    choice->addWidget(L_Log);
    choice->addWidget(CB_Log_Rule);
    choice->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 4, 16, 0);
    layout->addLayout(choice);
    layout->addWidget(TE_Log, 1);
    return box;
}

void Monitor_Window::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Monitor_Text::Caption]));
    band_.L_SW_Desc->setText(Q(texts[Monitor_Text::Caption]));
    band_.L_SW_Desc->adjustSize();
    CB_Pause->setText(Q(texts[Monitor_Text::Pause]));
    Btn_Reset_Zoom->setText(Q(texts[Monitor_Text::Reset_Zoom]));
    L_Minutes->setText(Q(texts[Monitor_Text::Minutes_Shown]));
    L_Trend_Hint->setText(Q(texts[Monitor_Text::Trend_Hint]));
    L_Log->setText(Q(texts[Monitor_Text::Log_Of]));
    // Entry 0 is the no-log choice that Start adds. Before the first Start the combo is empty and
    // there is nothing to rename.
    if (CB_Log_Rule->count() > 0)
        CB_Log_Rule->setItemText(0, Q(texts[Monitor_Text::No_Log]));
    Btn_Close->setText(Q(texts[Monitor_Text::Close]));
    Set_Trend_Lang();
    rule_model_->Relabel();
    variable_model_->Relabel();
    Update_Controls();
}

void Monitor_Window::Update_Controls()
{
    const Text_Table& texts = state_.Lang_Text;
    Btn_Start_Stop->setText(Q(texts[Running() ? Monitor_Text::Stop : Monitor_Text::Start]));
    // Start is offered only when there are rules to poll. Record is offered while polling, or
    // while a recording is open so it can be stopped.
    Btn_Start_Stop->setEnabled(Running() || !rules_.empty());
    Btn_Record->setText(Q(texts[Recording() ? Monitor_Text::Stop_Recording : Monitor_Text::Record]));
    Btn_Record->setEnabled(Running() || Recording());
    std::string status = Running() ? Fill_Text(texts[Monitor_Text::Polling], {std::to_string(rules_.size())})
                                   : texts[Monitor_Text::Stopped];
    // The counts stay in the status after a stop, because monitor_ is kept until the next start.
    if (monitor_)
        status += "  \u2014  " + Counts_Text(monitor_->Rule_States(), texts);
    if (Recording())
        status += "  \u2014  " + Fill_Text(texts[Monitor_Text::Recording_To], {recorder_->File.Target().string()});
    L_Status->setText(Q(status));
}

void Monitor_Window::Start(std::vector<Monitor_Rule> rules, Probe_Context context)
{
    // Stopping first keeps the previous run for the report and finishes its recording. This
    // matters because the recorder and the old monitor refer to rules_, which is replaced just
    // below.
    Stop();
    Open_Trend();
    rules_ = std::move(rules);
    context_ = std::move(context);
    // The configuration folder is taken at the start, so the report's results are filed under the
    // configuration that was polled.
    conf_dir_ = state_.Configuration.Dir;
    rule_model_->Reset(rules_, context_.Timeout_Ms);
    variable_model_->Reset(context_.Variables, rules_);
    // Signals are blocked while the combo is rebuilt, so Log_Rule_Chosen does not reach the old
    // monitor. Rule i lands at entry i + 1, after the no-log entry.
    CB_Log_Rule->blockSignals(true);
    CB_Log_Rule->clear();
    CB_Log_Rule->addItem(Q(state_.Lang_Text[Monitor_Text::No_Log]));
    for (const Monitor_Rule& rule : rules_)
        CB_Log_Rule->addItem(Q(Rule_Head(rule.Rule)));
    CB_Log_Rule->blockSignals(false);
    TE_Log->clear();
    Set_Lang();
    show();
    // The window is fitted after show(), once its size is known.
    Fit_Into_Available_Screen(*this);
    raise();
    activateWindow();
    // The monitor starts last, after the models, the log choice and the labels all describe the
    // new rules.
    Start_Monitor();
}

void Monitor_Window::Start_Monitor()
{
    // With no rules there is no monitor to run. The controls are updated and a warning explains
    // why nothing is polled.
    if (rules_.empty()) {
        Update_Controls();
        boxes_.Warning(state_.Lang_Text[Monitor_Text::No_Rules]);
        return;
    }
    Monitor_Options options;
    options.Timeout_Ms = context_.Timeout_Ms;
    {
        // The fields are set under the mutex before the monitor exists, so the first Heard from a
        // monitor thread sees them complete.
        std::lock_guard lock(recorder_->Mutex);
        recorder_->Rules = &rules_;
        recorder_->Variable_Count = context_.Variables.size();
        recorder_->Timeout_Ms = context_.Timeout_Ms;
        recorder_->Texts = &state_.Lang_Text;
    }
    Recorder* recorder = recorder_.get();
    // The raw recorder pointer stays valid for the monitor's lifetime, because the window owns
    // both and its destructor stops the monitor first.
    monitor_ = std::make_unique<Live_Monitor>(rules_, context_.Variables, options,
                                              [recorder](const Monitor_Poll& poll) { recorder->Heard(poll); });
    // The current trend choice and log rule are passed on before Start, so the first polls already
    // feed them.
    monitor_->Trend(variable_model_->Trended());
    Log_Rule_Chosen(CB_Log_Rule->currentIndex());
    monitor_->Start();
    // Marks this run as not yet copied into the report; Keep_For_Report clears the mark.
    run_to_keep_ = true;
    refresh_->start();
    Update_Controls();
}

void Monitor_Window::Stop()
{
    if (monitor_) {
        monitor_->Stop();
        // Picks up the results and log entries that arrived before the stop, so the tables show
        // the run's final state.
        Refresh();   // what came before the stop
        Keep_For_Report();
    }
    refresh_->stop();
    // Stopping polling also ends the recording, so a stopped monitor never leaves a file open.
    Stop_Recording();
    Update_Controls();
}

// The commissioning report shows the last results of a run, as it shows a
// rule test's answers. Kept once per run: closing the window after a later
// rule test must not put the older results back over its answers.
void Monitor_Window::Keep_For_Report()
{
    // This run has already been kept, or never started since the last keep.
    if (!run_to_keep_)
        return;
    run_to_keep_ = false;
    const std::vector<Rule_Status> states = monitor_->Rule_States();
    if (std::none_of(states.begin(), states.end(), [](const Rule_Status& status) { return status.Polled; }))
        return;   // stopped before any answer or failure: nothing to show
    // Replaces the report's last results with this run's lines, filed under the folder taken in
    // Start.
    state_.Last_Probe = {conf_dir_, Monitor_Lines(rules_, states, state_.Lang_Text, context_.Timeout_Ms)};
}

bool Monitor_Window::Running() const
{
    // monitor_ survives a Stop, so its being present is not enough; the monitor itself is asked
    // whether it still runs.
    return monitor_ && monitor_->Running();
}

void Monitor_Window::Start_Stop_Clicked()
{
    if (Running())
        Stop();
    else
        Start_Monitor();
}

void Monitor_Window::Refresh()
{
    if (!monitor_)
        return;
    rule_model_->Refresh(monitor_->Rule_States());
    variable_model_->Refresh(monitor_->Variable_States());
    std::vector<Trend_Sample> samples = monitor_->Take_Samples();
    if (trend_)
        trend_->Add(Trend_Points(samples));
    // Entry 0 is no-log and gives -1, which matches no entry. Take_Log empties the monitor's log,
    // so entries of other rules are discarded here.
    const int logged = CB_Log_Rule->currentIndex() - 1;
    for (const Log_Entry& entry : monitor_->Take_Log())
        if (static_cast<int>(entry.Rule) == logged)
            TE_Log->appendPlainText(Q(Log_Line(rules_[entry.Rule], entry, state_.Lang_Text, context_.Timeout_Ms)));
    Update_Controls();
}

void Monitor_Window::Log_Rule_Chosen(int index)
{
    // Clears the log on every change of choice. The monitor is told which rule to log, or none for
    // entry 0 and for the -1 of an empty combo.
    TE_Log->clear();
    if (monitor_)
        monitor_->Log_Rule(index >= 1 ? std::optional<std::size_t>(index - 1) : std::nullopt);
}

void Monitor_Window::Trend_Changed()
{
    std::vector<std::pair<std::size_t, QString>> shown;
    // Pairs each ticked index with its name for the trend's legend; the monitor takes the indexes
    // alone.
    for (std::size_t variable : variable_model_->Trended())
        shown.emplace_back(variable, variable_model_->Name(variable));
    if (trend_)
        trend_->Show_Variables(shown);
    if (monitor_)
        monitor_->Trend(variable_model_->Trended());
}

void Monitor_Window::Record_Clicked()
{
    if (Recording()) {
        Stop_Recording();
        return;
    }
    const Text_Table& texts = state_.Lang_Text;
    QString file = QFileDialog::getSaveFileName(this, Q(texts[Monitor_Text::Record]), QString(),
                                                Q(texts[Monitor_Text::Csv_Filter]));
    // An empty name means the file dialog was cancelled.
    if (!file.isEmpty())
        Start_Recording(S(file));
}

bool Monitor_Window::Start_Recording(const std::filesystem::path& file)
{
    Write_Result opened;
    {
        std::lock_guard lock(recorder_->Mutex);
        // The file is opened under the mutex because a monitor thread may call Heard at the same
        // moment.
        opened = recorder_->File.Open(file, Monitor_Csv_Header(context_.Variables));
    }
    if (!opened)
        boxes_.Error(Fill_Text(state_.Lang_Text[Monitor_Text::Record_Failed], {file.string(), opened.reason}));
    Update_Controls();
    return static_cast<bool>(opened);
}

void Monitor_Window::Stop_Recording()
{
    Write_Result finished;
    std::string target;
    {
        std::lock_guard lock(recorder_->Mutex);
        // Returning here lets Stop call this method whether or not a recording is open.
        if (!recorder_->File.Is_Open())
            return;
        // The target is read before Finish, for the error message.
        target = recorder_->File.Target().string();
        finished = recorder_->File.Finish();
    }
    // The error box is shown after the lock is released, so a modal box does not hold back the
    // monitor threads that append polls.
    if (!finished)
        boxes_.Error(Fill_Text(state_.Lang_Text[Monitor_Text::Record_Failed], {target, finished.reason}));
    Update_Controls();
}

bool Monitor_Window::Recording() const
{
    // The mutex is taken because the monitor threads open and close nothing but still read File
    // under the same lock.
    std::lock_guard lock(recorder_->Mutex);
    return recorder_->File.Is_Open();
}

// Escape, the close box, Close and the dialog's closing all hide the window.
void Monitor_Window::hideEvent(QHideEvent* event)
{
    // Every way of closing passes through the hide, so polling and recording end whenever the
    // window leaves the screen.
    Stop();
    QDialog::hideEvent(event);
}
