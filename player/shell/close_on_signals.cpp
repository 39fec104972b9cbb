#include "close_on_signals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler only writes a byte, which is safe in a signal handler; the UI thread
// reads it through a socket notifier. Both ends never block: a handler never waits on
// a full socket, and the UI thread never waits on an empty one.
int g_signalSocket[2] = {-1, -1};

// Set by a signal, cleared once the main window has closed: a further signal in between
// (a close that waits for the engine, a user pressing Ctrl+C again) ends the program at
// once, with the shell's status for a death by that signal.
std::atomic<bool> g_closeRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free, "read and written in a signal handler");

extern "C" void ForwardSignal(int signal) {
    if (g_closeRequested.exchange(true)) {
        _exit(128 + signal);
    }
    const int savedErrno = errno; // the interrupted code may be about to read it
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_signalSocket[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

// Closes the innermost modal dialog and comes back once its event loop has returned,
// until none is left; then closes the main window.
void CloseModalsThenWindow(QWidget& window) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close()) {
            modal->hide(); // a box without a cancelling button refuses close; hiding ends it
        }
        QTimer::singleShot(0, &window, [&window] { CloseModalsThenWindow(window); });
        return;
    }
    if (window.close()) {
        g_closeRequested = false; // closed: the next signal starts a close of its own
    }
}

void CloseOnTerminationSignals(QWidget& window) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSocket) != 0) {
        return; // the default handling stays: the program ends as before
    }
    auto* notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(g_signalSocket[1], bytes, sizeof bytes);
        CloseModalsThenWindow(window);
    });
    struct sigaction action = {};
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}
