// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in the terminal) close the player in
// order on the UI thread, as its close button does: open dialogs first, so a running
// export stops with its files closed and indexed, then the main window.
#pragma once

class QWidget;

// Installs the handlers for the life of the program; `window` must outlive the event
// loop.
void CloseOnTerminationSignals(QWidget& window);

// The order the handlers close in, for every unattended close: the innermost modal
// dialog first, each once its event loop has returned, then `window`. A message box
// the engine waits on would otherwise keep the window from closing.
void CloseModalsThenWindow(QWidget& window);
