// The Modbus rule test window: one line per rule asked, green when the
// slave answered with values, red when it did not, yellow when the rule was
// not asked. What the IEC 61850 client will read comes first: the rule, its
// result and the variables with their values; then the raw values, the
// data array bytes and the slave asked. Notes that would repeat on every line
// are numbered marks explained once in a legend below the table; a value
// that two read rules fill is marked as an overlap. A progress bar counts
// the rules asked; Stop and Close. The sweep runs on a thread of its own
// and posts each result back, so the window and the dialog behind it stay
// responsive; closing the window (Escape, the close box, Close) stops the
// sweep as Stop does.
#pragma once
#include <QDialog>
#include <memory>
#include <thread>
#include <vector>

#include "probe/Modbus_Probe.h"
#include "probe/Probe_Report.h"
#include "ui/Form_Style.h"

class QHideEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
struct Shell_State;

class Rule_Test_Window : public QDialog {
    Q_OBJECT
public:
    Rule_Test_Window(Shell_State& state, QWidget* parent = nullptr);
    ~Rule_Test_Window() override;

    // Shows the window and asks the rules (a sweep still running is stopped
    // first). The window is labelled anew from the text table each time.
    // `read_rules`: every enabled read rule of the configuration, against
    // which a variable's value is checked for overlaps (none given: the
    // read rules among `rules`).
    void Start(std::vector<Probe_Rule> rules, Probe_Context context, std::vector<Probe_Rule> read_rules = {});
    bool Running() const { return worker_.joinable() && !finished_; }

    void Set_Lang();
    void Stop_Clicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Fill_Lines();
    QString Mark(int note);
    QString Variables_Cell(const Probe_Rule& rule, const Probe_Result& result, QString& hint);
    void Show_Legend();
    void Run_Sweep();
    void Show_Result(std::size_t index, const Probe_Result& result);
    void Sweep_Finished();
    // The lines of a sweep that has ended (every rule answered, refused or
    // not asked) go to the session's state, for the commissioning report.
    void Keep_For_Report();
    void End_Sweep();
    void Update_Progress();

    Shell_State& state_;
    Title_Band band_;
    QTreeWidget* LV_Results = nullptr;
    QProgressBar* PB_Progress = nullptr;
    QLabel* L_Notes = nullptr;
    QLabel* L_Status = nullptr;
    QPushButton* Btn_Stop = nullptr;
    QPushButton* Btn_Close = nullptr;

    std::vector<Probe_Rule> rules_;
    std::vector<Probe_Result> results_;
    std::vector<Probe_Rule> read_rules_;
    Probe_Context context_;
    std::size_t settled_ = 0;   // rules with a result
    std::size_t asked_ = 0;     // of those, the ones sent to their slave
    std::vector<int> notes_;    // the legend: text-table indexes, mark n at n - 1
    std::unique_ptr<Probe_Stop> stop_;
    std::thread worker_;
    bool finished_ = true;
    // Results posted by an earlier sweep that arrive after a new one began
    // carry an older number and are dropped.
    int sweep_number_ = 0;
};
