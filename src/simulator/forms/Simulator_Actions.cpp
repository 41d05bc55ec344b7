// The Modbus dialog's "Simulate slaves" button and the window it opens.
#include "simulator/forms/Simulator_Actions.h"

#include <QPushButton>

#include "localisation/Lang_Text.h"
#include "simulator/Simulator_Texts.h"
#include "simulator/forms/Simulator_Window.h"
#include "state/Shell_State.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

// Adds a simulate button to the Modbus rules dialog's band and creates one Simulator_Window as the
// dialog's child, which stays hidden until the button shows and raises it. The window gets its
// plan through a callback into Rules_Now, which rebuilds it from the Read and Write page grids,
// with the current language texts, at every call. The dialog's finished signal closes the window,
// and Relabelled reapplies its language. The helper is a QObject child of the dialog, so Qt
// deletes it together with the dialog.
class Simulator_Actions : public QObject {
public:
    Simulator_Actions(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes)
        : QObject(&dialog), dialog_(dialog), state_(state)
    {
        window_ = new Simulator_Window(state, boxes, [this] { return Rules_Now(); }, &dialog);
        connect(&dialog, &QDialog::finished, window_, &QWidget::close);
        QPushButton* simulate = dialog.Add_Band_Button("Btn_Simulate", Simulator_Text::Simulate,
                                                       Simulator_Text::Simulate_Hint);
        connect(simulate, &QPushButton::clicked, this, [this] {
            window_->show();
            window_->raise();
        });
        connect(&dialog, &Table_Dialog_Frame::Relabelled, window_, &Simulator_Window::Set_Lang);
    }

    Simulator_Window* Window() const { return window_; }

private:
    Simulator_Plan Rules_Now()
    {
        Grid_View* read = dialog_.Page_Grid(Modbus_Page::Read);
        Grid_View* write = dialog_.Page_Grid(Modbus_Page::Write);
        read->Commit_Editor();
        write->Commit_Editor();
        return Plan_Slaves(read->Grid(), write->Grid(), state_.Lang_Text);
    }

    Modbus_Rules_Dialog& dialog_;
    Shell_State& state_;
    Simulator_Window* window_ = nullptr;
};

}   // namespace

Simulator_Window* Attach_Slave_Simulator(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes)
{
    return (new Simulator_Actions(dialog, state, boxes))->Window();
}
