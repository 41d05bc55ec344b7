// The Modbus dialog's Monitor button: opens the live monitor window on the
// enabled read rules as the grid holds them (saved or not). Closing the
// dialog closes the window, which ends the polling.
#pragma once

class Message_Box;
class Modbus_Rules_Dialog;
class Monitor_Window;
struct Shell_State;

Monitor_Window* Attach_Modbus_Monitor(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes);
