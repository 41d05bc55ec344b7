// The Modbus rule test window: one line per rule asked (rule, slave, result,
// values, data array bytes, the IEC 61850 variables on them), green when the
// slave answered with values, red when it did not, yellow when the rule was
// not asked; a progress bar, Stop and Close. The sweep runs on a thread of
// its own and posts each result back, so the window and the dialog behind it
// stay responsive; closing the window stops the sweep.
#pragma once
#include <QDialog>
#include <memory>
#include <thread>
#include <vector>

#include "probe/Modbus_Probe.h"
#include "probe/Probe_Report.h"
#include "ui/Form_Style.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
struct Shell_State;

class TFModbus_Probe : public QDialog {
    Q_OBJECT
public:
    TFModbus_Probe(Shell_State& state, QWidget* parent = nullptr);
    ~TFModbus_Probe() override;

    // Shows the window and asks the rules (a sweep still running is stopped
    // first). The window is labelled anew from the text table each time.
    void Start(std::vector<Probe_Rule> rules, Probe_Context context);
    bool Running() const { return worker_.joinable() && !finished_; }

    void Set_Lang();
    void Btn_StopClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Fill_Lines();
    void Run_Sweep();
    void Show_Result(std::size_t index, const Probe_Result& result);
    void Sweep_Finished();
    void End_Sweep();
    void Update_Progress();

    Shell_State& state_;
    Title_Band band_;
    QTreeWidget* LV_Results = nullptr;
    QProgressBar* PB_Progress = nullptr;
    QLabel* L_Status = nullptr;
    QPushButton* Btn_Stop = nullptr;
    QPushButton* Btn_Close = nullptr;

    std::vector<Probe_Rule> rules_;
    std::vector<Probe_Result> results_;
    Probe_Context context_;
    std::size_t answered_ = 0;
    std::unique_ptr<Probe_Stop> stop_;
    std::thread worker_;
    bool finished_ = true;
    // Results posted by an earlier sweep that arrive after a new one began
    // carry an older number and are dropped.
    int sweep_number_ = 0;
};
