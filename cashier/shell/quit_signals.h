// Ctrl+C and SIGTERM end the till the way its own quit does (the UI event
// QUIT: log-out, the main window closes, the managers stop in order), so a
// till without a visible window can be ended cleanly. When the till cannot
// take the event yet, or on a second signal, the signal ends it at once.
#pragma once

// Installs the handlers and starts the thread that turns a signal into the event.
void QuitOnSignals();
