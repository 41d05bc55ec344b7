// "Simulate slaves" in the Modbus dialog: a button at the right end of its
// button band, after the rule test's. It opens the simulator's window over
// the dialog, which simulates the slaves of the rules as both grids hold
// them when Start is pressed (saved or not); the window closes with the
// dialog, ending the simulation.
#pragma once

class Message_Box;
class Modbus_Rules_Dialog;
class Simulator_Window;
struct Shell_State;

// Returns the simulator's window (a child of the dialog, hidden until used).
Simulator_Window* Attach_Slave_Simulator(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes);
