// Where the Data Array Map is reached: the main window's button (which
// refuses like the step buttons while no configuration is active), and
// "Show in map" in the context menu of the rows of the IEC 61850 and Modbus
// dialogs, which shows that dialog's rows as they are, saved or not, with
// the row chosen. The map always stands over the window in front and stays
// usable: over the main window it is modal to it; over a table dialog (the
// one that showed it, or the one "Go to row" opened) it stands beside the
// dialog, both usable. "Go to row" selects the row in its dialog, opening
// that dialog when it is not open yet; the map stays open. When that dialog
// closes, the map goes back to the window now in front, reads the files
// again and keeps its choice.
#pragma once

class Message_Box;
class QWidget;
class Variables_Dialog;
class Modbus_Rules_Dialog;
struct Main_Window_Forms;
struct Shell_State;

// The map window (made on its first showing) and the main window's button.
void Attach_Data_Map(Main_Window_Forms& forms, Shell_State& state, Message_Box& boxes, QWidget* parent);

// "Show in map" on the dialogs' grids; `forms` holds the map window.
void Attach_Show_In_Map(Variables_Dialog& dialog, Main_Window_Forms& forms, Shell_State& state);
void Attach_Show_In_Map(Modbus_Rules_Dialog& dialog, Main_Window_Forms& forms, Shell_State& state);
