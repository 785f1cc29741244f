/*
 * Writes a whole buffer to a descriptor, carrying on after partial writes and sleeping in poll
 * while a non-blocking one is full.
 */
#include "terminal/session/writeFully.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace terminal {

bool writeFully(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (!(written < 0 && errno == EINTR)) {
            // A write that returns 0 also ends here, whatever errno holds.
            return false;
        }
    }
    return true;
}

} // namespace terminal
