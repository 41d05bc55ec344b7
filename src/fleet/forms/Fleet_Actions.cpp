// Making the Fleet window and what its button and its double click run.
#include "fleet/forms/Fleet_Actions.h"

#include "fleet/forms/Fleet_Window.h"
#include "shell/Configurations.h"
#include "shell/forms/Main_Window.h"

void Attach_Fleet(Main_Window_Forms& forms, Shell_State& state, Message_Box& boxes, Main_Window* main_window)
{
    // state and boxes are captured by reference, so both must outlive every Fleet_Window this
    // maker builds, and main_window may be null.
    forms.Fleet.Set_Maker([&state, &boxes, main_window] {
        auto* window = new Fleet_Window(state, boxes, main_window);
        // The window captures its own pointer so that, once the configuration is active and the
        // main window relabelled, it closes itself after a double click.
        window->Open_Configuration = [&state, main_window, window](const std::string& name) {
            Activate_Configuration(state, name);
            if (main_window)
                main_window->Set_Lang();
            window->close();
        };
        return window;
    });
    // Asks forms.Fleet for its window and does nothing when Get returns null.
    forms.Show_Fleet = [&forms] {
        if (Fleet_Window* window = forms.Fleet.Get())
            window->Show_Fleet();
    };
}
