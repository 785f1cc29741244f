// The terminal backend: the screen model shown on the controlling terminal, keys read from it.
//
// Every control sequence comes from the terminal's terminfo entry, read once at start:
// cup, home, setaf, setab, setrgbf, setrgbb, sgr0, bold, rev, civis, cnorm, rmam, smam, clear,
// ed, smacs, rmacs, enacs, csr, ind, indn, ri, rin, smkx, rmkx, el, ech, cr, nel, cud1, cud,
// cuf1, cuf, cub1, cub, hpa, vpa and acsc, with the numbers colors, cols and lines and the flag
// bce; and for the terminal's modes smcup, rmcup and the extended BE, BD and XM, or xterm's
// modes where kmous says the terminal is of xterm's family (terminalModes.cpp). The other
// exceptions are the direct-colour fallback in pen.cpp and the designation of ASCII into G0
// in terminalProfile.cpp. The key decoder reads the entry's key strings (terminfoKeys.cpp).
#include "terminal/backend.h"

#include "console/clockText.h"
#include "console/console.h"
#include "terminal/consoleInput.h"
#include "terminal/keyDecoder.h"
#include "terminal/localeCharset.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/frame.h"
#include "terminal/restore.h"
#include "terminal/signals.h"
#include "terminal/terminalModes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace terminal {
namespace {

constexpr int outputFd = STDOUT_FILENO;

// A frame drawn ahead: the key that it is for, where its bytes lie among those of all the
// frames drawn ahead, and the changes that they make.
struct AheadFrame {
    KeyString key;
    std::size_t start = 0;
    std::size_t size = 0;
    TerminalChanges changes;
};

struct Session {
    int ttyFd = -1;
    termios rawSettings{};
    termios foundSettings{};
    // Stopped by Ctrl+Z with the terminal put back, until continued.
    bool suspended = false;
    // The terminal is smaller than the PC screen: a notice shows instead of the grid.
    bool tooSmall = false;
    // Holds the frame being built, written with one write when the viewer waits for a key.
    std::unique_ptr<FrameEncoder> encoder;
    std::unique_ptr<KeyDecoder> decoder;
    bool lastPollFoundNothing = false;
    // The frames drawn ahead since the last input, and the bytes of those drawn since the
    // viewer last waited, one after another: what brings the terminal from what it shows to
    // what the viewer would show after each key.
    std::vector<AheadFrame> ahead;
    std::string aheadBytes;
    // The frame drawn ahead that went out as its key came, which the frame that the viewer then
    // draws for the key must repeat.
    std::optional<AheadFrame> sentAhead;
    console::LocalClock clock;
    // The alternate screen, bracketed paste and mouse reports; their strings are kept for
    // the whole run, for the undo steps.
    TerminalModes modes;
    bool reportMouse = true;
    // What the undo steps write, kept for the whole run.
    std::string resetAttributes;
    std::string showCursor;
    std::string exitAlternateSet;
    std::string autoMarginsOn;
    std::string keypadLocal;
    // Fixed storage, since the bytes change with the terminal's height while an undo step
    // points at them.
    std::array<char, 64> wholeRegion{};
};

// Never destroyed, so that restoring at exit can still reach the undo bytes.
Session& session = *new Session;

// A terminal that has gone away takes no more output, so only the settings are put back.
// The run ends as it would by the hang-up that the kernel sends along.
[[noreturn]] void terminalGone() {
    restoreTerminal(false);
    endBySignal(SIGHUP);
}

std::string sizeProblem(int width, int height) {
    return "lectern needs a terminal of at least 80x25; this one is " + std::to_string(width) +
           "x" + std::to_string(height);
}

// The terminal's size: the kernel's idea where it has one, else the terminfo entry's.
void terminalSize(int& width, int& height) {
    winsize size{};
    if (ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        width = size.ws_col;
        height = size.ws_row;
    } else {
        width = tigetnum("cols");
        height = tigetnum("lines");
    }
}

void writeAll(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(outputFd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{outputFd, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (!(written < 0 && errno == EINTR)) {
            terminalGone();
        }
    }
}

void registerUndoSteps(const TerminalChanges& changes) {
    if (changes.attributes) {
        registerOutputUndo(session.resetAttributes.c_str());
    }
    if (changes.alternateSet) {
        registerOutputUndo(session.exitAlternateSet.c_str());
    }
    if (changes.cursorHidden) {
        registerOutputUndo(session.showCursor.c_str());
    }
    if (changes.scrollRegion) {
        registerOutputUndo(session.wholeRegion.data());
    }
}

void flushFrame() {
    FrameEncoder& encoder = *session.encoder;
    // While the terminal is too small the viewer goes on against the model alone.
    if (!session.tooSmall) {
        encoder.encodeFrame(console::screen());
    }
    // The frame of a key that came went out as drawn ahead: the viewer's own frame for the
    // key, from the same screen and the same terminal, is the same bytes. Were it not, what
    // the terminal shows could not be known, and it is drawn anew.
    if (session.sentAhead) {
        const std::string_view sent =
            std::string_view(session.aheadBytes)
                .substr(session.sentAhead->start, session.sentAhead->size);
        if (encoder.output() == sent) {
            encoder.clearOutput();
        } else if (!session.tooSmall) {
            encoder.encodeRedrawOfUnknown();
            encoder.encodeFrame(console::screen());
        }
        session.sentAhead.reset();
    }
    registerUndoSteps(encoder.changes());
    if (!encoder.output().empty()) {
        writeAll(encoder.output());
        encoder.clearOutput();
    }
}

void forgetFramesAhead() {
    session.ahead.clear();
}

// Keys arrive one by one as typed, unechoed, with Enter as carriage return; Ctrl+C and
// Ctrl+Z keep their signals, Ctrl+S, Ctrl+Q and Ctrl+V arrive as keys. The viewer draws on
// the terminal's alternate screen, so that the shell's comes back afterwards, and pastes and
// the mouse come bracketed and reported, where the terminal has those modes. Auto-margins
// go off, so that a write to column 80 of row 25 cannot scroll the screen. Made again after
// every resume, since a shell may have changed the settings meanwhile.
void enterRawMode() {
    tcsetattr(session.ttyFd, TCSANOW, &session.rawSettings);
    registerSettingsUndo(session.ttyFd, session.foundSettings);
    FrameEncoder& encoder = *session.encoder;
    // The alternate screen is left last, once every other mode is undone.
    for (const TerminalMode* mode : session.modes.inOrder()) {
        if (!mode->on.empty()) {
            encoder.send(mode->on);
            registerOutputUndo(mode->off.c_str());
        }
    }
    if (!encoder.capabilities()[Capability::autoMarginsOff].empty()) {
        encoder.send(Capability::autoMarginsOff);
        registerOutputUndo(session.autoMarginsOn.c_str());
    }
    // In keypad mode the terminal sends the keys that its terminfo entry names, the keypad's
    // Enter among them, which it otherwise sends as a line feed in some terminals.
    if (!encoder.capabilities()[Capability::keypadTransmit].empty()) {
        encoder.send(Capability::keypadTransmit);
        registerOutputUndo(session.keypadLocal.c_str());
    }
}

// Terminals reflow or clear what they show when resized, and a shell writes over the screen
// while the viewer is stopped: the whole terminal is cleared, so that nothing stays beside or
// below the PC screen, and the screen is drawn anew from the model, or, on a terminal too
// small for it, replaced by a notice until the terminal is large enough again. Also at start,
// for what the shell left there.
void redrawAll() {
    int width = 0;
    int height = 0;
    terminalSize(width, height);
    FrameEncoder& encoder = *session.encoder;
    // A scroll region is set back to the whole terminal, so it must know its new height, and
    // an erase reaches its right edge.
    encoder.setWidth(width);
    encoder.setHeight(height);
    // Bytes too long for the storage would be cut mid-sequence: none are sent then.
    const std::string& wholeRegion = encoder.wholeRegionBytes();
    const std::size_t length =
        wholeRegion.size() < session.wholeRegion.size() ? wholeRegion.size() : 0;
    std::copy_n(wholeRegion.begin(), length, session.wholeRegion.begin());
    session.wholeRegion[length] = '\0';
    session.tooSmall = width < console::columnCount || height < console::rowCount;
    if (session.tooSmall) {
        encoder.encodeNotice(sizeProblem(width, height), width);
    } else {
        encoder.encodeRedraw();
    }
    registerOutputUndo(session.resetAttributes.c_str());
}

bool terminalHungUp() {
    pollfd ready{session.ttyFd, 0, 0};
    return poll(&ready, 1, 0) > 0 && (ready.revents & POLLHUP) != 0;
}

void suspend() {
    session.encoder->clearOutput();
    restoreTerminal(!terminalHungUp());
    session.suspended = true;
    stopProcess();
}

void resume() {
    session.suspended = false;
    enterRawMode();
    redrawAll();
}

// What the signal handlers noted, done here in the loop's own time.
void handleSignals() {
    while (const int signal = takeSignal()) {
        // A resize or a resume changes the terminal under the frames drawn ahead.
        forgetFramesAhead();
        switch (signal) {
        case SIGHUP:
            restoreTerminal(!terminalHungUp());
            endBySignal(SIGHUP);
        case SIGINT:
        case SIGTERM:
        case SIGQUIT:
            restoreTerminal(true);
            endBySignal(signal);
        case SIGTSTP:
            suspend();
            break;
        case SIGCONT:
            resume();
            break;
        case SIGWINCH:
            redrawAll();
            break;
        default:
            break;
        }
    }
    // A stop that no SIGCONT ended, should one ever return, still resumes.
    if (session.suspended) {
        resume();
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
        std::array<pollfd, 2> ready{{{session.ttyFd, POLLIN, 0}, {signalNotice(), POLLIN, 0}}};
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
    if (!session.decoder->readAvailable()) {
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
        const bool mouseForViewer = session.reportMouse && !session.tooSmall;
        if (mouseForViewer || !std::holds_alternative<MouseReport>(event)) {
            console::Input input = consoleInputOf(event);
            if (!console::isNothing(input)) {
                return input;
            }
        }
        event = session.decoder->next();
    }
}

console::Input readInput() {
    KeyDecoder& decoder = *session.decoder;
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

// Writes the frame drawn ahead for the input, where it is a key that one was drawn for, and
// forgets the frames drawn ahead: any input may change what the next key shows.
void sendFrameAhead(const console::Input& input) {
    const KeyString* key = std::get_if<KeyString>(&input);
    for (const AheadFrame& frame : session.ahead) {
        if (key != nullptr && frame.key == *key) {
            // Undone if the run ends before the viewer has drawn the key's frame itself.
            registerUndoSteps(frame.changes);
            writeAll(std::string_view(session.aheadBytes).substr(frame.start, frame.size));
            session.sentAhead = frame;
            break;
        }
    }
    forgetFramesAhead();
}

console::Input pollInput() {
    handleSignals();
    flushFrame();
    // The viewer polls without pause. Two empty polls in a row mean that nobody is typing:
    // sleep until the terminal has something, so that an idle viewer costs nothing. The empty
    // poll has read everything there was, so this one waits before it reads.
    if (session.lastPollFoundNothing) {
        waitForTerminal(-1);
    }
    const console::Input input = readInput();
    session.lastPollFoundNothing = console::isNothing(input);
    if (!session.lastPollFoundNothing) {
        sendFrameAhead(input);
    }
    return input;
}

// Frames are drawn ahead only while the viewer would otherwise wait: with its frame written,
// nothing read that waits to be decoded, and no signal or byte arrived.
bool beginAhead() {
    flushFrame();
    std::array<pollfd, 2> ready{{{session.ttyFd, POLLIN, 0}, {signalNotice(), POLLIN, 0}}};
    return !session.tooSmall && !session.decoder->holdsInput() &&
           poll(ready.data(), ready.size(), 0) == 0 &&
           session.encoder->beginDraft(console::screen());
}

void endAhead(const KeyString& key, const console::Screen& drawn, const console::Screen&) {
    // The bytes of the frames drawn before are done with once the viewer has taken their key.
    if (session.ahead.empty() && !session.sentAhead) {
        session.aheadBytes.clear();
    }
    AheadFrame frame{key, session.aheadBytes.size(), 0, {}};
    Draft draft = session.encoder->endDraft(drawn);
    frame.changes = draft.after.changes();
    session.aheadBytes += draft.bytes;
    frame.size = session.aheadBytes.size() - frame.start;
    session.ahead.push_back(std::move(frame));
}

std::string clockText() {
    return session.clock.textAt(std::chrono::system_clock::now());
}

void screenCleared() {
    session.encoder->encodeClear();
    registerOutputUndo(session.resetAttributes.c_str());
}

void endProgram(int status) {
    flushFrame();
    restoreTerminal(true);
    std::exit(status);
}

void noteWrite(int row, int column, std::string_view text) {
    session.encoder->noteWritten(row, column, text.size());
}

void noteScroll() {
    session.encoder->noteScrolled();
}

constexpr console::Backend backend{pollInput, clockText,  screenCleared, endProgram,
                                   noteWrite, noteScroll, beginAhead,    endAhead};

void restoreAtExit() {
    restoreTerminal(true);
}

termios rawSettings(termios settings) {
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    settings.c_lflag |= ISIG;
    // Keys and pastes come in byte for byte, their eighth bit and their capitals kept,
    // whatever the shell had set.
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | IUCLC);
    // The frames go out byte for byte as planned too: a shell's output settings could
    // otherwise turn a carriage return into a line feed, a letter of a control sequence into
    // a capital or drop a return at the start of a line.
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

// The terminal types that lectern is tested with, for a refusal of the type to point to.
constexpr std::string_view testedTypes =
    "xterm-256color, tmux-256color, screen-256color, rxvt-unicode-256color or linux";

std::string checkTerminal(const char* term) {
    if (term == nullptr || *term == '\0') {
        return "TERM is not set; set it to the type of the terminal, such as " +
               std::string(testedTypes);
    }
    int error = 0;
    if (setupterm(term, outputFd, &error) != 0) {
        return "unknown terminal type \"" + std::string(term) +
               "\"; set TERM to one whose terminfo entry is installed, such as " +
               std::string(testedTypes);
    }
    if (tigetstr("cup") == nullptr || tigetstr("cup") == reinterpret_cast<char*>(-1)) {
        return "a terminal of type \"" + std::string(term) +
               "\" cannot move the cursor; set TERM to one that can, such as " +
               std::string(testedTypes);
    }
    int width = 0;
    int height = 0;
    terminalSize(width, height);
    if (width < console::columnCount || height < console::rowCount) {
        return "the terminal is " + std::to_string(width) + "x" + std::to_string(height) +
               "; lectern needs at least 80x25";
    }
    return {};
}

} // namespace

std::string start(const Options& options) {
    const bool utf8 = localeIsUtf8();
    const char* term = std::getenv("TERM");
    std::string problem = checkTerminal(term);
    if (!problem.empty()) {
        return problem;
    }
    // The keys come from the controlling terminal itself, so that the viewer also works
    // with its input redirected. Non-blocking, so that reading never waits.
    const int ttyFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios found{};
    if (ttyFd < 0 || tcgetattr(ttyFd, &found) != 0) {
        problem = "cannot use the terminal: /dev/tty: " + std::string(std::strerror(errno));
        if (ttyFd >= 0) {
            close(ttyFd);
        }
        return problem;
    }

    session.ttyFd = ttyFd;
    const char* noColor = std::getenv("NO_COLOR");
    const char* colorTerm = std::getenv("COLORTERM");
    const TerminalCapabilities capabilities =
        readCapabilities(utf8, ColourSettings{colorTerm ? colorTerm : "", noColor ? noColor : ""});
    session.encoder = std::make_unique<FrameEncoder>(capabilities);
    session.resetAttributes = capabilities[Capability::resetAttributes];
    session.showCursor = capabilities[Capability::showCursor];
    session.exitAlternateSet = capabilities[Capability::exitAlternateSet];
    session.autoMarginsOn = capabilities[Capability::autoMarginsOn];
    session.keypadLocal = capabilities[Capability::keypadLocal];
    session.reportMouse = options.reportMouse;
    session.modes = readTerminalModes(options.reportMouse);

    setRestoreOutput(outputFd);
    std::atexit(restoreAtExit);
    // Before the first change, so that no signal can end the run with the terminal changed.
    catchSignals();
    session.foundSettings = found;
    session.rawSettings = rawSettings(found);
    enterRawMode();
    redrawAll();

    // The key strings come from the entry that checkTerminal loaded, which is read only once.
    session.decoder = std::make_unique<KeyDecoder>(ttyFd, TerminfoKeys::ofLoadedEntry(), utf8);
    console::installBackend(backend);
    return {};
}

} // namespace terminal
