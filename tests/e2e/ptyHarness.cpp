/*
 * Runs a program on a pseudo-terminal and feeds what it writes to a libvterm emulator, so that
 * tests can compare text, colours and cursor with what a user would see. The constructor starts
 * the child; send types into the terminal's master side, and readTerminal carries output from
 * there to the emulator. The screen queries see only output already read, so they belong inside
 * waitFor or after waitForExit, which both keep reading. The harness holds the slave side open as
 * well, for the terminal's settings and for the final drain. runPiped is the counterpart for a
 * program without a terminal.
 */
#include "ptyHarness.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Written to the terminal by the harness itself once the program has ended: everything the
// program wrote comes out of the terminal before it, so reading up to it reads all of that.
constexpr std::string_view drainMarker = "\x1b]lectern-e2e-drain\x07";

// PC colours 0 to 7 as ANSI colour numbers and back (the mapping is its own inverse): the PC
// counts blue as bit 0 and red as bit 2, ANSI the other way round.
constexpr std::array<int, 8> pcOfAnsi{0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The PC's text-mode palette, for terminals that are sent exact colours.
constexpr std::array<Rgb, 16> pcPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The one place where a terminal colour becomes a PC colour.
int pcColour(const VTermColor& colour) {
    // The defaults are tested first because the emulator also holds them as ordinary colour
    // values, which could otherwise match a palette entry. The result -1 means that the colour is
    // none of the sixteen.
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return -1;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        const int index = colour.indexed.idx;
        if (index >= 16) {
            return -1;
        }
        // The low three bits go through the table and bit 3, the bright half, is kept: index 4
        // becomes 1, and index 12 becomes 1 + 8 = 9.
        return pcOfAnsi[static_cast<std::size_t>(index & 7)] + (index & 8);
    }
    // Exact colours have to match in all three channels; a near miss gives -1 rather than the
    // closest entry.
    for (std::size_t pc = 0; pc < pcPalette.size(); ++pc) {
        const Rgb& rgb = pcPalette[pc];
        if (colour.rgb.red == rgb.red && colour.rgb.green == rgb.green &&
            colour.rgb.blue == rgb.blue) {
            return static_cast<int>(pc);
        }
    }
    return -1;
}

// Each branch puts the highest bits in the lead byte and six bits in each byte after it. For 0xE9,
// 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One character for each colour, so that a position in a row's string is the column less one; a
// colour outside the sixteen shows as a question mark.
char hexDigit(int colour) {
    return colour < 0 ? '?' : "0123456789abcdef"[colour & 15];
}

// Returns once every byte is written, however many partial writes that takes. A full non-blocking
// descriptor is waited for and an interrupted call repeated; any other result throws.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            poll(&ready, 1, 1000);
        } else if (!(written < 0 && errno == EINTR)) {
            throw std::runtime_error(std::string("write to the terminal: ") + std::strerror(errno));
        }
    }
}

// Appends what fd has to out without waiting; false at end of file.
bool readAvailable(int fd, std::string& out) {
    std::array<char, 4096> buffer;
    // The loop ends at EAGAIN, end of file or an error, so fd must be non-blocking or the last
    // read would wait. Bytes read before an end of file are in out even though the result is
    // false.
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

// The cast drops fractions of a millisecond, so one is added: 2.7 ms left gives 3. Without it the
// last fraction would give poll a timeout of 0 and the caller's loop would spin.
int milliseconds(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

// Follows the shell's convention, so a program killed by signal 9 gives 137 and a test can tell it
// from an ordinary exit.
int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return 128 + WTERMSIG(waitStatus);
}

// A descriptor that becomes readable when the process ends.
int exitNotice(pid_t process) {
    // The process must not have been reaped yet, and the caller closes the descriptor. A failure
    // gives -1, an entry that poll passes over.
    return static_cast<int>(syscall(SYS_pidfd_open, process, 0));
}

// Adds to the flags already set, so 0 leaves that kind of flag as it was.
void setFlags(int fd, int descriptorFlags, int statusFlags) {
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | descriptorFlags);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | statusFlags);
}

