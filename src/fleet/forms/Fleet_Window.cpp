// The Fleet window and its runs in the background.
#include "fleet/forms/Fleet_Window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <ctime>

#include "fleet/Fleet_Texts.h"
#include "fleet/forms/Fleet_Table_Model.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Form_Style.h"
#include "ui/Qt_Text.h"

namespace {

// The window's first size in pixels, before the user resizes it.
constexpr int Initial_Width = 980;
constexpr int Initial_Height = 560;

QPushButton* Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// The order matters: the widgets must exist before Set_Lang gives them text and Update_Controls
// enables them.
Fleet_Window::Fleet_Window(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes)
{
    Create_Widgets();
    Set_Lang();
    Update_Controls();
}

// The worker thread captures this, so it is joined here; Join_Worker raises the stop flag before
// it joins.
Fleet_Window::~Fleet_Window()
{
    Join_Worker();
}

void Fleet_Window::Create_Widgets()
{
    Apply_Form_Style(this);
    setObjectName("Fleet_Window");
    resize(Initial_Width, Initial_Height);
    // The model holds Lang_Text by reference, so Relabel after a language change picks up the new
    // words.
    model_ = new Fleet_Table_Model(state_.Lang_Text, this);
    TV_Fleet = new QTableView(this);
    TV_Fleet->setObjectName("TV_Fleet");
    TV_Fleet->setModel(model_);
    TV_Fleet->setSortingEnabled(true);
    // With sorting enabled this already calls the model's sort, so sort_column_ is set before the
    // first Set_Rows and every fresh list arrives sorted by configuration.
    TV_Fleet->sortByColumn(static_cast<int>(Fleet_Column::Configuration), Qt::AscendingOrder);
    TV_Fleet->setSelectionBehavior(QAbstractItemView::SelectRows);
    TV_Fleet->setSelectionMode(QAbstractItemView::SingleSelection);
    TV_Fleet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_Fleet->verticalHeader()->hide();
    TV_Fleet->horizontalHeader()->setStretchLastSection(true);
    // The view has the model itself, with no proxy, so a clicked index's row is a position in
    // model_->Rows().
    connect(TV_Fleet, &QTableView::doubleClicked, this, &Fleet_Window::Row_Double_Clicked);

    Btn_Check_All = Button(this, "Btn_Check_All");
    Btn_Compile_All = Button(this, "Btn_Compile_All");
    Btn_Stop = Button(this, "Btn_Stop");
    Btn_Close = Button(this, "Btn_Close");
    PB_Progress = new QProgressBar(this);
    PB_Progress->setObjectName("PB_Progress");
    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    connect(Btn_Check_All, &QPushButton::clicked, this, &Fleet_Window::Check_All);
    connect(Btn_Compile_All, &QPushButton::clicked, this, &Fleet_Window::Compile_All);
    connect(Btn_Stop, &QPushButton::clicked, this, &Fleet_Window::Stop);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(Btn_Check_All), static_cast<QWidget*>(Btn_Compile_All),
                            static_cast<QWidget*>(Btn_Stop), static_cast<QWidget*>(PB_Progress),
                            static_cast<QWidget*>(L_Status)})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TV_Fleet);
    layout->addLayout(buttons);
}

void Fleet_Window::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Fleet_Text::Caption]));
    Btn_Check_All->setText(Q(texts[Fleet_Text::Check_All]));
    Btn_Compile_All->setText(Q(texts[Fleet_Text::Compile_All]));
    Btn_Stop->setText(Q(texts[Fleet_Text::Stop]));
    Btn_Close->setText(Q(texts[Fleet_Text::Close]));
    model_->Relabel();
    Update_Controls();
}

// While a run goes on, the rows are kept, because the worker reports by name for the
// configurations it was given. Each showing when idle lists PROJECTS again and starts a check.
void Fleet_Window::Show_Fleet()
{
    if (!running_)
        model_->Set_Rows(Fleet_Rows_Of(state_.Projects_Dir));
    show();
    raise();
    activateWindow();
    if (!running_)
        Check_All();
}

void Fleet_Window::Check_All()
{
    Run(Fleet_Command::Check);
}

void Fleet_Window::Compile_All()
{
    // Compile_All is refused while a run goes on and needs the user's yes; Check_All gets its
    // refusal from Run.
    if (running_ || !boxes_.Question(state_.Lang_Text[Fleet_Text::Compile_All_Question]))
        return;
    Run(Fleet_Command::Compile);
}

// Stop only raises the flag; stop_ is null before the first run. The run ends on its own, and
// Run_Finished then marks it stopped.
void Fleet_Window::Stop()
{
    if (stop_)
        *stop_ = true;
}

