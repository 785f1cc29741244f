/*
 * Collects terminal output in one of two ways. With a reader thread, readOutput stamps each read
 * and queues it in chunks under the mutex, and take empties the queue; without one, take polls and
 * reads the terminal itself. Whether reader is joinable tells the two apart. stop has to run
 * before the owner closes the descriptor.
 */
#include "pty/terminalOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <utility>

namespace pty {
namespace {

// How long an asker waits for the reader thread at most before it looks at what else may
// have woken it.
constexpr std::chrono::milliseconds wakeCheck{10};

} // namespace

TerminalOutput::TerminalOutput(int masterSide, bool readerThread) : master(masterSide) {
    if (!readerThread) {
        return;
    }
    // Must exist before the thread starts, since the thread polls it.
    if (pipe2(stopPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    reader = std::thread([this] { readOutput(); });
}

TerminalOutput::~TerminalOutput() {
    stop();
}

void TerminalOutput::stop() {
    // Makes a second call harmless, as when the destructor follows an earlier stop.
    if (reader.joinable()) {
        const char stopping = 0;
        // The thread polls without a timeout, so this byte is what wakes it. The pipe is closed
        // only after the join.
        [[maybe_unused]] const ssize_t written = write(stopPipe[1], &stopping, 1);
        reader.join();
        close(stopPipe[0]);
        close(stopPipe[1]);
    }
    master = -1;
}

// The thread does nothing but read and stamp each read with the moment it came.
void TerminalOutput::readOutput() {
    std::array<char, 1 << 16> buffer;
    std::array<pollfd, 2> watched{{{master, POLLIN, 0}, {stopPipe[0], POLLIN, 0}}};
    for (;;) {
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        // Tested before reading, so a stop wins over output that is still waiting.
        if (watched[1].revents != 0) {
            return;
        }
        const ssize_t length = read(master, buffer.data(), buffer.size());
        // Stamped before the lock is asked for, so a wait for the mutex does not shift the time.
        const Clock::time_point at = Clock::now();
        if (length < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (length <= 0) {
            // The terminal's other side is gone.
            return;
        }
        std::lock_guard lock(mutex);
        chunks.push_back({at, std::string(buffer.data(), static_cast<std::size_t>(length))});
        arrived.notify_one();
    }
}

std::vector<OutputChunk> TerminalOutput::take(Clock::time_point until,
                                              std::initializer_list<int> wake) {
    if (reader.joinable()) {
        const bool watchesMore =
            std::any_of(wake.begin(), wake.end(), [](int fd) { return fd >= 0; });
        std::unique_lock lock(mutex);
        // A condition variable cannot watch descriptors. With one in wake the wait is cut to 10 ms
        // and may return nothing, leaving the caller to look and ask again; with only -1 there it
        // lasts until the end.
        arrived.wait_until(lock, watchesMore ? std::min(until, Clock::now() + wakeCheck) : until,
                           [this] { return !chunks.empty(); });
        return std::exchange(chunks, {});
    }
    // The terminal goes first, so that ready[0] is its entry. poll ignores negative descriptors,
    // so after stop only wake and the time can end the wait.
    std::vector<pollfd> ready{{master, POLLIN, 0}};
    for (const int fd : wake) {
        ready.push_back({fd, POLLIN, 0});
    }
    std::vector<OutputChunk> taken;
    if (poll(ready.data(), ready.size(), millisecondsUntil(until)) > 0 && ready[0].revents != 0) {
        OutputChunk chunk{Clock::now(), {}};
        readAvailable(master, chunk.bytes);
        // A hang-up can wake poll without any bytes, and that must not count as output.
        if (!chunk.bytes.empty()) {
            taken.push_back(std::move(chunk));
        }
    }
    return taken;
}

} // namespace pty