// argv and envp for execve, built before fork so that the child only calls exec.
struct ExecArguments {
    // Owns the text that argv and envp point into. The strings must not be changed or the struct
    // copied while those pointers are in use.
    std::vector<std::string> strings;
    std::vector<char*> argv;
    std::vector<char*> envp;

    ExecArguments(const std::string& program, const std::vector<std::string>& arguments,
                  const Environment& environment) {
        strings.push_back(program);
        strings.insert(strings.end(), arguments.begin(), arguments.end());
        const std::size_t argumentCount = strings.size();
        for (const auto& [name, value] : environment) {
            // The child gets these variables and nothing else of the test's own environment.
            strings.push_back(name + "=" + value);
        }
        // Pointers are taken only now that the vector has stopped growing, since growth would move
        // the strings. With a program and one argument, indexes 0 and 1 go to argv and the rest to
        // envp.
        for (std::size_t i = 0; i < strings.size(); ++i) {
            (i < argumentCount ? argv : envp).push_back(strings[i].data());
        }
        // execve finds the end of each array by its null pointer.
        argv.push_back(nullptr);
        envp.push_back(nullptr);
    }
};

// Passes on the emulator's answers to queries, such as one for the cursor position, as if the
// terminal had typed them. user points at the session's descriptor rather than holding a copy, so
// answers are dropped once hangUp has set it to -1.
void outputToTerminal(const char* bytes, std::size_t length, void* user) {
    const int master = *static_cast<int*>(user);
    if (master >= 0) {
        writeAll(master, std::string_view(bytes, length));
    }
}

std::chrono::milliseconds sum(const timeval& a, const timeval& b) {
    // The microseconds are added before the division so that fractions carry: 600 and 600 make 1
    // ms, where dividing each first would give 0.
    return std::chrono::milliseconds((a.tv_sec + b.tv_sec) * 1000 + (a.tv_usec + b.tv_usec) / 1000);
}

// user is the session's cursorShown, handed over by the constructor, which thus follows each
// hiding and showing of the cursor.
int noteTerminalProperty(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
        *static_cast<bool*>(user) = value->boolean != 0;
    }
    return 1;
}

// The entries go by position: the fourth is the one for terminal properties, and the null ones are
// not called.
const VTermScreenCallbacks screenCallbacks{
    nullptr, nullptr, nullptr, noteTerminalProperty, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

const std::string& lecternBinary() {
    static const std::string path = LECTERN_BINARY;
    return path;
}

Environment defaultEnvironment() {
    Environment environment{{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}};
    // The terminal and locale above are fixed so that results do not depend on who runs the tests.
    // These few are taken from the caller, the sanitizers' options among them, and one that is
    // unset is left out.
    for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            environment[name] = value;
        }
    }
    return environment;
}

