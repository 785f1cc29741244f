#pragma once

#include <string_view>

namespace terminal {

// Writes all of bytes to fd, waiting while the terminal is full and going on after a signal;
// false when the terminal refuses them, as one that has gone away does.
bool writeFully(int fd, std::string_view bytes);

} // namespace terminal
