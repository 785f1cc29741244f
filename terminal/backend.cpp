// The terminal backend: the screen model shown on the controlling terminal, keys read from it.
//
// Every control sequence comes from the terminal's terminfo entry, read once at start:
// cup, home, setaf, setab, setrgbf, setrgbb, sgr0, bold, rev, civis, cnorm, rmam, smam, clear,
// ed, smacs, rmacs, enacs, csr, ind, indn, ri, rin, smkx, rmkx, el, ech, cr, nel, cud1, cud,
// cuf1, cuf, cub1, cub, hpa, vpa and acsc, with the numbers colors, cols and lines and the flag
// bce; and for the terminal's modes smcup, rmcup and the extended BE, BD and XM, or xterm's
// modes where kmous says the terminal is of xterm's family (session/terminalModes.cpp). The
// other exceptions are the direct-colour fallback in output/pen.cpp and the designation of
// ASCII into G0 in output/terminalProfile.cpp. The key decoder reads the entry's key strings
// (input/terminfoKeys.cpp).
#include "terminal/backend.h"

#include "console/clockText.h"
#include "console/console.h"
#include "terminal/attentionCursor.h"
#include "terminal/input/consoleInput.h"
#include "terminal/input/keyDecoder.h"
#include "terminal/output/capabilities.h"
#include "terminal/session/localeCharset.h"
#include "terminal/session/session.h"
#include "terminal/session/signals.h"
#include "terminal/session/writeFully.h"
#include "terminal/shownScreen.h"
#include "terminal/sizeProblem.h"
#include "terminal/terminfo/entry.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <span>
#include <string_view>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <variant>

namespace terminal {
namespace {

constexpr int outputFd = STDOUT_FILENO;

// What the backend ties together: the terminal's life, the screen as it shows it and the keys
// read from it.
struct TerminalBackend {
    TerminalBackend(Session terminalSession, const TerminalCapabilities& capabilities,
                    KeyDecoder keyDecoder, bool mouseForViewer)
        : session(std::move(terminalSession)), shown(capabilities, session.restoreList()),
          decoder(std::move(keyDecoder)), reportMouse(mouseForViewer) {}