bool sameSettings(const termios& a, const termios& b) {
    // Compares field by field, because the struct can hold padding whose bytes differ between
    // equal settings.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

PtySession::PtySession(const Launch& launch, const std::string& program)
    : rowCount(launch.rows), columnCount(launch.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rowCount);
    size.ws_col = static_cast<unsigned short>(columnCount);
    // The size is given at creation, so the program finds it in place the first time it asks.
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    // readAvailable relies on the master being non-blocking. The slave is left blocking on
    // purpose: that flag belongs to the open terminal, which the child's standard streams share.
    // Close-on-exec leaves the program with its three streams alone.
    setFlags(master, FD_CLOEXEC, O_NONBLOCK);
    setFlags(slave, FD_CLOEXEC, 0);
    // Taken before the fork, so these are the settings from before the program could change any.
    tcgetattr(slave, &startSettings);

    int errorEnds[2] = {-1, -1};
    if (launch.captureErrors && pipe2(errorEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }

    terminal = vterm_new(rowCount, columnCount);
    vterm_set_utf8(terminal, 1);
    // The emulator keeps the addresses of master and, below, of cursorShown, so the session must
    // stay where it is in memory for as long as the emulator lives.
    vterm_output_set_callback(terminal, outputToTerminal, &master);
    screen = vterm_obtain_screen(terminal);
    vterm_screen_set_callbacks(screen, &screenCallbacks, &cursorShown);
    // Gives the emulator a second buffer, so that a program's switch to the alternate screen
    // leaves the first one's contents to come back to.
    vterm_screen_enable_altscreen(screen, 1);
    // Bold text in one of the eight dark colours shows in its bright form, as xterm shows it.
    vterm_state_set_bold_highbright(vterm_obtain_state(terminal), 1);
    vterm_screen_reset(screen, 1);

    const ExecArguments exec(program, launch.arguments, launch.environment);
    child = fork();
    if (child < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (child == 0) {
        // The terminal becomes the controlling terminal of a session of the program's own.
        setsid();
        // Only a session leader that has no terminal yet can take one, hence after setsid.
        ioctl(slave, TIOCSCTTY, 0);
        // A descriptor made by dup2 is not close-on-exec, so these three survive execve while the
        // originals close.
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(launch.captureErrors ? errorEnds[1] : slave, STDERR_FILENO);
        execve(exec.argv[0], exec.argv.data(), exec.envp.data());
        // Reached only when execve fails. _exit skips the test process's exit handlers and
        // buffered output, which fork has duplicated, and the test sees status 127.
        _exit(127);
    }
    // The parent gives up its copy of the pipe's write end, or the pipe would never reach end of
    // file. It keeps the slave, though: with that open, the master does not fail when the child
    // exits.
    if (launch.captureErrors) {
        close(errorEnds[1]);
        errorPipe = errorEnds[0];
        setFlags(errorPipe, 0, O_NONBLOCK);
    }
}

PtySession::~PtySession() {
    // Reaping frees the process number for reuse, so a child that has already been waited for must
    // not be signalled.
    if (!exited && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    for (const int fd : {master, slave, errorPipe}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    vterm_free(terminal);
}

void PtySession::send(std::string_view bytes) {
    // A program that is blocked writing to its terminal reads no input, so the terminal's
    // output is read while the input waits for room: a long paste cannot stall both sides.
    while (!bytes.empty()) {
        const ssize_t written = write(master, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{master, POLLIN | POLLOUT, 0};
            if (poll(&ready, 1, 1000) > 0 && (ready.revents & POLLIN) != 0) {
                readTerminal();
            }
        } else if (!(written < 0 && errno == EINTR)) {
            throw std::runtime_error(std::string("write to the terminal: ") + std::strerror(errno));
        }
    }
}

void PtySession::sendSignal(int signal) {
    // Goes to the program's process alone, not to its group.
    kill(child, signal);
}

void PtySession::resize(int newRows, int newColumns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(newRows);
    size.ws_col = static_cast<unsigned short>(newColumns);
    // A changed size makes the kernel send SIGWINCH to the terminal's foreground group. The
    // emulator and the stored counts follow, so that later row queries cover the new width.
    ioctl(master, TIOCSWINSZ, &size);
    vterm_set_size(terminal, newRows, newColumns);
    rowCount = newRows;
    columnCount = newColumns;
}

void PtySession::hangUp() {
    // What the program wrote before is shown first; nothing can be read from or set on the
    // terminal after this.
    readTerminal();
    // Closing the master is what hangs the terminal up: the kernel sends SIGHUP to the session
    // leader, which the child became by setsid. The -1 values tell readTerminal, drainAfterExit
    // and the destructor to leave the descriptors alone.
    close(master);
    close(slave);
    master = -1;
    slave = -1;
}

std::chrono::milliseconds PtySession::processorTime() const {
    // Once the process is reaped its /proc entry is gone, so the figure kept by waitForExit is
    // used.
    if (exited) {
        return processorTimeAtExit;
    }
    // Fields 14 and 15 of the process's stat line, after the name in parentheses, which may
    // itself hold spaces.
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Two characters past the last parenthesis stands field 3, the state. The loop then skips the
    // eleven fields 3 to 13, which leaves 14 and 15 to be read.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) {
        fields >> skipped;
    }
    long userTicks = 0;
    long systemTicks = 0;
    fields >> userTicks >> systemTicks;
    // Counted in clock ticks: at 100 a second, 7 ticks are 70 ms, and anything finer is lost.
    return std::chrono::milliseconds((userTicks + systemTicks) * 1000 / sysconf(_SC_CLK_TCK));
}

// Gives the kernel's state letter, such as S for sleeping, or a question mark when the line is
// absent or too short. The search runs from the end because the name itself may hold a
// parenthesis.
char PtySession::processState() const {
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? '?' : line[nameEnd + 2];
}

void PtySession::writeOver(std::string_view bytes) {
    // Written on the slave side, as another process on the same terminal would do it: the bytes
    // reach the emulator among the program's own, and the program is not told.
    writeAll(slave, bytes);
}

void PtySession::readTerminal() {
    if (master < 0) {
        return;
    }
    std::string bytes;
    readAvailable(master, bytes);
    shownCount += bytes.size();
    shownBytes += bytes;
    // The emulator may call outputToTerminal from inside this call, so a query from the program is
    // answered as soon as it is read.
    vterm_input_write(terminal, bytes.data(), bytes.size());
}

void PtySession::readErrors() {
    // At end of file the descriptor becomes -1, which stops further reads and ends the loop in
    // drainAfterExit.
    if (errorPipe >= 0 && !readAvailable(errorPipe, errorText)) {
        close(errorPipe);
        errorPipe = -1;
    }
}

// Waits until there is output to read, but no longer than a moment and never past until;
// reads it. The moment's limit lets conditions on more than the output be tested again, such
// as the terminal's settings. False when the time is up.
bool PtySession::pump(Clock::time_point until) {
    constexpr int recheckMilliseconds = 10;
    std::array<pollfd, 2> ready{{{master, POLLIN, 0}, {errorPipe, POLLIN, 0}}};
    const int found = poll(ready.data(), errorPipe >= 0 ? 2 : 1,
                           std::min(recheckMilliseconds, milliseconds(until)));
    // Nothing arrived, or a signal interrupted poll. Until the time is up this still counts as
    // true, so that waitFor tests its condition again.
    if (found <= 0) {
        return Clock::now() < until;
    }
    readTerminal();
    readErrors();
    return true;
}

// The condition is tested before anything is read, so one that already holds returns at once,
// whatever was sent just before. It runs again after each pump and a last time when the deadline
// has passed, so it has to bear being called repeatedly.
bool PtySession::waitFor(const std::function<bool()>& condition,
                         std::chrono::milliseconds deadline) {
    const Clock::time_point until = Clock::now() + deadline;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (Clock::now() >= until || !pump(until)) {
            return condition();
        }
    }
}

void PtySession::drainAfterExit(Clock::time_point until) {
    if (master < 0) {
        return;
    }
    // The child has been reaped by now, so its own output all stands ahead of the marker.
    writeAll(slave, drainMarker);
    std::string bytes;
    std::size_t markerAt = std::string::npos;
    // Searches everything gathered so far, so a marker split between two reads is still found.
    while ((markerAt = bytes.find(drainMarker)) == std::string::npos) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, milliseconds(until)) <= 0) {
            break;
        }
        readAvailable(master, bytes);
    }
    // Cuts the marker off before the bytes are recorded or shown. If time ran out first, markerAt
    // is npos and the minimum keeps everything.
    bytes.resize(std::min(markerAt, bytes.size()));
    shownCount += bytes.size();
    shownBytes += bytes;
    vterm_input_write(terminal, bytes.data(), bytes.size());
    while (errorPipe >= 0) {
        pollfd ready{errorPipe, POLLIN, 0};
        if (poll(&ready, 1, milliseconds(until)) <= 0) {
            break;
        }
        readErrors();
    }
}

