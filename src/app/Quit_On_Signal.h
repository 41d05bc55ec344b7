// A termination request (SIGTERM, as a session's end sends, SIGINT, SIGHUP)
// closes the windows as their close boxes do, so that the main window saves
// the settings, instead of ending the process where it stands.
#pragma once

class QApplication;

// Closes every window of `application` on the first such signal, once its
// event loop runs; from then on the signals end the process as usual. Call
// once, right after the application is made: a request that comes while
// the main window is being made is handled when the window is there.
void Close_On_Termination_Signal(QApplication& application);
