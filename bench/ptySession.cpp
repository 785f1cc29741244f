/*
 * Runs a program in a pseudo-terminal and handles its output in two threads. The reader thread
 * stamps each read and queues it under the mutex; the caller's thread empties the queue in await,
 * feeds the emulator and the cursor key scanner, and compares screens. The emulator and the key
 * mode are thus used by the caller's thread alone and need no lock, but they advance only during
 * an await. The functions at the end read a process's figures from /proc.
 */
#include "bench/ptySession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

// One write may accept only part of the bytes, so the rest goes out in further rounds.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("write to terminal: ") + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The pointers lead into words, which must outlive them unchanged. exec needs the null at the end.
std::vector<char*> pointersTo(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) {
        pointers.push_back(const_cast<char*>(word.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

PtySession::PtySession(const std::vector<std::string>& command,
                       const std::vector<std::string>& environment) {
    // This pipe lets the destructor wake the reader out of its poll.
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    terminal_ = vterm_new(screenRows, screenColumns);
    vterm_set_utf8(terminal_, 1);
    // When the program queries the terminal, the emulator's reply goes back to it through this
    // callback.
    vterm_output_set_callback(terminal_, answerTerminal, this);
    VTermScreen* screen = vterm_obtain_screen(terminal_);
    callbacks_.settermprop = setTerminalProperty;
    // libvterm keeps the pointer to the callbacks, so they are a member and not a local variable.
    vterm_screen_set_callbacks(screen, &callbacks_, this);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);

    // Everything the child needs is built before the fork: other sessions' reader threads
    // may hold the allocator's lock at the moment of forking.
    std::vector<char*> argv = pointersTo(command);
    std::vector<char*> envp = pointersTo(environment);
    winsize size{};
    size.ws_row = screenRows;
    size.ws_col = screenColumns;

    startedAt_ = Clock::now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    }
    // In the child, 127 reports a failed exec, as shells do; _exit skips the exit handlers copied
    // from the parent.
    if (pid_ == 0) {
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // Programs started later must not inherit this terminal.
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    // Comes last because the thread uses master_ and the stop pipe at once.
    reader_ = std::thread([this] { readOutput(); });
}

PtySession::~PtySession() {
    // After quit has reaped the process, its id may belong to another one, which must not be
    // killed.
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], &stop, 1);
    // The reader must have ended before the descriptors it polls are closed.
    reader_.join();
    ::close(master_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
    vterm_free(terminal_);
}

void PtySession::readOutput() {
    char buffer[1 << 16];
    pollfd watched[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (watched[1].revents != 0) {
            return;
        }
        const ssize_t length = ::read(master_, buffer, sizeof buffer);
        // Stamped before the lock is taken, so that waiting for the mutex does not count as
        // latency.
        const Clock::time_point at = Clock::now();
        if (length < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        std::lock_guard lock(mutex_);
        // Linux reports the closing of the program's side as the error EIO, not as length 0, so
        // both end the thread.
        if (length <= 0) {
            // The program has closed the terminal: it has ended.
            closed_ = true;
            arrived_.notify_one();
            return;
        }
        chunks_.push_back(Chunk{at, std::string(buffer, static_cast<std::size_t>(length))});
        arrived_.notify_one();
    }
}

void PtySession::answerTerminal(const char* bytes, std::size_t length, void* session) {
    writeAll(static_cast<PtySession*>(session)->master_, std::string_view(bytes, length));
}

int PtySession::setTerminalProperty(VTermProp property, VTermValue* value, void* session) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
        static_cast<PtySession*>(session)->cursorVisible_ = value->boolean != 0;
    }
    return 1;
}

Clock::time_point PtySession::press(const XtermKey& key) {
    const Clock::time_point at = Clock::now();
    // The choice rests on the output that await has scanned so far; chunks still queued do not
    // count.
    writeAll(master_, cursorKeys_.application() ? key.application : key.normal);
    return at;
}

void PtySession::send(std::string_view bytes) {
    writeAll(master_, bytes);
}

Update PtySession::awaitScreen(Clock::time_point since, const ScreenSnapshot& expected,
                               std::size_t minimumBytes, Clock::duration quiet,
                               Clock::duration deadline) {
    return await(since, &expected, minimumBytes, quiet, deadline);
}

