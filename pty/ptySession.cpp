/*
 * Starts a program on a pseudo-terminal, feeds what it writes to an emulated screen, and answers
 * queries about that screen, the process and the tty settings. The parent keeps both ends open:
 * master carries input and output, slave serves settings, writes by others and the end marker.
 * While the program runs, output goes through show, which updates the byte log, the screen and the
 * arrival time together; drainAfterExit does the same itself after cutting off its marker. The
 * screen moves on only when a call takes output, so callers wait with waitFor, takeOutput or
 * waitForExit before they read cells.
 */
#include "pty/ptySession.h"

#include "pty/procInfo.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace pty {
namespace {

// Written to the terminal by the session itself once the program has ended: everything the
// program wrote comes out of the terminal before it, so reading up to it reads all of that.
// It holds no letter, return, line feed or tab, which the tty's output settings may change.
constexpr std::string_view drainMarker = "\x1b]99999;0123456789\x07";

// How long a wait for a condition goes without testing it again, for conditions on more
// than the output, such as the terminal's settings.
constexpr std::chrono::milliseconds recheck{10};

std::chrono::milliseconds sum(const timeval& a, const timeval& b) {
    // Microseconds are added before the division, so that two parts below a millisecond still
    // count: 600 and 600 give 1 ms, not 0.
    return std::chrono::milliseconds((a.tv_sec + b.tv_sec) * 1000 + (a.tv_usec + b.tv_usec) / 1000);
}

std::chrono::milliseconds ticksToTime(long ticks) {
    // With 100 ticks a second, 7 ticks come to 70 ms.
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

} // namespace

Environment defaultEnvironment() {
    Environment environment{{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}};
    for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        // A variable that the caller has not set stays out, rather than being passed on empty.
        if (const char* value = std::getenv(name)) {
            environment[name] = value;
        }
    }
    return environment;
}

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

