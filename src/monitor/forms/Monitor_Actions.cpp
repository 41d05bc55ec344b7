// The Monitor button of the Modbus dialog and what it starts.
#include "monitor/forms/Monitor_Actions.h"

#include <QPushButton>

#include "localisation/Lang_Text.h"
#include "monitor/Monitor_Texts.h"
#include "monitor/forms/Monitor_Window.h"
#include "state/Shell_State.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

class Monitor_Actions : public QObject {
public:
    // The object and the window both take the dialog as their Qt parent, so they are destroyed
    // with the dialog. One window serves every press of the button.
    Monitor_Actions(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes)
        : QObject(&dialog), dialog_(dialog), state_(state), window_(new Monitor_Window(state, boxes, &dialog))
    {
        // Closing the window hides it, and the hide stops the polling and any recording.
        connect(&dialog, &QDialog::finished, window_, &QWidget::close);
        QPushButton* monitor = dialog.Add_Band_Button("Btn_Monitor", Monitor_Text::Monitor, Monitor_Text::Monitor_Hint);
        connect(monitor, &QPushButton::clicked, this, [this] { Open_Monitor(); });
    }

    Monitor_Window* Window() const { return window_; }

private:
    void Open_Monitor()
    {
        Grid_View* view = dialog_.Page_Grid(Modbus_Page::Read);
        // Commits any open cell editor first, so the monitored rules include a value that is still
        // being typed.
        view->Commit_Editor();
        const Configuration_Files& files = state_.Configuration.Files;
        Probe_Context context = Read_Probe_Context(files.ParGen, files.IEC61850_Variables);
        // The rules are read from the grid as it stands, so edits that have not been saved are
        // polled too.
        std::vector<Monitor_Rule> rules = Monitor_Rules_Of(view->Grid(), context.Variables, state_.Lang_Text);
        window_->Start(std::move(rules), std::move(context));
    }

    Modbus_Rules_Dialog& dialog_;
    Shell_State& state_;
    Monitor_Window* window_;
};

}   // namespace

Monitor_Window* Attach_Modbus_Monitor(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes)
{
    // The caller receives only the window. The actions object lives on as a child of the dialog.
    return (new Monitor_Actions(dialog, state, boxes))->Window();
}