int PtySession::waitForExit(std::chrono::milliseconds deadline) {
    // A process can be waited for only once; later calls return the stored status.
    if (exited) {
        return exitStatus;
    }
    const Clock::time_point until = Clock::now() + deadline;
    const int ended = exitNotice(child);
    int waitStatus = 0;
    rusage usage{};
    // With WNOHANG, 0 means that the child is still running. wait4 is used for the processor time
    // it reports along with the status.
    while (wait4(child, &waitStatus, WNOHANG, &usage) == 0) {
        if (Clock::now() >= until) {
            close(ended);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            // The time is up and the child has been killed. exitStatus is not assigned, so the
            // caller gets the value it held before, and the remaining output is not drained.
            exited = true;
            return exitStatus;
        }
        // The output is read meanwhile, so that a program that writes a lot never blocks.
        std::array<pollfd, 3> ready{
            {{ended, POLLIN, 0}, {master, POLLIN, 0}, {errorPipe, POLLIN, 0}}};
        // Wakes for the child's end as well as for output, so an exit is noticed without waiting
        // out the deadline. A closed errorPipe is -1 and is passed over.
        if (poll(ready.data(), ready.size(), milliseconds(until)) > 0) {
            readTerminal();
            readErrors();
        }
    }
    close(ended);
    exited = true;
    exitStatus = statusOf(waitStatus);
    processorTimeAtExit = sum(usage.ru_utime, usage.ru_stime);
    // The drain gets a full deadline of its own, since the program may have ended just before the
    // first one ran out.
    drainAfterExit(Clock::now() + deadline);
    return exitStatus;
}

