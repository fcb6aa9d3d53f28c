// Ctrl+C and SIGTERM end the till cleanly: the GUI thread gets WM_QUIT, which
// ends whatever modal loop runs (the main window, the wizard, a message box),
// so start-up returns and the managers are stopped in order. A second signal
// ends the program at once.
#pragma once

// Installs the handlers and starts the thread that turns a signal into
// WM_QUIT for the calling thread, which must be the GUI thread.
void QuitOnSignals();
