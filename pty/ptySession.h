#pragma once

#include "pty/childProcess.h"
#include "pty/emulatedScreen.h"
#include "pty/screenSnapshot.h"
#include "pty/terminalOutput.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <termios.h>
#include <vector>

// Runs a program in a pseudo-terminal and reads what it shows through a terminal emulator,
// so that tests see the screen as a user would: characters and PC colours cell by cell.
namespace pty {

// TERM=xterm-256color and LANG=C.UTF-8, the terminal that the emulator plays, with PATH and
// the sanitizers' options passed on; nothing else of the caller's environment.
Environment defaultEnvironment();

constexpr std::chrono::milliseconds defaultDeadline{10000};

struct Launch {
    std::vector<std::string> arguments;
    int rows = 25;
    int columns = 80;
    Environment environment = defaultEnvironment();
    // Standard error to a pipe of its own rather than to the terminal.
    bool captureErrors = false;
    // The output read by a thread of its own, each read stamped with the moment it came,
    // for timing; otherwise it is read while the session waits.
    bool timestampReads = false;
    // The processor that the program runs on, from 0; -1 leaves it to the scheduler.
    int processor = -1;
};

class Session {
  public:
    // Starts the program, looked up in PATH when its name holds no slash.
    Session(const Launch& launch, const std::string& program);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Bytes as if typed on the terminal.
    void send(std::string_view bytes);
    // A key as the emulated terminal sends it in the modes that the program has set.
    void press(VTermKey key);
    // A press and release of a mouse button on a cell, from 1, as the emulated terminal
    // reports them in the form that the program has asked for; nothing unless it has asked.
    // Buttons count from 1 for the left; 4 and 5 are the wheel away from the user and towards.
    void click(int row, int column, int button = 1);
    // Text pasted into the terminal, bracketed where the program has asked for that.
    void paste(std::string_view text);

    // The program's process, and the moment just before it was started.
    int pid() const { return child; }
    Clock::time_point startedAt() const { return startTime; }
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

    // Waits until output arrives or until passes, and shows what arrived; false when nothing
    // did.
    bool takeOutput(Clock::time_point until);
    // When the last output that was shown arrived.
    Clock::time_point lastOutputAt() const { return lastArrival; }

    // Reads the program's output until the condition holds; false when the deadline passes
    // first. The condition is tested before anything is read, and after every read.
    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds deadline = defaultDeadline);

    // Waits for the program to end and then reads all that it wrote before it ended.
    int waitForExit(std::chrono::milliseconds deadline = defaultDeadline);

    // Rows and columns count from 1, as on the PC screen.
    int rows() const { return screen.rows(); }
    int columns() const { return screen.columns(); }
    ScreenSnapshot snapshot() const { return screen.snapshot(); }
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
    bool cursorVisible() const { return screen.cursorVisible(); }
    bool bold(int row, int column) const;
    // Whether both colours of a cell were given as red, green and blue rather than by number.
    bool directColour(int row, int column) const;
    // The modes a program must leave behind, for use once the program has ended (see
    // EmulatedScreen).
    bool penIsDefault() const { return screen.penIsDefault(); }
    bool wrapsAtRightMargin() { return screen.wrapsAtRightMargin(); }
    bool scrollsWholeScreen() { return screen.scrollsWholeScreen(); }
    bool reportsMouse() const { return screen.reportsMouse(); }
    bool bracketsPastes() { return screen.bracketsPastes(); }
    bool showsAlternateScreen() const { return screen.showsAlternateScreen(); }
    // Row and column of the cursor, from 1.
    std::pair<int, int> cursor() const { return screen.cursor(); }

    // The terminal settings before the program started, and as they are now.
    const termios& settingsAtStart() const { return startSettings; }
    termios currentSettings() const;
    // Changes the settings, as a shell does while the program is stopped.
    void changeSettings(const termios& settings);
    // What the program wrote to standard error when captureErrors is set.
    const std::string& errors() const { return errorText; }
    // How many bytes the program wrote to the terminal.
    std::size_t bytesShown() const { return shownBytes.size(); }
    // Every byte that the program wrote to the terminal.
    const std::string& bytes() const { return shownBytes; }

    // The whole screen, for failure messages.
    std::string screenDump() const;

  private:
    bool show(const std::vector<OutputChunk>& chunks);
    void readErrors();
    void drainAfterExit(Clock::time_point until);

    int master = -1;
    int slave = -1;
    int errorPipe = -1;
    int child = -1;
    Clock::time_point startTime;
    bool exited = false;
    int exitStatus = noExit;
    std::chrono::milliseconds processorTimeAtExit{0};
    termios startSettings{};
    std::string errorText;
    std::string shownBytes;
    Clock::time_point lastArrival;
    EmulatedScreen screen;
    std::optional<TerminalOutput> output;
};

// Whether two terminal settings agree in every flag, control character and speed.
bool sameSettings(const termios& a, const termios& b);

} // namespace pty
