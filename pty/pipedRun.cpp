/*
 * Runs a program to its end or to a deadline, gathering its output and errors through two pipes.
 * The parent drains both pipes in one poll loop, so that the program cannot stall on a full one
 * while the other is being read. Once both have closed, it waits for the process itself within
 * what is left of the same deadline, and otherwise kills it.
 */
#include "pty/pipedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pty {

PipedRun runPiped(const std::string& program, const std::vector<std::string>& arguments,
                  const Environment& environment, std::chrono::milliseconds deadline) {
    int outputEnds[2];
    int errorEnds[2];
    if (pipe2(outputEnds, O_CLOEXEC) != 0 || pipe2(errorEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    const ExecArguments exec(program, arguments, environment);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (child == 0) {
        // A session of its own, so that the program has no controlling terminal to find.
        setsid();
        const int nothing = open("/dev/null", O_RDONLY);
        // The copies that dup2 makes do not carry O_CLOEXEC, so the standard descriptors outlive
        // exec while the pipes' original ends close.
        dup2(nothing, STDIN_FILENO);
        dup2(outputEnds[1], STDOUT_FILENO);
        dup2(errorEnds[1], STDERR_FILENO);
        exec.exec();
    }
    // While the parent held a write end open, its pipe would never come to end of file.
    close(outputEnds[1]);
    close(errorEnds[1]);
    setFlags(outputEnds[0], 0, O_NONBLOCK);
    setFlags(errorEnds[0], 0, O_NONBLOCK);

    PipedRun run;
    const Clock::time_point until = Clock::now() + deadline;
    std::array<pollfd, 2> ends{{{outputEnds[0], POLLIN, 0}, {errorEnds[0], POLLIN, 0}}};
    while ((ends[0].fd >= 0 || ends[1].fd >= 0) && Clock::now() < until) {
        if (poll(ends.data(), ends.size(), millisecondsUntil(until)) <= 0) {
            // A timeout or an interrupted poll comes here; the loop's condition then decides by
            // the clock.
            continue;
        }
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (ends[i].fd >= 0 && !readAvailable(ends[i].fd, i == 0 ? run.output : run.errors)) {
                close(ends[i].fd);
                // A negative descriptor makes poll pass over the entry.
                ends[i].fd = -1;
            }
        }
    }
    // Both pipes closed: the program is ending, or has ended.
    const int ended = exitNotice(child);
    pollfd exit{ended, POLLIN, 0};
    const bool allClosed = ends[0].fd < 0 && ends[1].fd < 0;
    int waitStatus = 0;
    // A program can close both pipes and run on, so its end is awaited only until the deadline.
    if (allClosed && poll(&exit, 1, millisecondsUntil(until)) > 0 &&
        waitpid(child, &waitStatus, 0) == child) {
        run.status = statusOf(waitStatus);
    } else {
        // run.status stays noExit here, and the output read so far is kept. The waitpid reaps the
        // killed child.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(ended);
    for (const pollfd& end : ends) {
        if (end.fd >= 0) {
            close(end.fd);
        }
    }
    return run;
}

} // namespace pty
