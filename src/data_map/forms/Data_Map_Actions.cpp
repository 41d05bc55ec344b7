// Wiring the Data Array Map to the main window and the two table dialogs.
#include "data_map/forms/Data_Map_Actions.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "data_map/Map_Text.h"
#include "data_map/forms/Data_Map_Window.h"
#include "shell/forms/Main_Window.h"
#include "state/Shell_State.h"
#include "tables/forms/Variables_Dialog.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"
#include "ui/Screen_Fit.h"

namespace {

constexpr int Context_Group = 20;   // after the row operations of other features

// Keeps the map over the window in front. Qt lets a window be used beside
// a modal dialog only when it is that dialog's child, so the map is moved
// under whichever dialog it should stand over, and back home (the main
// window) when that dialog closes. It keeps its place on the screen.
class Map_Host : public QObject {
public:
    Map_Host(Data_Map_Window& map, QWidget* home) : QObject(&map), map_(map), home_(home)
    {
        setObjectName("Map_Host");
    }

    void Stand_Over(QWidget* host)
    {
        QObject::disconnect(host_finished_);
        if (auto* dialog = qobject_cast<QDialog*>(host); dialog && host != home_)
            host_finished_ = connect(dialog, &QDialog::finished, this, [this] { Host_Closed(); });
        if (map_.parentWidget() == host)
            return;
        // Not hidden by the user: shown, or hidden only with its host.
        const bool shown = !map_.isHidden(), placed = map_.testAttribute(Qt::WA_Moved);
        // Its inside, not its frame: a window made anew does not know its
        // frame yet, and would creep by the frame's width at every move.
        const QRect place = map_.geometry();
        map_.setParent(host, map_.windowFlags());
        // Modal to the main window, as a step dialog is; beside a dialog,
        // both usable.
        map_.setWindowModality(host == home_ ? Qt::WindowModal : Qt::NonModal);
        if (placed)
            map_.setGeometry(place);
        if (shown) {
            Fit_Into_Available_Screen(map_);
            map_.show();
            map_.raise();
        }
    }

private:
    // The dialog the map stood over closed: back to the window in front.
    void Host_Closed()
    {
        QObject::disconnect(host_finished_);
        QWidget* front = QApplication::activeModalWidget();
        QWidget* next = front && front != &map_ && qobject_cast<QDialog*>(front) ? front : home_.data();
        const bool shown = !map_.isHidden();
        Stand_Over(next);
        if (!shown)
            return;
        if (next == home_)
            map_.Set_Lanes({});   // the dialog's grids are its files again
        else
            map_.Refresh();
    }

    Data_Map_Window& map_;
    QPointer<QWidget> home_;
    QMetaObject::Connection host_finished_;
};

Data_Map_Window* Map_Window(Main_Window_Forms& forms)
{
    return forms.Data_Map.Get();
}

Map_Host* Host_Of(Data_Map_Window& map)
{
    // Map_Host has no meta-object of its own: found by name, then its type.
    return dynamic_cast<Map_Host*>(map.findChild<QObject*>("Map_Host", Qt::FindDirectChildrenOnly));
}

void Select_Row(Grid_View* view, int column, int row)
{
    view->Set_Current_Cell(Grid_Cell{column, row});
    view->selectRow(row - 1);
    view->setFocus();
}

// The row's dialog and what selects the row in it.
struct Row_Target {
    QDialog* dialog = nullptr;
    std::function<void()> select;
};

Row_Target Target_Of(Main_Window_Forms& forms, Map_Lane lane, int row)
{
    if (lane == Map_Lane::Variables) {
        Variables_Dialog* dialog = forms.Variables.Get();
        if (!dialog)
            return {};
        return {dialog, [dialog, row] { Select_Row(dialog->Variables_Grid(), IEC_Col_Name, row); }};
    }
    Modbus_Rules_Dialog* dialog = forms.Modbus_Rules.Get();
    if (!dialog)
        return {};
    const Modbus_Page page = lane == Map_Lane::Read ? Modbus_Page::Read : Modbus_Page::Write;
    return {dialog, [dialog, page, row] {
                dialog->Show_Page(page);
                Select_Row(dialog->Page_Grid(page), Col_IP_Address, row);
            }};
}

// The row selected in its dialog, which comes to the front (opened first
// when it is not open); the map stays open over it.
void Go_To_Row(Main_Window_Forms& forms, Data_Map_Window& map, Map_Lane lane, int row)
{
    Row_Target target = Target_Of(forms, lane, row);
    if (!target.dialog)
        return;
    if (target.dialog->isVisible()) {
        target.select();
        target.dialog->activateWindow();
        return;
    }
    // The dialog loads its file when shown; the row is selected after that.
    QTimer::singleShot(0, target.dialog, [&map, dialog = target.dialog, select = target.select] {
        if (Map_Host* host = Host_Of(map))
            host->Stand_Over(dialog);
        select();
        dialog->activateWindow();
    });
    target.dialog->exec();
}

void Show_Over(Main_Window_Forms& forms, QWidget& host, Map_Lane_Grids lanes, Map_Lane lane, int row)
{
    Data_Map_Window* map = Map_Window(forms);
    if (!map)
        return;
    if (Map_Host* map_host = Host_Of(*map))
        map_host->Stand_Over(&host);
    map->Show_Map(lanes, lane, row);
}

}   // namespace

void Attach_Data_Map(Main_Window_Forms& forms, Shell_State& state, Message_Box& boxes, QWidget* parent)
{
    forms.Data_Map.Set_Maker([&forms, &state, &boxes, parent] {
        auto* map = new Data_Map_Window(state, boxes, parent);
        new Map_Host(*map, parent);
        map->setWindowModality(Qt::WindowModal);
        map->Go_To_Row = [&forms, map](Map_Lane lane, int row) { Go_To_Row(forms, *map, lane, row); };
        return map;
    });
    forms.Show_Data_Array_Map = [&forms, parent] {
        if (parent)
            Show_Over(forms, *parent, {}, Map_Lane::Read, 0);
    };
}

void Attach_Show_In_Map(Variables_Dialog& dialog, Main_Window_Forms& forms, Shell_State& state)
{
    const Text_Table& texts = state.Lang_Text;
    Grid_View* view = dialog.Variables_Grid();
    view->Add_Context_Entry({"Show_In_Map", Context_Group, [&texts] { return Q(texts[Data_Map_Text::Show_In_Map]); },
                             [&forms, &dialog](Grid_Cell cell) {
                                 Show_Over(forms, dialog, {&dialog.Grid(), nullptr, nullptr}, Map_Lane::Variables,
                                           cell.Row);
                             },
                             {}});
}

void Attach_Show_In_Map(Modbus_Rules_Dialog& dialog, Main_Window_Forms& forms, Shell_State& state)
{
    const Text_Table& texts = state.Lang_Text;
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write}) {
        const Map_Lane lane = page == Modbus_Page::Read ? Map_Lane::Read : Map_Lane::Write;
        dialog.Page_Grid(page)->Add_Context_Entry(
            {"Show_In_Map", Context_Group, [&texts] { return Q(texts[Data_Map_Text::Show_In_Map]); },
             [&forms, &dialog, lane](Grid_Cell cell) {
                 Show_Over(forms, dialog, {nullptr, &dialog.Table().Read, &dialog.Table().Write}, lane, cell.Row);
             },
             {}});
    }
}