    Session session;
    ShownScreen shown;
    // Fed only for a screen reader; until then the model is shown as it is.
    AttentionCursor attention;
    KeyDecoder decoder;
    console::LocalClock clock;
    // Whether the terminal reports the mouse to the viewer.
    bool reportMouse;
    // The built-in entry standing in for TERM's, to be named once the terminal is restored.
    const terminfo::BuiltInEntry* builtInEntry = nullptr;
    // Stopped by Ctrl+Z with the terminal put back, until continued.
    bool suspended = false;
    bool lastPollFoundNothing = false;
};

// The console's backend is a table of plain functions, and restoring at exit must still reach
// the terminal: the one backend, never destroyed.
TerminalBackend* active = nullptr;

// Puts the terminal back, then says which built-in entry stood in for TERM's, if one did, and
// how to install the real one.
void restoreAndSayWhichEntry() {
    active->session.restoreList().restore(true);
    if (active->builtInEntry != nullptr) {
        const std::string notice =
            terminfo::builtInEntryNotice(std::getenv("TERM"), *active->builtInEntry);
        std::fputs(notice.c_str(), stderr);
    }
}

// A terminal that has gone away takes no more output, so only the settings are put back.
// The run ends as it would by the hang-up that the kernel sends along.
[[noreturn]] void terminalGone() {
    active->session.restoreList().restore(false);
    endBySignal(SIGHUP);
}

void writeAll(std::string_view bytes) {
    if (!writeFully(outputFd, bytes)) {
        terminalGone();
    }
}

void flushFrame() {
    const std::string& frame = active->shown.frame(active->attention.shown(console::screen()));
    if (!frame.empty()) {
        writeAll(frame);
        active->shown.written();
    }
}

void redrawAll() {
    int width = 0;
    int height = 0;
    active->session.size(width, height);
    active->shown.redraw(width, height);
}

void enterAndRedraw() {
    active->shown.send(active->session.enter());
    redrawAll();
}

// What the signal handlers noted, done here in the loop's own time.
void handleSignals() {
    RestoreList& restore = active->session.restoreList();
    while (const int signal = takeSignal()) {
        switch (signal) {
        case SIGHUP:
            restore.restore(!active->session.hungUp());
            endBySignal(SIGHUP);
        case SIGINT:
        case SIGTERM:
        case SIGQUIT:
            restoreAndSayWhichEntry();
            endBySignal(signal);
        case SIGTSTP:
            // The frame gathered so far is dropped: resuming draws the screen whole.
            active->shown.written();
            active->suspended = true;
            active->session.suspend();
            break;
        case SIGCONT:
            active->suspended = false;
            enterAndRedraw();
            break;
        case SIGWINCH:
            redrawAll();
            break;
        default:
            break;
        }
    }
    // A stop that no SIGCONT ended, should one ever return, still resumes.
    if (active->suspended) {
        active->suspended = false;
        enterAndRedraw();
    }
}

int millisecondsUntil(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    return std::max(0, static_cast<int>(left.count()));
}

// Waits up to timeout milliseconds (-1: for ever) for the terminal to have something to read.
// False when the time ran out. Signals are handled as they arrive, without ending the wait.
// A terminal that has hung up with nothing left to read ends the run here, so that a dead
// terminal can never make the wait return at once again and again.
bool waitForTerminal(int timeout) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
        std::array<pollfd, 2> ready{
            {{active->session.ttyFd(), POLLIN, 0}, {signalNotice(), POLLIN, 0}}};
        const int result =
            poll(ready.data(), ready.size(), timeout < 0 ? -1 : millisecondsUntil(until));
        // A resize or a resume noted with the bytes goes first, so that a key that came with
        // it finds the terminal redrawn and no frame drawn ahead for the terminal as it was.
        if ((ready[1].revents & POLLIN) != 0) {
            handleSignals();
            flushFrame();
        }
        if ((ready[0].revents & POLLIN) != 0) {
            return true;
        }
        if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            terminalGone();
        }
        if (result == 0) {
            return false;
        }
    }
}

void readOrGone() {
    if (!active->decoder.readAvailable()) {
        terminalGone();
    }
}

// The console's input that an event holds. Events that hold none are taken and dropped until
// an input comes or nothing whole is left: empty pastes, mouse reports that mean nothing on
// the PC screen, and every mouse report while the mouse is left to the terminal or while the
// screen is not shown.
console::Input inputOf(InputEvent event) {
    for (;;) {
        if (std::holds_alternative<std::monostate>(event)) {
            return KeyString{};
        }
        const bool mouseForViewer = active->reportMouse && !active->shown.tooSmall();
        if (mouseForViewer || !std::holds_alternative<MouseReport>(event)) {
            console::Input input = consoleInputOf(event);
            // The mouse acts on the model's row that the terminal's row shows.
            if (console::MouseEvent* mouse = std::get_if<console::MouseEvent>(&input)) {
                mouse->row = active->shown.modelRowAt(mouse->row, console::screen());
            }
            if (!console::isNothing(input)) {
                return input;
            }
        }
        event = active->decoder.next();
    }
}

console::Input readInput() {
    KeyDecoder& decoder = active->decoder;
    console::Input input = inputOf(decoder.next());
    if (!console::isNothing(input)) {
        return input;
    }
    readOrGone();
    input = inputOf(decoder.next());
    // A lone Escape may be the start of a longer sequence: wait a moment for the rest.
    while (console::isNothing(input) && decoder.waiting()) {
        if (!waitForTerminal(decoder.waitTime())) {
            return inputOf(decoder.force());
        }
        readOrGone();
        input = inputOf(decoder.next());
    }
    return input;
}

console::Input pollInput() {
    handleSignals();
    flushFrame();
    // The viewer polls without pause. Two empty polls in a row mean that nobody is typing:
    // sleep until the terminal has something, so that an idle viewer costs nothing. The empty
    // poll has read everything there was, so this one waits before it reads.
    if (active->lastPollFoundNothing) {
        waitForTerminal(-1);
    }
    const console::Input input = readInput();
    active->lastPollFoundNothing = console::isNothing(input);
    if (!active->lastPollFoundNothing) {
        // The frame drawn ahead for a key goes out the moment the key is read.
        if (const std::string* drafted = active->shown.draftFor(input)) {
            writeAll(*drafted);
        }
        active->shown.inputTaken();
    }
    return input;
}