std::string PtySession::rowText(int row) const {
    return rowText(row, 1, columnCount);
}

// Rows and columns count from 1 and last is included, while the emulator counts from 0.
std::string PtySession::rowText(int row, int first, int last) const {
    std::string text;
    for (int column = first; column <= last; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
        // A cell never written to reads as a space, so blank parts of a row keep their width in
        // the result.
        if (cell.chars[0] == 0) {
            text += ' ';
            continue;
        }
        // A cell can hold a base character and combining marks. The list ends at a zero, or at the
        // limit when the cell is full.
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
            appendUtf8(text, cell.chars[i]);
        }
    }
    return text;
}

int PtySession::foreground(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    return pcColour(cell.fg);
}

int PtySession::background(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    return pcColour(cell.bg);
}

// A row of light grey on blue gives a 7 for every column here and a 1 for every column in
// rowBackgrounds.
std::string PtySession::rowForegrounds(int row) const {
    std::string digits;
    for (int column = 1; column <= columnCount; ++column) {
        digits += hexDigit(foreground(row, column));
    }
    return digits;
}

std::string PtySession::rowBackgrounds(int row) const {
    std::string digits;
    for (int column = 1; column <= columnCount; ++column) {
        digits += hexDigit(background(row, column));
    }
    return digits;
}

bool PtySession::bold(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    return cell.attrs.bold != 0;
}

// foreground and background do not swap the colours of a reversed cell, so a test that cares has
// to ask here too.
bool PtySession::reverse(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    return cell.attrs.reverse != 0;
}

bool PtySession::directColour(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    // The emulator holds its default colours as red, green and blue too.
    return VTERM_COLOR_IS_RGB(&cell.fg) && VTERM_COLOR_IS_RGB(&cell.bg) &&
           !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
}

