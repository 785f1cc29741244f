#pragma once

#include "terminal/session/restore.h"

// The signals that the terminal backend answers. The handlers only note the signal and wake
// the backend's wait through a pipe; the backend does the work at its next poll. The one
// exception is a fatal signal such as SIGSEGV, where no next poll comes: its handler puts the
// terminal back with async-signal-safe calls alone before the default action ends the run.
namespace terminal {

// Installs the handlers; a fatal signal puts the terminal back by the list. Signals that were
// ignored when the program started (as nohup and background jobs without job control
// arrange) stay ignored.
void catchSignals(RestoreList& restore);

// A descriptor that becomes readable when a signal has arrived.
int signalNotice();

// The next signal that has arrived and not yet been taken, or 0 for none. Signals come in
// order of urgency: a hang-up before anything else, resizing last. Taking one empties the
// notice.
int takeSignal();

// Ends the run as the signal's default action would, so that the shell reports 128 + signal.
[[noreturn]] void endBySignal(int signal);

// Stops the process until it is continued, as the default action of SIGTSTP would.
void stopProcess();

} // namespace terminal
