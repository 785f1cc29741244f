#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What starting a program and reading from it take: its arguments built before the fork, its
// end noticed and told, and the descriptors that it is reached through.
namespace pty {

using Clock = std::chrono::steady_clock;
using Environment = std::map<std::string, std::string>;

// The status that a run ended with: the exit status, 128 + the signal for a run that a
// signal ended, or noExit when it did not end within the deadline and was killed.
constexpr int noExit = -1;

// argv and envp for exec, built before fork so that the child only calls exec: another
// thread may hold the allocator's lock at the moment of forking. The program is looked up
// in PATH when its name holds no slash.
struct ExecArguments {
    std::vector<std::string> strings;
    std::vector<char*> argv;
    std::vector<char*> envp;

    ExecArguments(const std::string& program, const std::vector<std::string>& arguments,
                  const Environment& environment);
    // In the child: runs the program, or ends the child with status 127.
    [[noreturn]] void exec() const;
};

int statusOf(int waitStatus);
// A descriptor that becomes readable when the process ends.
int exitNotice(pid_t process);

void setFlags(int fd, int descriptorFlags, int statusFlags);
// Writes all of bytes, waiting for room while the descriptor is full; throws
// std::runtime_error when writing fails.
void writeAll(int fd, std::string_view bytes);
// Appends what fd has to out without waiting; false at end of file or once the other side
// is gone.
bool readAvailable(int fd, std::string& out);
// What is left of the time until then, rounded up, for poll.
int millisecondsUntil(Clock::time_point until);

} // namespace pty
