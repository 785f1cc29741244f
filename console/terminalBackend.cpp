/*
 * Supplies a start that only returns a fixed message.
 */
#include "console/terminalBackend.h"

namespace terminal {

std::string start() {
    return "no terminal backend yet";
}

} // namespace terminal