// The run's thread posts each configuration's result, and its end, back to
// the window; results of an earlier run that arrive late are dropped.
void Fleet_Window::Run(Fleet_Command command)
{
    if (running_)
        return;
    // Assigning to a joinable std::thread terminates the program, so any earlier thread is joined
    // before worker_ is replaced.
    Join_Worker();
    std::vector<Fleet_Configuration> configurations;
    for (const Fleet_Row& row : model_->Rows())
        configurations.push_back(row.configuration);
    // Each run gets a new number; the posted callbacks carry it, and Show_Result and Run_Finished
    // compare it with run_number_.
    const int number = ++run_number_;
    command_ = command;
    running_ = true;
    stopped_ = false;
    done_ = 0;
    total_ = static_cast<int>(configurations.size());
    // Each run gets a fresh flag; the thread sees it only through a raw pointer, which stays valid
    // because stop_ is replaced only in a later Run, after the join above.
    stop_ = std::make_unique<std::atomic<bool>>(false);
    Fleet_Run_Options options;
    options.command = command;
    options.jobs = Default_Jobs();
    options.gather_facts = true;
    options.with_map_counts = true;
    options.now = std::time(nullptr);
    // The configurations, the options and a copy of the text table move into the thread, so it
    // never touches the model or state_ while the window changes them.
    worker_ = std::thread([this, number, options, configurations = std::move(configurations),
                           texts = state_.Lang_Text, stop = stop_.get()] {
        const Fleet_Run_Totals totals = Run_Fleet(
            configurations, options, texts,
            [](const Fleet_Configuration&, const Command_Output&) {}, stop,
            [this, number](const Fleet_Configuration& configuration, const Command_Output& output,
                           const Fleet_Facts& facts) {
                // Model changes must happen on the window's thread, so each result is queued there
                // by value: the name, exit code and facts are copied into the posted call.
                QMetaObject::invokeMethod(this, [this, number, name = configuration.name,
                                                 exit_code = output.exit_code, facts] {
                    Show_Result(number, name, exit_code, facts);
                }, Qt::QueuedConnection);
            });
        // Queued calls from one thread to one receiver arrive in order, so Run_Finished comes
        // after every Show_Result of the same run.
        QMetaObject::invokeMethod(this, [this, number, reported = totals.reported] {
            Run_Finished(number, reported);
        }, Qt::QueuedConnection);
    });
    Update_Controls();
}

void Fleet_Window::Show_Result(int number, const std::string& name, int exit_code, const Fleet_Facts& facts)
{
    if (number != run_number_)
        return;
    // For a compile run -1 is passed, so the check column keeps the last check's outcome.
    model_->Set_Result(name, command_ == Fleet_Command::Check ? exit_code : -1, facts);
    ++done_;
    Update_Controls();
}

void Fleet_Window::Run_Finished(int number, int reported)
{
    if (number != run_number_)
        return;
    running_ = false;
    // A run is counted as stopped when fewer configurations reported than were sent: with 12 sent
    // and 7 reported, stopped_ is true and the status shows 7 of 12.
    stopped_ = reported < total_;
    // The thread has already posted its last call, so this join only waits for its lambda to
    // return.
    Join_Worker();
    const QHeaderView* header = TV_Fleet->horizontalHeader();
    // Results change the sort keys, but the model is not sorted again while a run goes on; the
    // header's current indicator is applied once at the end.
    model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    Update_Controls();
}

void Fleet_Window::Row_Double_Clicked(const QModelIndex& index)
{
    if (!index.isValid() || !Open_Configuration)
        return;
    // index.row() counts rows in the current sort order, which is the order Rows() returns.
    const std::string name = model_->Rows()[static_cast<std::size_t>(index.row())].configuration.name;
    Open_Configuration(name);
}

void Fleet_Window::Update_Controls()
{
    const Text_Table& texts = state_.Lang_Text;
    Btn_Check_All->setEnabled(!running_);
    Btn_Compile_All->setEnabled(!running_);
    Btn_Stop->setEnabled(running_);
    // A range of 0 to 0 makes QProgressBar show a busy indicator, so the maximum is at least 1
    // even with no configurations.
    PB_Progress->setRange(0, std::max(total_, 1));
    PB_Progress->setValue(done_);
    PB_Progress->setVisible(running_);
    const std::string done = std::to_string(done_), total = std::to_string(total_);
    std::string status;
    if (running_)
        status = Fill_Text(texts[Fleet_Text::Progress], {done, total});
    else if (stopped_)
        status = Fill_Text(texts[Fleet_Text::Stopped], {done, total});
    else if (run_number_ > 0)
        status = Fill_Text(texts[Fleet_Text::Done], {total});
    L_Status->setText(Q(status));
}

void Fleet_Window::Join_Worker()
{
    if (worker_.joinable()) {
        Stop();
        worker_.join();
    }
}

void Fleet_Window::closeEvent(QCloseEvent* event)
{
    // Closing does not wait for the thread: it only raises the stop flag, and the join happens in
    // the destructor or the next Run.
    Stop();
    QDialog::closeEvent(event);
}
