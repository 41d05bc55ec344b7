// The live monitor window, opened from the Modbus dialog: the polled rules
// with their last results and counts, the variables with their current
// values (tick one to plot it), the trend of the ticked variables (its
// module is loaded on the first opening, see Trend_View.h), the
// decoded log of one chosen rule, and the buttons Stop / Start, Record to
// CSV… / Stop recording and Close. The polling runs on the monitor's own
// threads; a timer takes what they found a few times a second, so the
// window stays responsive with 1024 rules at 100 ms. Stopping, closing the
// window (Escape, the close box, Close) or closing the dialog ends all
// traffic at once.
#pragma once
#include <QDialog>
#include <memory>
#include <mutex>

#include "monitor/Live_Monitor.h"
#include "monitor/Monitor_Report.h"
#include "probe/Probe_Report.h"
#include "ui/Form_Style.h"

class QCheckBox;
class QComboBox;
class QHideEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;
class QVBoxLayout;
class Message_Box;
class Rule_Status_Model;
class Trend_View;
class Variable_Status_Model;
struct Shell_State;

class Monitor_Window : public QDialog {
    Q_OBJECT
public:
    static constexpr int Refresh_Ms = 250;

    Monitor_Window(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);
    ~Monitor_Window() override;

    // Shows the window and polls the rules (a monitor still running is
    // stopped first).
    void Start(std::vector<Monitor_Rule> rules, Probe_Context context);
    void Stop();
    bool Running() const;
    void Set_Lang();

    // What Record to CSV… does once a file is chosen; false (and a message)
    // when it cannot be made.
    bool Start_Recording(const std::filesystem::path& file);
    void Stop_Recording();
    bool Recording() const;

    // Takes what the monitor found since the last refresh (the timer's work).
    void Refresh();

    // The trend, once loaded; null before the first opening and when its
    // module cannot be loaded (the trend area then says why).
    Trend_View* Trend() const { return trend_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    struct Recorder;
    void Create_Widgets();
    QWidget* Make_Tables();
    QWidget* Make_Trend();
    void Open_Trend();
    void Set_Trend_Lang();
    QWidget* Make_Log();
    void Start_Stop_Clicked();
    void Record_Clicked();
    void Log_Rule_Chosen(int index);
    void Trend_Changed();
    void Update_Controls();
    void Start_Monitor();
    void Keep_For_Report();

    Shell_State& state_;
    Message_Box& boxes_;
    Title_Band band_;
    QTableView* TV_Rules = nullptr;
    QTableView* TV_Variables = nullptr;
    Trend_View* trend_ = nullptr;
    QVBoxLayout* trend_layout_ = nullptr;
    QLabel* L_Trend_Missing = nullptr;
    bool trend_module_found_ = false;   // when L_Trend_Missing is shown
    std::string trend_failure_;
    QCheckBox* CB_Pause = nullptr;
    QPushButton* Btn_Reset_Zoom = nullptr;
    QLabel* L_Minutes = nullptr;
    QSpinBox* SB_Minutes = nullptr;
    QLabel* L_Trend_Hint = nullptr;
    QLabel* L_Log = nullptr;
    QComboBox* CB_Log_Rule = nullptr;
    QPlainTextEdit* TE_Log = nullptr;
    QLabel* L_Status = nullptr;
    QPushButton* Btn_Start_Stop = nullptr;
    QPushButton* Btn_Record = nullptr;
    QPushButton* Btn_Close = nullptr;
    QTimer* refresh_ = nullptr;
    Rule_Status_Model* rule_model_ = nullptr;
    Variable_Status_Model* variable_model_ = nullptr;

    std::vector<Monitor_Rule> rules_;
    Probe_Context context_;
    std::filesystem::path conf_dir_;   // the configuration the rules came from
    bool run_to_keep_ = false;         // a run whose results the session has not kept yet
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Live_Monitor> monitor_;
};
