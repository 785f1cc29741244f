#pragma once

#include <termios.h>

// Putting the terminal back as it was found. Each change to the terminal registers the step
// that undoes it at the moment it is made; restoring runs the steps, the latest first. The
// steps live in fixed storage and are carried out with write and tcsetattr alone, so that
// restoring is safe at exit and from a signal handler.
namespace terminal {

// Where the undo output goes.
void setRestoreOutput(int fd);

// Bytes to write when restoring, such as the capability that turns auto-margins back on.
// The bytes must outlive the program's run; registering the same bytes again is a no-op.
void registerOutputUndo(const char* bytes);

// The terminal settings to put back on fd. Registering fd again changes nothing, so that
// settings made again after a resume are undone as the first ones were.
void registerSettingsUndo(int fd, const termios& settings);

// Runs every registered step once, last registered first. Without a terminal to write to,
// only the settings are put back.
void restoreTerminal(bool canWrite);

} // namespace terminal
