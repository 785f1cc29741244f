/*
 * Prepares a program's arguments for exec, turns its wait status into one number and moves bytes
 * over its descriptors. ExecArguments is built before the fork and its exec called in the child.
 * On the parent's side, readAvailable relies on setFlags having made the descriptor non-blocking,
 * since it reads until a read would block, and millisecondsUntil turns a deadline into a timeout
 * for poll.
 */
#include "pty/childProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pty {

ExecArguments::ExecArguments(const std::string& program, const std::vector<std::string>& arguments,
                             const Environment& environment) {
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    const std::size_t argumentCount = strings.size();
    for (const auto& [name, value] : environment) {
        strings.push_back(name + "=" + value);
    }
    // Pointers are taken only once strings has stopped growing, as a later push_back could move
    // the characters. With a program, one argument and two variables, argumentCount is 2: entries
    // 0 and 1 go to argv, 2 and 3 to envp.
    for (std::size_t i = 0; i < strings.size(); ++i) {
        (i < argumentCount ? argv : envp).push_back(strings[i].data());
    }
    argv.push_back(nullptr);
    envp.push_back(nullptr);
}

void ExecArguments::exec() const {
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only when execvpe fails. _exit leaves out the exit handlers and the stdio buffers
    // that the child copied from its parent.
    _exit(127);
}

int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    // A run ended by SIGKILL, signal 9, gives 137.
    return 128 + WTERMSIG(waitStatus);
}

int exitNotice(pid_t process) {
    return static_cast<int>(syscall(SYS_pidfd_open, process, 0));
}

void setFlags(int fd, int descriptorFlags, int statusFlags) {
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | descriptorFlags);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | statusFlags);
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            poll(&ready, 1, 1000);
        } else if (!(written < 0 && errno == EINTR)) {
            throw std::runtime_error(std::string("write: ") + std::strerror(errno));
        }
    }
}

bool readAvailable(int fd, std::string& out) {
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            out.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0) {
            return false;
        } else if (errno == EINTR) {
            continue;
        } else {
            // EAGAIN: nothing more for now. EIO: the terminal's other side is gone.
            return errno == EAGAIN;
        }
    }
}

int millisecondsUntil(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    // The cast drops the fraction, so 1 is added: 2.4 ms left gives 3, and poll does not wake just
    // short of the deadline.
    return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

} // namespace pty
