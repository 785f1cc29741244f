#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <termios.h>
#include <vector>

typedef struct VTerm VTerm;
typedef struct VTermScreen VTermScreen;

// Runs a program in a pseudo-terminal and reads what it shows through a terminal emulator,
// so that tests see the screen as a user would: characters and PC colours cell by cell.
namespace e2e {

// The lectern binary that the build produced.
const std::string& lecternBinary();

using Environment = std::map<std::string, std::string>;

// TERM=xterm-256color and LANG=C.UTF-8, with PATH and the sanitizers' options passed on;
// nothing else of the caller's environment leaks into the program.
Environment defaultEnvironment();

constexpr std::chrono::milliseconds defaultDeadline{10000};

struct Launch {
    std::vector<std::string> arguments;
    int rows = 25;
    int columns = 80;
    Environment environment = defaultEnvironment();
    // Standard error to a pipe of its own rather than to the terminal.
    bool captureErrors = false;
};

// The status that a run ended with: the exit status, 128 + the signal for a run that a
// signal ended, or noExit when it did not end within the deadline and was killed.
constexpr int noExit = -1;

class PtySession {
  public:
    explicit PtySession(const Launch& launch = {}, const std::string& program = lecternBinary());
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Bytes as if typed on the terminal.
    void send(std::string_view bytes);

    // The program's process.
    int pid() const { return child; }
    void sendSignal(int signal);
    // Gives the terminal a new size, for which the kernel sends the program SIGWINCH, and
    // shows the screen at that size from then on.
    void resize(int newRows, int newColumns);
    // Closes the terminal's far side, as when the terminal window is closed: the kernel
    // hangs up the program's terminal. The screen then stays as it was.
    void hangUp();
    // Processor time, user and system, that the program has used so far, or used in all
    // once it has ended.
    std::chrono::milliseconds processorTime() const;
    // The process's state letter from /proc: 'T' while stopped, 'S' while it sleeps.
    char processState() const;
    // Bytes written onto the terminal by another program, as a shell does while the program
    // is stopped.
    void writeOver(std::string_view bytes);

    // Reads the program's output until the condition holds; false when the deadline passes
    // first. The condition is tested before anything is read, and after every read.
    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds deadline = defaultDeadline);

    // Waits for the program to end and then reads all that it wrote before it ended.
    int waitForExit(std::chrono::milliseconds deadline = defaultDeadline);

    // Rows and columns count from 1, as on the PC screen.
    int rows() const { return rowCount; }
    int columns() const { return columnCount; }
    // One row as UTF-8, every cell one character; an empty cell reads as a space.
    std::string rowText(int row) const;
    // Columns first to last of a row, as rowText.
    std::string rowText(int row, int first, int last) const;
    // PC colour (0 to 15) of a cell, or -1 for the terminal's default colour or another.
    int foreground(int row, int column) const;
    int background(int row, int column) const;
    // A row's colours, one hex digit a cell ("?" where foreground/background gives -1).
    std::string rowForegrounds(int row) const;
    std::string rowBackgrounds(int row) const;
    bool cursorVisible() const { return cursorShown; }
    bool bold(int row, int column) const;
    bool reverse(int row, int column) const;
    // Whether both colours of a cell were given as red, green and blue rather than by number.
    bool directColour(int row, int column) const;
    // Whether text written now would come out in the terminal's default attributes, and
    // whether a write past the last column would wrap: the modes a program must leave
    // behind. Probes the emulated terminal, so only for use once the program has ended.
    bool penIsDefault() const;
    bool wrapsAtRightMargin();
    // Row and column of the cursor, from 1.
    std::pair<int, int> cursor() const;

    // The terminal settings before the program started, and as they are now.
    const termios& settingsAtStart() const { return startSettings; }
    termios currentSettings() const;
    // Changes the settings, as a shell does while the program is stopped.
    void changeSettings(const termios& settings);
    // What the program wrote to standard error when captureErrors is set.
    const std::string& errors() const { return errorText; }
    // How many bytes the program wrote to the terminal.
    std::size_t bytesShown() const { return shownCount; }
    // Every byte that the program wrote to the terminal.
    const std::string& bytes() const { return shownBytes; }

    // The whole screen, for failure messages.
    std::string screenDump() const;

  private:
    bool pump(std::chrono::steady_clock::time_point until);
    void readTerminal();
    void readErrors();
    void drainAfterExit(std::chrono::steady_clock::time_point until);

    int rowCount;
    int columnCount;
    int master = -1;
    int slave = -1;
    int errorPipe = -1;
    int child = -1;
    bool exited = false;
    int exitStatus = noExit;
    std::chrono::milliseconds processorTimeAtExit{0};
    termios startSettings{};
    std::string errorText;
    std::size_t shownCount = 0;
    std::string shownBytes;
    bool cursorShown = true;
    VTerm* terminal = nullptr;
    VTermScreen* screen = nullptr;
};

// Whether two terminal settings agree in every flag, control character and speed.
bool sameSettings(const termios& a, const termios& b);

struct PipedRun {
    int status = noExit;
    std::string output;
    std::string errors;
};

// Runs the program with its standard output and error going to pipes, standard input from
// /dev/null and no controlling terminal.
PipedRun runPiped(const std::vector<std::string>& arguments,
                  const Environment& environment = defaultEnvironment(),
                  const std::string& program = lecternBinary(),
                  std::chrono::milliseconds deadline = defaultDeadline);

} // namespace e2e
