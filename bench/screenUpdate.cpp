/*
 * Times a screen update from a given moment to its last byte. Both waits share one loop, which
 * first looks for the expected screen and then for a pause in the output. The caller passes the
 * time from press as since, so that the latency starts at the key.
 */
#include "bench/screenUpdate.h"

namespace bench {
namespace {

Update await(pty::Session& session, Clock::time_point since, const pty::ScreenSnapshot* expected,
             std::size_t minimumBytes, Clock::duration quiet, Clock::duration deadline) {
    Update update;
    const std::size_t bytesBefore = session.bytesShown();
    Clock::time_point lastByte = since;
    const Clock::time_point giveUp = since + deadline;
    // An update that may be empty is already complete when the screen shows what it should.
    bool reached = minimumBytes == 0 && (!expected || session.snapshot() == *expected);
    for (;;) {
        // Before the screen is reached the wait may last until giveUp; afterwards it ends when the
        // pause is long enough.
        const bool arrived = session.takeOutput(reached ? lastByte + quiet : giveUp);
        if (arrived) {
            update.bytes = session.bytesShown() - bytesBefore;
            lastByte = session.lastOutputAt();
            if (!reached) {
                // Once set, reached stays set: later bytes, such as a cursor move, prolong the
                // update without another comparison.
                reached =
                    update.bytes >= minimumBytes && (!expected || session.snapshot() == *expected);
            }
        }
        const Clock::time_point now = Clock::now();
        // The pause is waited for but not counted: with quiet at 5 ms and the last byte at 12 ms,
        // this returns after 17 ms with a latency of 12 ms.
        if (reached && !arrived && now >= lastByte + quiet) {
            update.complete = true;
            update.latency = lastByte - since;
            return update;
        }
        if (!reached && now >= giveUp) {
            update.latency = lastByte - since;
            return update;
        }
    }
}

} // namespace

Clock::time_point press(pty::Session& session, VTermKey key) {
    const Clock::time_point at = Clock::now();
    session.press(key);
    return at;
}

Update awaitScreen(pty::Session& session, Clock::time_point since,
                   const pty::ScreenSnapshot& expected, std::size_t minimumBytes,
                   Clock::duration quiet, Clock::duration deadline) {
    return await(session, since, &expected, minimumBytes, quiet, deadline);
}

Update awaitQuiet(pty::Session& session, Clock::time_point since, Clock::duration quiet,
                  Clock::duration deadline) {
    // Without a screen or a minimum, reached holds from the start, so silence alone completes the
    // update, with latency 0 if nothing arrives.
    return await(session, since, nullptr, 0, quiet, deadline);
}

} // namespace bench