// Frames are drawn ahead only while the viewer would otherwise wait: with its frame written,
// nothing read that waits to be decoded, and no signal or byte arrived.
void drawAhead(std::span<const std::string_view> keys, const console::FrameOfKey& frameOf) {
    flushFrame();
    active->shown.drawAhead(console::screen(), keys, frameOf, [] {
        std::array<pollfd, 2> ready{
            {{active->session.ttyFd(), POLLIN, 0}, {signalNotice(), POLLIN, 0}}};
        return !active->decoder.holdsInput() && poll(ready.data(), ready.size(), 0) == 0;
    });
}

std::string clockText() {
    return active->clock.textAt(std::chrono::system_clock::now());
}

void screenCleared() {
    active->attention.forget();
    active->shown.cleared();
}

void endProgram(int status) {
    flushFrame();
    restoreAndSayWhichEntry();
    std::exit(status);
}

void noteWrite(int row, int column, std::string_view text) {
    active->shown.noteWritten(row, column, text.size());
}

void noteScroll() {
    active->shown.noteScrolled();
}

void noteAttention(const console::Attention& attention) {
    active->attention.follow(attention);
}

constexpr console::Backend backend{pollInput, clockText,  screenCleared, endProgram,
                                   noteWrite, noteScroll, drawAhead};
// For a screen reader the cursor follows the attention, which the viewer tells only for what
// it shows, never for a frame drawn ahead: so nothing is drawn ahead, and each frame is
// encoded when its key comes, with the cursor where that key's attention went.
constexpr console::Backend screenReaderBackend{pollInput, clockText,  screenCleared, endProgram,
                                               noteWrite, noteScroll, nullptr,       noteAttention};

void restoreAtExit() {
    active->session.restoreList().restore(true);
}

// Loads the terminal's description, and says why the terminal cannot be used, if it cannot.
std::string checkTerminal(const char* term, const terminfo::BuiltInEntry*& builtIn) {
    const terminfo::Loaded loaded = terminfo::loadEntry(term, outputFd);
    if (!loaded.problem.empty()) {
        return loaded.problem;
    }
    builtIn = loaded.builtIn;
    int width = 0;
    int height = 0;
    terminalSize(outputFd, width, height);
    if (!sizeFits(width, height)) {
        return sizeProblem(width, height);
    }
    return {};
}

} // namespace

std::string start(const Options& options) {
    const bool utf8 = localeIsUtf8();
    const char* term = std::getenv("TERM");
    const terminfo::BuiltInEntry* builtIn = nullptr;
    std::string problem = checkTerminal(term, builtIn);
    if (!problem.empty()) {
        return problem;
    }
    const int ttyFd = openTerminal();
    termios found{};
    if (ttyFd < 0 || tcgetattr(ttyFd, &found) != 0) {
        problem = "cannot use the terminal: /dev/tty: " + std::string(std::strerror(errno));
        if (ttyFd >= 0) {
            close(ttyFd);
        }
        return problem;
    }

    const char* noColor = std::getenv("NO_COLOR");
    const char* colorTerm = std::getenv("COLORTERM");
    const TerminalCapabilities capabilities =
        readCapabilities(utf8, ColourSettings{colorTerm ? colorTerm : "", noColor ? noColor : ""});
    // The key strings come from the description that checkTerminal loaded, read only once.
    active = new TerminalBackend(
        Session(ttyFd, outputFd, found, modesTurnedOn(capabilities, options.reportMouse)),
        capabilities, KeyDecoder(ttyFd, TerminfoKeys::ofLoadedEntry(), utf8), options.reportMouse);
    active->builtInEntry = builtIn;
    std::atexit(restoreAtExit);
    // Before the first change, so that no signal can end the run with the terminal changed.
    catchSignals(active->session.restoreList());
    enterAndRedraw();
    console::installBackend(options.screenReader ? screenReaderBackend : backend);
    return {};
}

} // namespace terminal
