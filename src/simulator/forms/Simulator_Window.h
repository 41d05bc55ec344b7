// The slave simulator's window, opened by "Simulate slaves" in the Modbus
// dialog: Start serves the slaves of the rules as the dialog holds them
// (each on its own address and port, as in a workshop whose computer has
// been given the slaves' addresses), the list shows which slave is served
// where, and every write received appears below as it comes. Stop, Close,
// closing the window or the dialog end the simulation and close every
// socket. A slave that cannot be served is named in an error box and
// nothing is served.
#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "simulator/Modbus_Simulator.h"

class QHideEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class Message_Box;
struct Shell_State;

class Simulator_Window : public QDialog {
    Q_OBJECT
public:
    // `plan` gives what Start serves: the rules as they are at that moment.
    Simulator_Window(Shell_State& state, Message_Box& boxes, std::function<Simulator_Plan()> plan,
                     QWidget* parent = nullptr);
    ~Simulator_Window() override;

    void Set_Lang();
    void Start_Stop_Clicked();
    bool Running() const { return simulator_ && simulator_->Running(); }
    // Options for the simulations started from now on (tests put the
    // slaves on 127.0.0.1).
    void Set_Options(Simulator_Options options) { options_ = std::move(options); }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Create_Widgets();
    void Start();
    void Stop();
    void Show_Write(const Write_Record& record);
    void Update_Controls();

    Shell_State& state_;
    Message_Box& boxes_;
    std::function<Simulator_Plan()> plan_;
    Simulator_Options options_;
    std::unique_ptr<Simulator> simulator_;
    QLabel* L_Status = nullptr;
    QLabel* L_Served = nullptr;
    QListWidget* LW_Served = nullptr;
    QLabel* L_Writes = nullptr;
    QPlainTextEdit* TE_Writes = nullptr;
    QPushButton* Btn_Start_Stop = nullptr;
    QPushButton* Btn_Close = nullptr;
};