Session::Session(const Launch& launch, const std::string& program)
    : screen(launch.rows, launch.columns, BoldColours::bright, [this](std::string_view bytes) {
          // The emulator answers queries while it is being fed, and this may happen after hangUp
          // has set master to -1; such answers are dropped.
          if (master >= 0) {
              writeAll(master, bytes);
          }
      }) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(launch.rows);
    size.ws_col = static_cast<unsigned short>(launch.columns);
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    // Without blocking, a write to a full terminal returns EAGAIN, on which send relies to turn to
    // reading. Close-on-exec keeps the program from holding the master itself, which would keep
    // its own terminal from hanging up.
    setFlags(master, FD_CLOEXEC, O_NONBLOCK);
    setFlags(slave, FD_CLOEXEC, 0);
    // Taken before the fork, so that nothing the program sets can be in it.
    tcgetattr(slave, &startSettings);

    int errorEnds[2] = {-1, -1};
    if (launch.captureErrors && pipe2(errorEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }

    // Built before the fork: the child of a process with several threads must not allocate memory,
    // as another thread may have held the heap's lock.
    const ExecArguments exec(program, launch.arguments, launch.environment);
    startTime = Clock::now();
    child = fork();
    if (child < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (child == 0) {
        // The terminal becomes the controlling terminal of a session of the program's own.
        setsid();
        // Only a session leader without a controlling terminal can take one, so setsid comes
        // first.
        ioctl(slave, TIOCSCTTY, 0);
        // The copies that dup2 makes do not carry close-on-exec, so these three stay open in the
        // program while the original descriptors close.
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(launch.captureErrors ? errorEnds[1] : slave, STDERR_FILENO);
        // Set between fork and exec: the affinity survives exec and leaves the parent's own alone.
        if (launch.processor >= 0) {
            cpu_set_t processors;
            CPU_ZERO(&processors);
            CPU_SET(launch.processor, &processors);
            sched_setaffinity(0, sizeof processors, &processors);
        }
        exec.exec();
    }
    if (launch.captureErrors) {
        // The parent must give up the writing end, or the pipe would never come to its end and
        // drainAfterExit would wait out its deadline.
        close(errorEnds[1]);
        errorPipe = errorEnds[0];
        setFlags(errorPipe, 0, O_NONBLOCK);
    }
    output.emplace(master, launch.timestampReads);
}

Session::~Session() {
    // Once the child has been reaped its number may belong to another process, so it is signalled
    // only before that.
    if (!exited && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    // The reader goes before its descriptor is closed, so that it cannot read from a number that
    // has since been reused.
    output.reset();
    for (const int fd : {master, slave, errorPipe}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void Session::send(std::string_view bytes) {
    // A program that is blocked writing to its terminal reads no input, so the terminal's
    // output is taken while the input waits for room: a long paste cannot stall both sides.
    while (!bytes.empty()) {
        const ssize_t written = write(master, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            // After a second without room or output the write is simply tried again.
            pollfd ready{master, POLLIN | POLLOUT, 0};
            if (poll(&ready, 1, 1000) > 0 && (ready.revents & POLLIN) != 0) {
                takeOutput(Clock::now());
            }
        } else if (!(written < 0 && errno == EINTR)) {
            throw std::runtime_error(std::string("write to the terminal: ") + std::strerror(errno));
        }
    }
}

void Session::press(VTermKey key) {
    screen.press(key);
}

void Session::click(int row, int column, int button) {
    screen.mouseButton(row, column, button, true);
    screen.mouseButton(row, column, button, false);
}

void Session::paste(std::string_view text) {
    screen.startPaste();
    send(text);
    screen.endPaste();
}

void Session::sendSignal(int signal) {
    kill(child, signal);
}

void Session::resize(int newRows, int newColumns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(newRows);
    size.ws_col = static_cast<unsigned short>(newColumns);
    // Output that has not been taken yet is fed to the screen at the new size, even if it was
    // written for the old one.
    ioctl(master, TIOCSWINSZ, &size);
    screen.resize(newRows, newColumns);
}

void Session::hangUp() {
    // What the program wrote before is shown first; nothing can be read from or set on the
    // terminal after this.
    takeOutput(Clock::now());
    output->stop();
    close(master);
    close(slave);
    master = -1;
    slave = -1;
}

std::chrono::milliseconds Session::processorTime() const {
    // A reaped process has no entry in /proc, so the total comes from wait4. It stays 0 for a
    // program that waitForExit had to kill.
    if (exited) {
        return processorTimeAtExit;
    }
    const std::optional<ProcessStat> stat = processStat(child);
    return stat ? ticksToTime(stat->userTicks + stat->systemTicks) : std::chrono::milliseconds{0};
}

char Session::processState() const {
    const std::optional<ProcessStat> stat = processStat(child);
    return stat ? stat->state : '?';
}

void Session::writeOver(std::string_view bytes) {
    // Written to the slave, the bytes pass through the tty's output processing and come back from
    // the master among the program's own, so they count in bytes() too.
    writeAll(slave, bytes);
}

bool Session::show(const std::vector<OutputChunk>& chunks) {
    for (const OutputChunk& chunk : chunks) {
        shownBytes += chunk.bytes;
        screen.feed(chunk.bytes);
        lastArrival = chunk.arrived;
    }
    return !chunks.empty();
}

bool Session::takeOutput(Clock::time_point until) {
    // Errors alone do not count as output: the result is false when only errorPipe had something.
    const bool arrived = show(output->take(until, {errorPipe}));
    readErrors();
    return arrived;
}

void Session::readErrors() {
    // The -1 tells the later waits and the destructor that the pipe is finished.
    if (errorPipe >= 0 && !readAvailable(errorPipe, errorText)) {
        close(errorPipe);
        errorPipe = -1;
    }
}

bool Session::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const Clock::time_point until = Clock::now() + deadline;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (Clock::now() >= until) {
            // Tested once more, as the condition may have come true since the test above.
            return condition();
        }
        // With 4 ms left the wait is 4 ms, not 10.
        takeOutput(std::min(until, Clock::now() + recheck));
    }
}

void Session::drainAfterExit(Clock::time_point until) {
    if (master >= 0) {
        // Gathered here instead of going through show, so that the marker reaches neither the
        // screen nor the byte log.
        std::string bytes;
        const auto takeUntil = [&](Clock::time_point by) {
            for (const OutputChunk& chunk : output->take(by)) {
                bytes += chunk.bytes;
                lastArrival = chunk.arrived;
            }
        };
        // The program may have filled the terminal's buffer just before it ended: the marker
        // waits for room while the output is read.
        setFlags(slave, 0, O_NONBLOCK);
        std::string_view marker = drainMarker;
        while (!marker.empty() && Clock::now() < until) {
            const ssize_t written = write(slave, marker.data(), marker.size());
            if (written > 0) {
                marker.remove_prefix(static_cast<std::size_t>(written));
            } else if (written < 0 && errno == EAGAIN) {
                takeUntil(std::min(until, Clock::now() + std::chrono::milliseconds(10)));
            } else if (!(written < 0 && errno == EINTR)) {
                break;
            }
        }
        std::size_t markerAt = std::string::npos;
        // The whole text is searched each time, because the marker may come split over two reads.
        while ((markerAt = bytes.find(drainMarker)) == std::string::npos && Clock::now() < until) {
            takeUntil(until);
        }
        // With 280 bytes before the marker, 280 are kept; if it never came, markerAt is npos and
        // the minimum keeps everything.
        bytes.resize(std::min(markerAt, bytes.size()));
        shownBytes += bytes;
        screen.feed(bytes);
    }
    // A process that the program left behind may still hold the pipe open, so its end is awaited
    // only until the deadline.
    while (errorPipe >= 0) {
        pollfd ready{errorPipe, POLLIN, 0};
        if (poll(&ready, 1, millisecondsUntil(until)) <= 0) {
            break;
        }
        readErrors();
    }
}

int Session::waitForExit(std::chrono::milliseconds deadline) {
    if (exited) {
        return exitStatus;
    }
    const Clock::time_point until = Clock::now() + deadline;
    const int ended = exitNotice(child);
    int waitStatus = 0;
    rusage usage{};
    // A result of 0 means that the program still runs; the call that reaps it also fills in usage.
    while (wait4(child, &waitStatus, WNOHANG, &usage) == 0) {
        if (Clock::now() >= until) {
            close(ended);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            exited = true;
            // Still noExit, which tells the caller that the deadline passed; later calls return
            // the same.
            return exitStatus;
        }
        // The output is taken meanwhile, so that a program that writes a lot never blocks.
        show(output->take(until, {ended, errorPipe}));
        readErrors();
    }
    close(ended);
    exited = true;
    exitStatus = statusOf(waitStatus);
    processorTimeAtExit = sum(usage.ru_utime, usage.ru_stime);
    // Draining gets a deadline of its own, so a call with 10 s may take nearly 20.
    drainAfterExit(Clock::now() + deadline);
    return exitStatus;
}

std::string Session::rowText(int row) const {
    return rowText(row, 1, columns());
}

std::string Session::rowText(int row, int first, int last) const {
    return textOf(screen.cells(row, first, last));
}

int Session::foreground(int row, int column) const {
    return pcColour(screen.cell(row, column).foreground);
}

int Session::background(int row, int column) const {
    return pcColour(screen.cell(row, column).background);
}

std::string Session::rowForegrounds(int row) const {
    return foregroundsOf(screen.cells(row, 1, columns()));
}

std::string Session::rowBackgrounds(int row) const {
    return backgroundsOf(screen.cells(row, 1, columns()));
}

bool Session::bold(int row, int column) const {
    return screen.cell(row, column).attributes.bold;
}

bool Session::directColour(int row, int column) const {
    const SnapshotCell cell = screen.cell(row, column);
    return cell.foreground.kind == CellColour::Kind::rgb &&
           cell.background.kind == CellColour::Kind::rgb;
}

termios Session::currentSettings() const {
    termios settings{};
    tcgetattr(slave, &settings);
    return settings;
}

void Session::changeSettings(const termios& settings) {
    // TCSANOW does not wait for written output to be read, which could stall here, since this
    // session is the one that reads it.
    tcsetattr(slave, TCSANOW, &settings);
}

std::string Session::screenDump() const {
    // Appended piece by piece: g++ 12 at -O3 warns, wrongly, about "text" + string.
    std::string dump = "\n";
    for (int row = 1; row <= rows(); ++row) {
        dump += '|';
        dump += rowText(row);
        dump += "|  ";
        dump += rowForegrounds(row);
        dump += " / ";
        dump += rowBackgrounds(row);
        dump += '\n';
    }
    return dump;
}

} // namespace pty
