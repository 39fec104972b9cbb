// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in the terminal) close the player in
// order on the UI thread, as its close button does: open dialogs first, so a running
// export stops with its files closed and indexed, then the main window.
#pragma once

class QWidget;

// Installs the handlers for the life of the program; `window` must outlive the event
// loop.
void CloseOnTerminationSignals(QWidget& window);
