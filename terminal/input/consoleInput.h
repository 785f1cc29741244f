#pragma once

#include "console/input.h"
#include "terminal/input/inputEvent.h"

namespace terminal {

// What a decoded event is to the console: a key as it is, a paste as its text, and a mouse
// report as a click of the left button or a notch of the wheel on a cell of the PC screen.
// Nothing (an empty key) for an empty paste, and for a report of anything else or of a
// place outside the 80x25 screen.
console::Input consoleInputOf(const InputEvent& event);

} // namespace terminal
