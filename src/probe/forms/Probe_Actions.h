// "Test rule" and "Test all" in the Modbus dialog: two entries in the
// context menu of each grid and two buttons at the right end of its button
// band (right of the row buttons, which stay where they are). They ask the
// rules as the grid holds them now, saved or not: the selected rule, or the
// enabled rules of the page in front, and show the answers in the rule test
// window, which closes with the dialog.
#pragma once

class Message_Box;
class Rule_Test_Window;
class Modbus_Rules_Dialog;
struct Shell_State;

// Returns the test window (a child of the dialog, hidden until used).
Rule_Test_Window* Attach_Modbus_Probe(Modbus_Rules_Dialog& dialog, Shell_State& state,
                                      Message_Box& boxes);
