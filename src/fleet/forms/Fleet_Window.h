// Fleet: the configurations of PROJECTS side by side, with each one's
// device address, check outcome, data array map findings, nearest
// certificate end, whether "bin" holds what it compiles to now, its last
// update and the changes since. The columns sort; a double click opens
// the configuration. "Check all" (run on opening too) and "Compile all"
// work on a thread of their own, one configuration after the other on the
// machine's cores, show their progress and stop on "Stop"; the window
// stays usable meanwhile.
#pragma once
#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fleet/Fleet_Run.h"
#include "ui/Lang_Form.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class Fleet_Table_Model;
class Message_Box;
struct Shell_State;

class Fleet_Window : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    Fleet_Window(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);
    ~Fleet_Window() override;

    // Lists the configurations of PROJECTS anew, shows the window and checks them all.
    void Show_Fleet();
    void Check_All();
    void Compile_All();
    void Stop();
    bool Running() const { return running_; }
    void Set_Lang() override;

    // Opens a configuration by its name (set by whoever shows the window).
    std::function<void(const std::string& name)> Open_Configuration;

    Fleet_Table_Model* Model() const { return model_; }
    QTableView* Table() const { return TV_Fleet; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Create_Widgets();
    void Run(Fleet_Command command);
    void Show_Result(int number, const std::string& name, int exit_code, const Fleet_Facts& facts);
    void Run_Finished(int number, int reported);
    void Row_Double_Clicked(const QModelIndex& index);
    void Update_Controls();
    void Join_Worker();

    Shell_State& state_;
    Message_Box& boxes_;
    Fleet_Table_Model* model_ = nullptr;
    QTableView* TV_Fleet = nullptr;
    QPushButton* Btn_Check_All = nullptr;
    QPushButton* Btn_Compile_All = nullptr;
    QPushButton* Btn_Stop = nullptr;
    QPushButton* Btn_Close = nullptr;
    QProgressBar* PB_Progress = nullptr;
    QLabel* L_Status = nullptr;

    std::thread worker_;
    std::unique_ptr<std::atomic<bool>> stop_;
    Fleet_Command command_ = Fleet_Command::Check;
    bool running_ = false;
    int run_number_ = 0;
    int done_ = 0;
    int total_ = 0;
    bool stopped_ = false;
};
