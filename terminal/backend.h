#pragma once

#include <string>

namespace terminal {

// Takes over the controlling terminal and installs the terminal backend. Returns an empty
// string on success, otherwise a message that says why the terminal cannot be used, for the
// caller to put after the program's name; the terminal is then left untouched.
std::string start();

} // namespace terminal