// Looks at the pen, the attributes that the next character written would get, and not at any cell
// on the screen.
bool PtySession::penIsDefault() const {
    VTermState* state = vterm_obtain_state(terminal);
    VTermValue value{};
    for (const VTermAttr attribute : {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE, VTERM_ATTR_ITALIC,
                                      VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
        vterm_state_get_penattr(state, attribute, &value);
        // Underline is a number, the others flags: zero is off for all of them.
        if (value.number != 0) {
            return false;
        }
    }
    VTermValue foregroundValue{};
    VTermValue backgroundValue{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foregroundValue);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &backgroundValue);
    return VTERM_COLOR_IS_DEFAULT_FG(&foregroundValue.color) &&
           VTERM_COLOR_IS_DEFAULT_BG(&backgroundValue.color);
}

// The probe goes straight to the emulator, not through the program. The a fills the last cell of
// row 1; with wrapping on, the b lands on the X, otherwise it stays in row 1. This overwrites
// cells and moves the cursor, so compare the screen beforehand.
bool PtySession::wrapsAtRightMargin() {
    // A mark at the start of row 2 that only a wrapped "b" replaces.
    const std::string probe = "\x1b[2;1HX\x1b[1;" + std::to_string(columnCount) + "Hab";
    vterm_input_write(terminal, probe.data(), probe.size());
    return rowText(2, 1, 1) == "b";
}

std::pair<int, int> PtySession::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal), &position);
    return {position.row + 1, position.col + 1};
}

termios PtySession::currentSettings() const {
    termios settings{};
    // The slave is the same terminal that the program has, so changes made by the program show
    // here. It needs the descriptor that hangUp closes.
    tcgetattr(slave, &settings);
    return settings;
}

void PtySession::changeSettings(const termios& settings) {
    // Takes effect at once, without waiting for pending output or discarding unread input.
    tcsetattr(slave, TCSANOW, &settings);
}

std::string PtySession::screenDump() const {
    std::string dump = "\n";
    for (int row = 1; row <= rowCount; ++row) {
        dump +=
            "|" + rowText(row) + "|  " + rowForegrounds(row) + " / " + rowBackgrounds(row) + "\n";
    }
    return dump;
}

// Collects both streams until each is closed, then waits for the exit, all under a single
// deadline. If that passes, the child is killed and status keeps its initial value, while the
// output read so far is still returned.
PipedRun runPiped(const std::vector<std::string>& arguments, const Environment& environment,
                  const std::string& program, std::chrono::milliseconds deadline) {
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
        // A program that reads its standard input gets end of file at once instead of waiting.
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(outputEnds[1], STDOUT_FILENO);
        dup2(errorEnds[1], STDERR_FILENO);
        execve(exec.argv[0], exec.argv.data(), exec.envp.data());
        _exit(127);
    }
    // While the parent held these write ends, the pipes would never report end of file.
    close(outputEnds[1]);
    close(errorEnds[1]);
    setFlags(outputEnds[0], 0, O_NONBLOCK);
    setFlags(errorEnds[0], 0, O_NONBLOCK);

    PipedRun run;
    const Clock::time_point until = Clock::now() + deadline;
    std::array<pollfd, 2> ends{{{outputEnds[0], POLLIN, 0}, {errorEnds[0], POLLIN, 0}}};
    while ((ends[0].fd >= 0 || ends[1].fd >= 0) && Clock::now() < until) {
        if (poll(ends.data(), ends.size(), milliseconds(until)) <= 0) {
            continue;
        }
        for (std::size_t i = 0; i < ends.size(); ++i) {
            // A closed pipe wakes poll even without data; the read then finds end of file and the
            // entry is retired. Index 0 is standard output, 1 standard error.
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
    // A program can close both streams and run on, so its end is awaited with a time limit before
    // waitpid, which has none.
    if (allClosed && poll(&exit, 1, milliseconds(until)) > 0 &&
        waitpid(child, &waitStatus, 0) == child) {
        run.status = statusOf(waitStatus);
    } else {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(ended);
    // Some are still open here only when the deadline cut the reading short.
    for (const pollfd& end : ends) {
        if (end.fd >= 0) {
            close(end.fd);
        }
    }
    return run;
}

} // namespace e2e
