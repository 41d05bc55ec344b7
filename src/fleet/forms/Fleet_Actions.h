// The Fleet window beside the main window: made on its first showing, it
// lists PROJECTS and opens a configuration on a double click, as Open
// Configuration does.
#pragma once

class Main_Window;
class Message_Box;
struct Main_Window_Forms;
struct Shell_State;

void Attach_Fleet(Main_Window_Forms& forms, Shell_State& state, Message_Box& boxes, Main_Window* main_window);
