#pragma once

#include <string>

namespace terminal {

struct Options {
    // Whether the terminal reports the mouse to the viewer; false leaves the mouse to the
    // terminal, for selecting text without Shift.
    bool reportMouse = true;
    // Whether the cursor stays visible where the user's attention is, for a screen reader
    // that follows it; frames are then drawn only when their key comes.
    bool screenReader = false;
};

// Takes over the controlling terminal and installs the terminal backend. Returns an empty
// string on success, otherwise a message that says why the terminal cannot be used, for the
// caller to put after the program's name; the terminal is then left untouched.
std::string start(const Options& options);

} // namespace terminal
