#pragma once

#include "pty/ptySession.h"
#include "pty/screenSnapshot.h"

#include <cstddef>

// The end of an update of a program's screen: the output taken until the screen shows what
// is expected and then goes quiet. The times are those at which the session's reader thread
// took each read from the terminal, so the work of emulating and comparing screens never
// delays them.
namespace bench {

using Clock = pty::Clock;

struct Update {
    // The expected screen was reached and the output then went quiet, in time.
    bool complete = false;
    std::size_t bytes = 0;
    // From the moment given to the arrival of the last byte of the update.
    Clock::duration latency{};
};

// Presses the key in one write; gives the time just before.
Clock::time_point press(pty::Session& session, VTermKey key);

// Takes the output that arrives after since until the screen shows expected, with at least
// minimumBytes read, and then until quiet passes without output. Gives up when deadline has
// passed since since without reaching expected.
Update awaitScreen(pty::Session& session, Clock::time_point since,
                   const pty::ScreenSnapshot& expected, std::size_t minimumBytes,
                   Clock::duration quiet, Clock::duration deadline);
// Takes output until quiet passes without any.
Update awaitQuiet(pty::Session& session, Clock::time_point since, Clock::duration quiet,
                  Clock::duration deadline);

} // namespace bench
