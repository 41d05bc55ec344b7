// The signal handler may only write into a pipe; the event loop reads the
// pipe and closes the window in the main thread.
#include "app/Quit_On_Signal.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Signal_Pipe[2] = {-1, -1};
constexpr int Termination_Signals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void Note_Termination(int)
{
    const char byte = 1;
    // Only write() is called here, which may run inside a signal handler; the byte goes into one
    // end of the socket pair and wakes the notifier watching the other.
    [[maybe_unused]] ssize_t written = ::write(Signal_Pipe[0], &byte, 1);
}

} // namespace

void Close_On_Termination_Signal(QApplication& application)
{
    // Without the pair no handler is installed, and the signals keep ending the process at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Signal_Pipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(Signal_Pipe[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [notifier] {
        char byte;
        [[maybe_unused]] ssize_t read = ::read(Signal_Pipe[1], &byte, 1);
        // Disabling the notifier and restoring the default actions makes a second signal end the
        // process instead of closing the windows again.
        notifier->setEnabled(false);
        for (int signal_number : Termination_Signals)
            std::signal(signal_number, SIG_DFL);
        QApplication::closeAllWindows();
    });
    struct sigaction action {};
    action.sa_handler = Note_Termination;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts rather than failing them with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal_number : Termination_Signals)
        ::sigaction(signal_number, &action, nullptr);
}