Update PtySession::awaitQuiet(Clock::time_point since, Clock::duration quiet,
                              Clock::duration deadline) {
    // With no screen and no minimum the target counts as reached at once, so only the quiet time
    // matters.
    return await(since, nullptr, 0, quiet, deadline);
}

// Waits first for the target, at most until giveUp, and then for quiet, which every new chunk
// starts afresh; the deadline no longer applies by then. With quiet at 50 ms and chunks 3 and 8 ms
// after since, it returns after about 58 ms with a latency of 8 ms.
Update PtySession::await(Clock::time_point since, const ScreenSnapshot* expected,
                         std::size_t minimumBytes, Clock::duration quiet,
                         Clock::duration deadline) {
    Update update;
    Clock::time_point lastByte = since;
    const Clock::time_point giveUp = since + deadline;
    // An update that may be empty is already complete when the screen shows what it should.
    bool reached = minimumBytes == 0 && (!expected || snapshot() == *expected);
    for (;;) {
        std::deque<Chunk> taken;
        bool closed = false;
        {
            std::unique_lock lock(mutex_);
            arrived_.wait_until(lock, reached ? lastByte + quiet : giveUp,
                                [this] { return !chunks_.empty() || closed_; });
            // Swapping keeps the lock short: the reader can go on queueing while the chunks are
            // emulated.
            taken.swap(chunks_);
            closed = closed_;
        }
        for (const Chunk& chunk : taken) {
            vterm_input_write(terminal_, chunk.bytes.data(), chunk.bytes.size());
            cursorKeys_.scan(chunk.bytes);
            update.bytes += chunk.bytes.size();
            lastByte = chunk.at;
        }
        // Without new bytes the screen is the same, so it is not compared again. Chunks taken
        // together count as one step.
        if (!reached && !taken.empty()) {
            reached = update.bytes >= minimumBytes && (!expected || snapshot() == *expected);
        }
        const Clock::time_point now = Clock::now();
        // A closed terminal sends nothing more, so the quiet time need not pass.
        if (reached && taken.empty() && (now >= lastByte + quiet || closed)) {
            update.complete = true;
            update.latency = lastByte - since;
            return update;
        }
        // complete stays false here; when nothing arrived, latency is zero.
        if (!reached && (now >= giveUp || closed)) {
            update.latency = lastByte - since;
            return update;
        }
    }
}

ScreenSnapshot PtySession::snapshot() const {
    return takeSnapshot(terminal_, cursorVisible_);
}

bool PtySession::quit(std::string_view bytes, Clock::duration deadline) {
    send(bytes);
    const Clock::time_point giveUp = Clock::now() + deadline;
    // Polls so that it can give up. Meanwhile the reader keeps draining output, so the program
    // does not block on a full terminal as it leaves.
    while (Clock::now() < giveUp) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            reaped_ = true;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

long cpuTicks(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // The command name in parentheses may hold spaces; the fields after it are plain.
    const std::size_t afterName = line.rfind(')');
    // For a process that is gone the line is empty, which gives -1.
    if (afterName == std::string::npos) {
        return -1;
    }
    // Skipping ") " leaves field 3 as the next one; the loop passes over the 11 fields from 3 to
    // 13.
    std::istringstream fields(line.substr(afterName + 2));
    std::string field;
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    for (int index = 3; index < 14; ++index) {
        fields >> field;
    }
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return user + system;
}

namespace {

// The sum of the named numeric fields of /proc/PID/status.
long statusFields(pid_t pid, std::initializer_list<std::string_view> names) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    long sum = 0;
    for (std::string line; std::getline(file, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        for (const std::string_view name : names) {
            // Compares the whole name, so the voluntary count does not match the nonvoluntary
            // line. From "VmHWM:   5120 kB" stol reads 5120 and stops at the unit.
            if (line.compare(0, colon, name) == 0) {
                sum += std::stol(line.substr(colon + 1));
            }
        }
    }
    return sum;
}

} // namespace

long contextSwitches(pid_t pid) {
    return statusFields(pid, {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"});
}

long peakResidentKiB(pid_t pid) {
    return statusFields(pid, {"VmHWM"});
}

} // namespace bench
